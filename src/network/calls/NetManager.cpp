// The life of the game link: pushes, the heartbeat, connecting and closing.
#include "network/calls/NetManager.h"

#include "foundation/events/NotifyWait.h"
#include "foundation/threads/AsyncCall.h"
#include "network/calls/GameLink.h"
#include "network/calls/NetHost.h"
#include "network/calls/NetMsgCall.h"
#include "network/transport/KQTCPPackageStream.h"
#include "platform/routines/Time.h"

namespace QZ::Game {
namespace {

using KQNetwork::KQMsgInnerInfo;
using platform::Routine;
using QZBase::AsyncCall;

constexpr float kHeartbeatSeconds = KQNetwork::KQTCPPackageStream::kHeartbeatSeconds;
constexpr float kPauseBeforeConnect = 0.1f;
constexpr int kWorkerPauseMilliseconds = 100;
constexpr float kConnectLimitSeconds = 5;
constexpr const char* kWaitConnectServer = "NetManager_WaitConnectServer";

}  // namespace

NetManager::NetManager(NetHost& host) : mHost(host) {}

// A worker's share can keep the link alive after this object. The new attempt number comes before
// the close: a worker still on its way to Connect then finds its number outdated and cannot put in
// a fresh client after the last one was closed.
NetManager::~NetManager() {
    ReleaseNetCallWithNetBreak();
    ClearMsgRoutineDic();
    if (!mLink) return;
    mLink->AnnounceAttempt();
    mLink->Client()->Close();
}

void NetManager::OnInit() { mLink = std::make_shared<GameLink>(); }

void NetManager::OnUpdate() {
    if (!mLink || !mHost.IsGameRunning()) return;
    EndAbandonedCalls();
    // At most one push is started per update, so three that arrive together are handled over three
    // frames.
    if (auto push = mLink->TakePush()) mHost.StartRoutine(OnNetMessage(GNetMessage(std::move(*push))));

    mHeartSec -= platform::Time::UnscaledDelta();
    if (mHeartSec > 0) return;
    mHeartSec = kHeartbeatSeconds;
    // The heartbeat blocks until it is answered or times out, so it runs on a worker, which holds
    // its own share in the link. mHeartSec starts at 0, so the first update with a running game
    // sends one at once.
    AsyncCall::Ins().Call([link = mLink] { link->CheckHeart(); });
}

void NetManager::RegNetMsg(const std::string& funcname, PushHandler func) {
    if (funcname.empty()) return;
    if (func) {
        // try_emplace leaves an existing entry alone. To replace a handler, register an empty one
        // first.
        mGNetMessage.try_emplace(funcname, std::move(func));
    } else {
        mGNetMessage.erase(funcname);
    }
}

Routine NetManager::OnNetMessage(GNetMessage msg) {
    const auto entry = mGNetMessage.find(msg.InnerKV().ServerCall());
    if (entry == mGNetMessage.end()) co_return;
    // Copied out of the map, because the handler may remove its own entry while it is suspended,
    // which would destroy the function still in use.
    const PushHandler handler = entry->second;
    co_await handler(msg);
}

bool NetManager::IsConnected() const { return mLink && mLink->Client()->Connected(); }

void NetManager::AwaitWhatWasSent() const {
    if (IsConnected()) mLink->RoundTrip();
}

int NetManager::NetDelay() const { return mLink ? mLink->NetDelay.load() : -1; }

// `action` runs in every case. Without a link no call is made, and an unanswered call never runs
// onReply, so both report false. The default lock has no key, so repeated probes do not lock each
// other out.
Routine NetManager::CheckConnectedByHeart(platform::Handler<bool> action) {
    bool alive = false;
    const auto fill = [](GNetMessage& probe) { probe.InnerKV().SetCtrlKey(KQMsgInnerInfo::kHeartbeat); };
    const auto onReply = [&](const GNetMessage& reply) {
        alive = reply.InnerKV().CtrlKey() == KQMsgInnerInfo::kHeartbeat;
    };
    if (IsConnected()) co_await SvrCallWithLockEx("", "", "", {}, onReply, fill);
    action(alive);
}

Routine NetManager::CheckIPPort(std::string ip, int port) {
    if ((IP == ip && Port == port) || port < 1 || port > 65535) co_return;
    co_await platform::Seconds{kPauseBeforeConnect};
    co_await TryReconnectToServer(std::move(ip), port);
}

// Unlike CheckIPPort, this also goes ahead for the address already in use, provided that the link
// is down. The address is read before the pause, so a change during the pause is not picked up.
Routine NetManager::ReConnect() {
    const NetHost::ServerAddress server = mHost.GameServer();
    co_await platform::Seconds{kPauseBeforeConnect};
    co_await TryReconnectToServer(server.IP, server.Port);
}

Routine NetManager::TryReconnectToServer(std::string ip, int port) {
    if (IP == ip && Port == port && IsConnected()) co_return;
    IP = ip;
    Port = port;
    if (!mLink) OnInit();

    // The wait is set up before the worker starts, so that the worker cannot raise the notice
    // before there is something to hear it.
    NotifyWaitWithTime started(kWaitConnectServer, kConnectLimitSeconds);
    const auto raise = NotifyManager::Current().Raiser(kWaitConnectServer);
    const int attempt = mLink->AnnounceAttempt();
    AsyncCall::Ins().Call([link = mLink, ip, port, attempt, raise, pending = platform::PendingWork()] {
        AsyncCall::Wait(kWorkerPauseMilliseconds);
        link->Connect(ip, port, attempt);
        // Raised even when the address was not resolved or a later attempt took over, so it tells
        // only that the step is done, not that there is a link.
        raise({});
    });
    co_await started;
}

// IP and Port stay as they were, so CheckIPPort with the same address does nothing afterwards;
// ReConnect or TryReconnectToServer opens the link again. A client that is still connecting is
// left to go on.
void NetManager::CloseAll() {
    ClearMsgRoutineDic();
    if (!mLink) return;
    // A link that is down is closed too, which lets go of the workers that still wait on it.
    if (const auto client = mLink->Client(); !client->Connecting()) client->Close();
}

}  // namespace QZ::Game
