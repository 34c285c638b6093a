// One pending call on the game link, shared by the routine that waits for it and the worker that performs it.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "foundation/events/NotifyParams.h"
#include "network/transport/KQTCPMessage.h"
#include "platform/routines/PendingWork.h"

namespace QZ::Game {

class NetMsgCall {
public:
    // On the main thread.
    NetMsgCall(KQNetwork::KQTCPMessage request, std::string waitKey);

    // The worker's outcome; it counts only if nothing has settled the call before. Raises the call's wait.
    void Notify(std::optional<KQNetwork::KQTCPMessage> reply);
    // Settles the call without a reply, and takes back one that the routine has not yet seen.
    void Release();
    // No reply is coming soon: the link is lost, or the server holds it back. Scripted play's virtual time then runs
    // on while the call waits, so that its wait runs out as it would for a player.
    void LetTimeRun();

    bool IsSettled() const;
    std::optional<KQNetwork::KQTCPMessage> TakeRET();

    const KQNetwork::KQTCPMessage MSG;
    const std::string MsgWaitKey;
    const std::int64_t MyID;

    // What the call holds until it ends; each is empty when it holds none. For the main thread.
    std::string WaitingKey;
    std::string LockKey;

private:
    const std::function<void(const NotifyParams&)> mRaise;
    mutable std::mutex mLock;
    std::optional<KQNetwork::KQTCPMessage> mReply;
    bool mSettled = false;
    // Until the call is settled, or no reply is coming soon.
    std::optional<platform::PendingWork> mPending{std::in_place};
};

}  // namespace QZ::Game
