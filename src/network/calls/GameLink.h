// The game link's side that workers touch: the client, its replacement on a reconnect, and the queue of pushes.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "network/transport/KQTCPClient.h"

namespace QZ::Game {

class NetMsgCall;

// Any thread may use it. The steps that block belong on a worker, which holds a share in the link meanwhile.
class GameLink {
public:
    GameLink();

    std::shared_ptr<KQNetwork::KQTCPClient> Client() const;
    // Replaces the client and starts its connect, unless a later attempt has been announced meanwhile. Blocks.
    void Connect(const std::string& ip, int port, int attempt);
    // Gives the number of a new attempt, and so calls off the earlier ones that have yet to connect.
    int AnnounceAttempt();

    // The first push that came in before this frame began: one that comes while a frame runs waits for the next, so
    // that the frame that hears it does not depend on how fast the machine brought it.
    std::optional<KQNetwork::KQTCPMessage> TakePush();
    void DropPushes();

    // These block until the reply comes or their time is up.
    // The call has been sent already, in the order of the calls.
    static void SyncCallMsg(KQNetwork::KQTCPClient& client, KQNetwork::KQTCPClient::SentCall& sent, NetMsgCall& call);
    void CheckHeart();
    // A heartbeat of its own, not counted as one: once it is back, all that the server sent before it is here.
    void RoundTrip();

    // Milliseconds that the last heartbeat took, answered or not; -1 before the first.
    std::atomic<int> NetDelay = -1;

private:
    // Apart from the link, because a client's own thread must never hold the last share in that client.
    struct PushQueue {
        struct Arrival {
            KQNetwork::KQTCPMessage Message;
            int Frame = 0;
        };
        std::mutex Lock;
        std::deque<Arrival> Messages;
    };

    std::shared_ptr<KQNetwork::KQTCPClient> MakeClient() const;

    const std::shared_ptr<PushQueue> mRecvMsg = std::make_shared<PushQueue>();
    mutable std::mutex mLock;
    std::shared_ptr<KQNetwork::KQTCPClient> mClient;
    int mAttempt = 0;
    const KQNetwork::KQTCPClient* mAwaitingHeartbeat = nullptr;
};

}  // namespace QZ::Game
