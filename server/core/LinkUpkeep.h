// What the server does for its links beside their calls: it takes only so many, closes those that have gone silent,
// and gives back to the system the memory of those that have closed.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "network/transport/SocketLoop.h"

namespace QZ::Server {

class Session;

class LinkUpkeep {
public:
    // Far more than the few links of a game and its start-up, and far fewer than the descriptors of the process.
    static constexpr KQNetwork::LinkLimits kLimits{.Links = 256, .LinksPerAddress = 32};
    // A client sends a heartbeat every period however still its game stands; one silent for three is gone.
    static constexpr int kSilentPeriods = 3;

    // At each look at the server's clock, which a game on virtual time drives, so that a game standing still there
    // keeps its link however long it stands. A game that drives that clock faster than its busy link's worker sends
    // keeps it too: a link silent on the server's clock goes only once it has also been silent for a period of real
    // time.
    void Look(std::int64_t now, std::vector<std::shared_ptr<Session>> sessions);
    void OnClosed() { mClosed = true; }

private:
    bool mClosed = false;
    std::chrono::steady_clock::time_point mGaveBack;
    // Each link silent on the server's clock at the last look, with the real time at which it was first seen so.
    std::unordered_map<const Session*, std::chrono::steady_clock::time_point> mSilentSince;
};

}  // namespace QZ::Server
