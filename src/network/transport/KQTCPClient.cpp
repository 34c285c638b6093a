#include "network/transport/KQTCPClient.h"

#include <fmt/format.h>

#include "network/transport/KQNetDebug.h"
#include "network/transport/KQTCPRandom.h"

namespace KQNetwork {
namespace {

std::mutex gWaitClockLock;
KQTCPClient::WaitClock gWaitClock;

KQTCPClient::WaitClock CurrentWaitClock() {
    const std::scoped_lock lock(gWaitClockLock);
    return gWaitClock;
}

std::chrono::steady_clock::duration TimeOn(const KQTCPClient::WaitClock& clock) {
    return clock.Now ? clock.Now() : std::chrono::steady_clock::now().time_since_epoch();
}

// How often a wait on another clock than the steady one looks at it.
constexpr std::chrono::milliseconds kLookAtClock(2);

}  // namespace

void KQTCPClient::UseWaitClock(WaitClock clock) {
    const std::scoped_lock lock(gWaitClockLock);
    gWaitClock = std::move(clock);
}

bool KQTCPClient::HasWaitClock() { return CurrentWaitClock().Now != nullptr; }

std::chrono::steady_clock::duration KQTCPClient::WaitClockNow() { return TimeOn(CurrentWaitClock()); }

KQTCPClient::KQTCPClient() = default;

KQTCPClient::~KQTCPClient() {
    if (!mThread.joinable()) return;
    mClosed = true;
    mLoop.Stop();
    mThread.join();
}

void KQTCPClient::Connect(const EndPoint& remote) {
    std::unique_lock lock(mLock);
    if (mThread.joinable() || mClosed) {
        lock.unlock();
        return Close();
    }
    mRemote = remote;
    mConnecting = true;
    mLink = mLoop.Connect(remote, {.OnConnected = [this] { ProcessConnected(); },
                                   .OnStream = [this](KQTCPPackageStream ps) { HandleNetPackage(std::move(ps)); },
                                   .OnLost = [this] { ProcessDisConnected(); }});
    mThread = std::thread([this] { mLoop.Run(); });
}

EndPoint KQTCPClient::Remote() const {
    const std::scoped_lock lock(mLock);
    return mRemote;
}

void KQTCPClient::Close() {
    const std::scoped_lock lock(mLock);
    mClosed = true;
    for (const auto& [key, waiter] : mCallRet) waiter->Wake.notify_one();
    if (mThread.joinable()) mLoop.Post([this] { mLink->Close(); });
}

class KQTCPClient::SentCall {
public:
    std::string Key;
    std::shared_ptr<TCPClientCallMsgRetWait> Waiter;
    WaitClock Clock;
    std::chrono::steady_clock::duration Deadline{};
};

std::optional<KQTCPMessage> KQTCPClient::SyncCall(const KQTCPMessage& msg, const std::function<void()>& onNoReplySoon) {
    return AwaitReply(*Send(msg, onNoReplySoon != nullptr), onNoReplySoon);
}

std::shared_ptr<KQTCPClient::SentCall> KQTCPClient::Send(const KQTCPMessage& msg, bool waitsOnWaitClock) {
    return SendPSForReply(KQTCPPackageStream::Encode(msg), waitsOnWaitClock);
}

std::optional<KQTCPMessage> KQTCPClient::AwaitReply(SentCall& sent, const std::function<void()>& onNoReplySoon) {
    const auto reply = AwaitPS(sent, onNoReplySoon);
    return reply ? std::optional(KQTCPPackageStream::Decode(*reply)) : std::nullopt;
}

std::optional<KQTCPPackageStream> KQTCPClient::SyncCallPS(KQTCPPackageStream ps,
                                                          const std::function<void()>& onNoReplySoon) {
    return AwaitPS(*SendPSForReply(std::move(ps), onNoReplySoon != nullptr), onNoReplySoon);
}

std::shared_ptr<KQTCPClient::SentCall> KQTCPClient::SendPSForReply(KQTCPPackageStream ps, bool waitsOnWaitClock) {
    auto sent = std::make_shared<SentCall>();
    sent->Key = MakeMsgCallBackKey();
    sent->Waiter = std::make_shared<TCPClientCallMsgRetWait>();
    // A wait that holds nothing, such as one of the main thread's, cannot count on a clock that stands still for it.
    if (waitsOnWaitClock) sent->Clock = CurrentWaitClock();
    const std::chrono::milliseconds limit(ps.InnerKV.Wait() < 1 ? kDefaultWait : ps.InnerKV.Wait());
    sent->Deadline = TimeOn(sent->Clock) + limit;
    ps.InnerKV.SetBindCallBackKey(sent->Key);

    std::unique_lock lock(mLock);
    mCallRet.emplace(sent->Key, sent->Waiter);
    lock.unlock();
    SendPS(std::move(ps));
    return sent;
}

std::optional<KQTCPPackageStream> KQTCPClient::AwaitPS(SentCall& sent, const std::function<void()>& onNoReplySoon) {
    const std::string& key = sent.Key;
    const auto& waiter = sent.Waiter;
    const WaitClock& clock = sent.Clock;
    const auto now = [&clock] { return TimeOn(clock); };
    const auto deadline = sent.Deadline;

    std::unique_lock lock(mLock);
    const auto answered = [&] { return waiter->PS || mClosed; };
    // Only a wait on a clock of its own runs out as virtual time passes it. Virtual time let run would overtake one on
    // the steady clock by as much as the machine is fast meanwhile: its caller holds virtual time still until it ends,
    // whether the link was lost before the wait began or during it.
    bool mayTell = onNoReplySoon && clock.Now;
    while (!answered() && now() < deadline) {
        if (mayTell && (!mConnected || (clock.IsHeldBack && clock.IsHeldBack(key)))) {
            mayTell = false;
            lock.unlock();
            onNoReplySoon();
            lock.lock();
            continue;
        }
        const auto left = deadline - now();
        waiter->Wake.wait_for(lock, clock.Now || clock.IsHeldBack ? std::min<decltype(left)>(left, kLookAtClock) : left,
                              answered);
    }
    mCallRet.erase(key);
    // A reply that came as the wait ran out may still be on its way to the waiter, under the lock.
    std::optional<KQTCPPackageStream> reply = std::move(waiter->PS);
    lock.unlock();

    if (KQNetDebug::IsOpenSocketDebug)
        KQNetDebug::Log(fmt::format("[TCPClient] SyncCallPS CB= {} Ret={}", key, reply ? "True" : "False"), "debug");
    return reply;
}

void KQTCPClient::Send(const KQTCPMessage& msg) { SendPS(KQTCPPackageStream::Encode(msg)); }

void KQTCPClient::SendPS(KQTCPPackageStream ps) {
    if (!Connected()) return KQNetDebug::Error("SendPS SocketClosed :NotConnected", "KQTCPPackage");
    try {
        mLoop.Post([this, packages = ps.ToWire()]() mutable { mLink->Send(std::move(packages)); });
    } catch (const std::exception& failure) {
        KQNetDebug::Error(fmt::format("SendPS Error :{}", failure.what()), "KQTCPPackage");
    }
}

std::string KQTCPClient::MakeMsgCallBackKey() {
    static std::atomic<std::int64_t> nextCallBackID = 1;
    return fmt::format("KQCBK_{}_{}", KQTCPRandom::GetRandomString(4), nextCallBackID++);
}

void KQTCPClient::ProcessConnected() {
    mConnected = true;
    mConnecting = false;
    if (ConnectedChange) ConnectedChange(true);
    if (KQNetDebug::IsOpenSocketDebug)
        KQNetDebug::Info(fmt::format("Client Link To Server({}:{}) Success", mRemote.Address, mRemote.Port),
                         "KQTCPClient");
}

void KQTCPClient::ProcessDisConnected() {
    mConnected = false;
    mConnecting = false;
    if (ConnectedChange) ConnectedChange(false);
    KQNetDebug::Info(fmt::format("Client Link To Server({}:{}) Fail", mRemote.Address, mRemote.Port), "KQTCPClient");
}

void KQTCPClient::HandleNetPackage(KQTCPPackageStream ps) {
    if (mClosed) return;
    const std::string call = ps.InnerKV.ServerCall();
    const std::string key = ps.InnerKV.BindCallBackKey();
    try {
        if (key.empty()) {
            KQTCPMessage push = KQTCPPackageStream::Decode(ps);
            if (ActionRecvPS) ActionRecvPS(std::move(push));
        } else if (!HandToWaiter(key, ps)) {
            KQNetDebug::Error(
                fmt::format("[TCPClient] HandleNetPackage CallBack Not In List <= call={} Callback={}", call, key),
                "error");
        }
    } catch (const std::exception& failure) {
        KQNetDebug::Error(fmt::format("[TCPClient] HandleNetPackage Hanlde Error <=call={} Callback= {} Err:{}", call,
                                      key, failure.what()),
                          "error");
        KQNetDebug::OnException(failure);
    }
}

bool KQTCPClient::HandToWaiter(const std::string& key, KQTCPPackageStream& ps) {
    const std::scoped_lock lock(mLock);
    auto entry = mCallRet.extract(key);
    if (entry.empty()) return false;
    // The caller wakes once the rest of what came with the reply has been handed on too: the pushes that the server
    // sends after a reply belong to that answer, and a caller that goes on at once must find them there.
    mLoop.Post([this, waiter = std::move(entry.mapped()), reply = std::move(ps)]() mutable {
        const std::scoped_lock wake(mLock);
        waiter->SetPackageStream(std::move(reply));
    });
    return true;
}

}  // namespace KQNetwork
