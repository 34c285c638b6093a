#include "network/calls/GameLink.h"

#include <utility>

#include "foundation/log/LogManager.h"
#include "network/calls/NetMsgCall.h"
#include "network/transport/KQNetDebug.h"
#include "platform/routines/Time.h"

namespace QZ::Game {
namespace {

using namespace KQNetwork;
using Clock = std::chrono::steady_clock;

constexpr int kSlowCallMilliseconds = 2000;

int MillisecondsSince(Clock::time_point start) {
    return static_cast<int>((Clock::now() - start) / std::chrono::milliseconds(1));
}

// As the call's wait counts it: in scripted play a reply that a busy machine is slow to bring takes no time.
int WaitedSince(Clock::duration start) {
    return static_cast<int>((KQTCPClient::WaitClockNow() - start) / std::chrono::milliseconds(1));
}

void OnTCPClientLog(std::string_view text, int /*kind*/) { GameLog("OnTCPClientLog:{}", text); }

}  // namespace

GameLink::GameLink() : mClient(MakeClient()) {}

std::shared_ptr<KQTCPClient> GameLink::Client() const {
    const std::scoped_lock lock(mLock);
    return mClient;
}

void GameLink::Connect(const std::string& ip, int port, int attempt) {
    const auto address = KQHttpTools::TryGetIPAddress(ip);
    if (!address) GameLogError("Get IP Fail:{}", ip);

    std::shared_ptr<KQTCPClient> previous;
    const std::scoped_lock lock(mLock);
    if (attempt != mAttempt) return;
    previous = std::exchange(mClient, MakeClient());
    previous->Close();
    if (!address) return;

    const EndPoint remote{*address, port};
    GameLog("Try Link To Server=>{}", remote.ToString());
    mClient->ConnectedChange = [connecting = std::optional(platform::PendingWork())](bool) mutable {
        connecting.reset();
    };
    mClient->Connect(remote);
}

int GameLink::AnnounceAttempt() {
    const std::scoped_lock lock(mLock);
    return ++mAttempt;
}

std::optional<KQTCPMessage> GameLink::TakePush() {
    const std::scoped_lock lock(mRecvMsg->Lock);
    auto& messages = mRecvMsg->Messages;
    if (messages.empty() || messages.front().Frame >= platform::Time::FrameCount()) return std::nullopt;
    KQTCPMessage push = std::move(messages.front().Message);
    messages.pop_front();
    return push;
}

void GameLink::DropPushes() {
    const std::scoped_lock lock(mRecvMsg->Lock);
    mRecvMsg->Messages.clear();
}

void GameLink::SyncCallMsg(KQTCPClient& client, KQTCPClient::SentCall& sent, NetMsgCall& call) {
    const Clock::duration start = KQTCPClient::WaitClockNow();
    std::optional<KQTCPMessage> reply;
    try {
        reply = client.AwaitReply(sent, [&call] { call.LetTimeRun(); });
    } catch (const std::exception& failure) {
        KQNetDebug::OnException(failure);
    }
    if (const int took = WaitedSince(start); took > kSlowCallMilliseconds)
        GameLogError("NetCall {} cost time : {} ms", call.MSG.InnerKV.ServerCall(), took);
    // In scripted play, the pushes that the server sent with the reply are all here before its routine goes on, even
    // those that a busy machine reads apart from it, so that they are applied in the same frames in every run.
    if (reply && KQTCPClient::HasWaitClock()) client.SyncCallPS(KQTCPPackageStream::HeartPackage());
    call.Notify(std::move(reply));
}

void GameLink::CheckHeart() {
    // One at a time on a client: on virtual time, unanswered heartbeats would pile up, each holding a thread.
    std::unique_lock lock(mLock);
    const std::shared_ptr<KQTCPClient> client = mClient;
    if (std::exchange(mAwaitingHeartbeat, client.get()) == client.get()) return;
    lock.unlock();

    const Clock::time_point start = Clock::now();
    client->SyncCallPS(KQTCPPackageStream::HeartPackage());

    lock.lock();
    if (mAwaitingHeartbeat == client.get()) mAwaitingHeartbeat = nullptr;
    NetDelay = MillisecondsSince(start);
    lock.unlock();
}

void GameLink::RoundTrip() { Client()->SyncCallPS(KQTCPPackageStream::HeartPackage()); }

std::shared_ptr<KQTCPClient> GameLink::MakeClient() const {
    auto client = std::make_shared<KQTCPClient>();
    client->OnLog = OnTCPClientLog;
    client->ActionRecvPS = [queue = mRecvMsg](KQTCPMessage push) {
        const std::scoped_lock lock(queue->Lock);
        queue->Messages.push_back({std::move(push), platform::Time::FrameCount()});
    };
    return client;
}

}  // namespace QZ::Game
