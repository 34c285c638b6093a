// One link to one server. A client links once: an owner makes a new one for every attempt.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "network/transport/SocketLoop.h"

namespace KQNetwork {

// Any thread may use it; whoever does so holds a share in it.
class KQTCPClient {
public:
    // The owner's hooks: a push, a change of the link, a log line of some kind.
    using NetSend = std::function<void(KQTCPMessage push)>;
    using ClientConnected = std::function<void(bool connect)>;
    using OnLogOut = std::function<void(std::string_view log, int kind)>;

    static constexpr int kDefaultWait = 5000;

    // What the waits of calls are measured on: by default the steady clock. Scripted play on virtual time gives its
    // own, with a check of the replies that its server holds back on purpose, which are not waited for in real time.
    struct WaitClock {
        std::function<std::chrono::steady_clock::duration()> Now;
        std::function<bool(const std::string& callBackKey)> IsHeldBack;
    };
    // Empty members restore the defaults. For calls that begin afterwards.
    static void UseWaitClock(WaitClock clock);
    // The time on the wait clock, for measuring how long a call took as its wait counts it.
    static std::chrono::steady_clock::duration WaitClockNow();
    // Whether scripted play has given its own.
    static bool HasWaitClock();

    KQTCPClient();
    ~KQTCPClient();

    // Returns at once; owners poll `Connected`. On a client that has been used, it closes the client instead.
    void Connect(const EndPoint& remote);
    bool Connected() const { return mConnected && !mClosed; }
    // From `Connect` until it has succeeded or failed.
    bool Connecting() const { return mConnecting && !mClosed; }
    EndPoint Remote() const;
    // No push is delivered afterwards, and calls stop waiting.
    void Close();

    // Blocks until the reply comes, for at most the message's `Wait`; never call it on the main thread.
    // Throws for a reply that cannot be read (see `KQTCPPackageStream::Decode`). A caller that holds virtual time still
    // while it waits gives `onNoReplySoon`: its wait then counts on the wait clock, and the hook runs, once, when the
    // link is lost or the server is known to hold the reply back, so that the wait can run out as it would for a
    // player. It never runs while the wait clock is the steady one, whose wait virtual time let run would overtake.
    std::optional<KQTCPMessage> SyncCall(const KQTCPMessage& msg, const std::function<void()>& onNoReplySoon = {});
    std::optional<KQTCPPackageStream> SyncCallPS(KQTCPPackageStream ps,
                                                 const std::function<void()>& onNoReplySoon = {});

    // A call sent and not yet waited for.
    class SentCall;
    // The first half of `SyncCall`, which does not block: the calls that one thread sends leave in the order in which
    // it sends them, whichever workers then wait for their replies.
    std::shared_ptr<SentCall> Send(const KQTCPMessage& msg, bool waitsOnWaitClock);
    // The second half; blocks as `SyncCall` does.
    std::optional<KQTCPMessage> AwaitReply(SentCall& sent, const std::function<void()>& onNoReplySoon = {});

    // Without a reply. Failures are only logged.
    void Send(const KQTCPMessage& msg);
    void SendPS(KQTCPPackageStream ps);

    static std::string MakeMsgCallBackKey();

    // Set before `Connect`. They run on the client's own thread, and must not hold a share in the client.
    NetSend ActionRecvPS;
    ClientConnected ConnectedChange;
    OnLogOut OnLog;

private:
    std::shared_ptr<SentCall> SendPSForReply(KQTCPPackageStream ps, bool waitsOnWaitClock);
    std::optional<KQTCPPackageStream> AwaitPS(SentCall& sent, const std::function<void()>& onNoReplySoon);

    struct TCPClientCallMsgRetWait {
        // Under the client's lock.
        void SetPackageStream(KQTCPPackageStream ps) {
            PS = std::move(ps);
            Wake.notify_one();
        }

        std::optional<KQTCPPackageStream> PS;
        std::condition_variable Wake;
    };

    void ProcessConnected();
    void ProcessDisConnected();
    void HandleNetPackage(KQTCPPackageStream ps);
    bool HandToWaiter(const std::string& key, KQTCPPackageStream& ps);

    SocketLoop mLoop;
    // On the loop's thread only.
    std::shared_ptr<PackageLink> mLink;
    std::atomic<bool> mConnecting = false;
    std::atomic<bool> mConnected = false;
    std::atomic<bool> mClosed = false;

    // Guards the members below.
    mutable std::mutex mLock;
    EndPoint mRemote;
    std::map<std::string, std::shared_ptr<TCPClientCallMsgRetWait>> mCallRet;
    std::thread mThread;
};

}  // namespace KQNetwork
