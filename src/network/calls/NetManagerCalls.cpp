// The calls of NetManager: their locks, the waiting view, and the road of one call.
#include <algorithm>
#include <atomic>

#include "foundation/events/NotifyWait.h"
#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "network/calls/GameLink.h"
#include "network/calls/NetHost.h"
#include "network/calls/NetManager.h"
#include "network/calls/NetMsgCall.h"

namespace QZ::Game {
namespace {

using platform::Routine;
using QZBase::AsyncCall;

constexpr std::size_t kManyPendingCalls = 11;
constexpr std::int64_t kTicksPerMillisecond = 10'000;

// clang-format off
constexpr std::string_view kIgnoreMsgList[] = {
    "IsAlive", "OnRoleLogin", "OnLogin", "GetSelfData", "OnAllOK", "GetFirstRechargeActivityData", "OnGetNoticeList",
    "GetOnHookStartTime", "OnLoadBaseMMOInfo", "OnGetMMOList", "OnMMOUser", "OnUserLogin", "OnOverGuide",
    "OnUpdateCurTask", "OnGetBroadcast", "GetAreaList", "OnLadderData", "GetOpponentList", "IsHaveNotRead",
    "GetGrowthActivityData", "GetLevelActivityData", "GetPowerActivityData", "OnIfHasRankAward",
    "GetHireEventAwardState", "OnGetMyFightData", "OnGetTask",
};
// clang-format on

std::string Route(std::string_view group, std::string_view svr, std::string_view func) {
    return fmt::format("{}@{}@{}", group, svr, func);
}

NetManager::FillStep Pairs(KeyValues args) {
    return [args = std::move(args)](GNetMessage& request) { request.MSG().SetAll(args); };
}

NetManager::FillStep CellCall(std::string func, NetManager::FillStep pairs) {
    return [func = std::move(func), pairs = std::move(pairs)](GNetMessage& request) {
        pairs(request);
        request.SysSet("__CellFunc", func);
    };
}

}  // namespace

Routine NetManager::SvrCall(std::string group, std::string svr, std::string func, ReplyHandler action, KeyValues args) {
    return SvrCallEx(std::move(group), std::move(svr), std::move(func), std::move(action), Pairs(std::move(args)));
}

Routine NetManager::UserSvrCall(std::string func, ReplyHandler action, KeyValues args) {
    const std::string groupID = mHost.Player().GroupID;
    GameLog("#####＃　UserSvrCall　func:{}    GroupID：{}", func, groupID);
    co_await SvrCallWithLockEx(MSGCFG::SVR_USERCOUNT, groupID, "OnCountFunc", {"UCC_" + func}, std::move(action),
                               CellCall(func, Pairs(std::move(args))));
}

Routine NetManager::DunWordCall(std::string worldkey, std::string dunkey, int netkey, std::string func,
                                ReplyHandler action, KeyValues args) {
    args.insert(args.end(), {{"DunKey", dunkey}, {"NetKey", netkey}});
    return SvrCallWithLockEx(MSGCFG::GAMEDUNGEON_WORLD, std::move(worldkey), "CallDungeon", {"DWC_" + func},
                             std::move(action), CellCall(func, PairsWithUID(std::move(args))));
}

Routine NetManager::GameShopCall(std::string func, ReplyHandler action, KeyValues args) {
    return SvrCallWithLockEx(MSGCFG::GAMESERVER_SHOP, MSGCFG::GAMESERVER_SHOP, func, {"GSC_" + func}, std::move(action),
                             PairsWithUID(std::move(args)));
}

Routine NetManager::GameEventCall(std::string func, ReplyHandler action, KeyValues args) {
    return SvrCallWithLockEx(MSGCFG::GAMEEVENT_MGR, MSGCFG::GAMEEVENT_MGR, func, {"GEC_" + func}, std::move(action),
                             PairsWithUID(std::move(args)));
}

Routine NetManager::SvrCallEx(std::string group, std::string svr, std::string func, ReplyHandler retaction,
                              FillStep setaction) {
    return SvrCallWithLockEx(group, svr, func, {Route(group, svr, func)}, std::move(retaction), std::move(setaction));
}

Routine NetManager::SvrCallWithLockEx(std::string group, std::string svr, std::string func, NetCallLockTips nclt,
                                      ReplyHandler retaction, FillStep setaction) {
    GNetMessage request;
    if (setaction) setaction(request);
    request.InnerKV().SetServerCall(Route(group, svr, func));
    std::string waitingKey = func;
    if (group == MSGCFG::SVR_USERCOUNT) {
        const NetHost::PlayerKeys player = mHost.Player();
        request.MSG().SetAll({{"UID", player.UID}, {"GCUKey", player.GCUKey}});
        waitingKey = request.Get<std::string>("__CellFunc");
    }

    const std::shared_ptr<NetMsgCall> call = BeginCall(request, waitingKey, nclt);
    if (!call) co_return;
    const auto wait = std::make_shared<NotifyWait>(call->MsgWaitKey);
    mPending.push_back({call, wait});
    if (mPending.size() >= kManyPendingCalls) GameLog("Too much net message wait :{}", mPending.size());
    // Sent here, so that the server meets the calls in the order in which the game made them.
    const std::shared_ptr<KQNetwork::KQTCPClient> client = mLink->Client();
    AsyncCall::Ins().Call(
        [client, sent = client->Send(call->MSG, true), call] { GameLink::SyncCallMsg(*client, *sent, *call); });

    const platform::Ref<NetManager> self = this;
    co_await wait;
    if (!self) co_return;

    std::optional<KQNetwork::KQTCPMessage> reply = call->TakeRET();
    if (reply) platform::Guarded([&] { retaction(GNetMessage(std::move(*reply))); });
    if (!self) co_return;
    EndCall(*call, reply.has_value());
    if (!reply) OfferReconnectForLostReply(*call);
}

void NetManager::ToStat(const std::string& func, const KeyValues& args) {
    if (OfferReconnect()) return;
    KQNetwork::KQTCPMessage request(args);
    request.InnerKV.SetServerCall(Route(MSGCFG::GAMESERVER_STAT, MSGCFG::GAMESERVER_STAT, func));
    AsyncCall::Ins().Call([client = mLink->Client(), request = std::move(request)] { client->Send(request); });
}

std::string NetManager::GetMsgKey() {
    static std::atomic<std::uint64_t> next = 1;
    return fmt::format("WaitNetMsgReg_{}", next++);
}

bool NetManager::GetMsgShowConnectView(std::string_view name) {
    return !name.empty() && std::ranges::count(kIgnoreMsgList, name) == 0;
}

void NetManager::ReleaseNetCallWithNetBreak() {
    for (const Pending& pending : mPending) {
        pending.Call->Release();
        // Its lock goes now; by the time it resumes, a new call may hold one of that name.
        pending.Call->LockKey.clear();
    }
    if (mLink) mLink->DropPushes();
    mLockDic.clear();
}

float NetManager::LongestPendingWait() const {
    int longest = 0;
    for (const Pending& pending : mPending) {
        if (!pending.Call->WaitingKey.empty()) longest = std::max(longest, pending.Call->MSG.InnerKV.Wait());
    }
    return static_cast<float>(longest) / 1000;
}

void NetManager::ClearMsgRoutineDic() {
    for (const auto& [key, routine] : std::exchange(mMsgRoutineDic, {})) routine.Stop();
}

bool NetManager::OfferReconnect() {
    if (IsConnected()) return false;
    if (mHost.IsGameRunning()) mHost.OpenConnectNetView(true);
    return true;
}

// A call that shows the waiting view leaves it up, and the view tells of its end. A background call tells of nothing:
// when the link went with its reply, nothing else would find the link down before the player's next tap, which would
// then only bring the link back, while the screen still waited for what the call was to bring. The reconnect logs the
// role in again, whose news comes with it. Before the role plays, the login screens have their own retries, and a
// reconnect under way needs no other.
void NetManager::OfferReconnectForLostReply(const NetMsgCall& call) {
    if (!call.WaitingKey.empty() || !mHost.IsRoleInGame() || mHost.IsReconnecting()) return;
    OfferReconnect();
}

bool NetManager::TakeLock(const NetCallLockTips& nclt) {
    const std::int64_t now = mHost.GetSvrTime().Ticks();
    // A lock that has run out lets the call pass, and is not renewed.
    const auto [lock, isNew] = mLockDic.try_emplace(nclt.LockKey, now);
    return isNew || now >= lock->second + nclt.LockTick * kTicksPerMillisecond;
}

std::shared_ptr<NetMsgCall> NetManager::BeginCall(const GNetMessage& request, const std::string& waitingKey,
                                                  const NetCallLockTips& nclt) {
    if (OfferReconnect()) return nullptr;
    const bool showWaiting = GetMsgShowConnectView(waitingKey);
    // Only a call still under way makes another a duplicate. The entry that an unanswered one leaves behind keeps the
    // waiting view up until it takes the player back to the login screen; when something else closed that view
    // first, the entry would otherwise refuse every later call of the function, such as each battle's end.
    const bool underWay = std::ranges::any_of(mPending, [&](const Pending& pending) {
        return pending.Call->WaitingKey == waitingKey && !pending.Call->IsSettled();
    });
    if (showWaiting && mMsgRoutineDic.contains(waitingKey) && underWay) {
        GameLog("### 检测到重复的消息：{} ，返回不处理", waitingKey);
        return nullptr;
    }
    if (nclt.NeedLock() && !TakeLock(nclt)) return nullptr;

    auto call = std::make_shared<NetMsgCall>(request.MSG(), GetMsgKey());
    if (nclt.NeedLock()) call->LockKey = nclt.LockKey;
    if (showWaiting) {
        GameLog("### 添加消息：{} ，已加入等待", waitingKey);
        call->WaitingKey = waitingKey;
        if (const auto left = mMsgRoutineDic.extract(waitingKey)) left.mapped().Stop();
        mMsgRoutineDic[waitingKey] = mHost.StartRoutine(WaitOpenConnectNetView());
    }
    return call;
}

// An unanswered call keeps its waiting entry on purpose: the waiting view then takes the player to the login screen.
void NetManager::EndCall(NetMsgCall& call, bool answered) {
    std::erase_if(mPending, [&](const Pending& pending) { return pending.Call.get() == &call; });
    mLockDic.erase(call.LockKey);
    if (answered) CheckCloseConnectNetView(call.WaitingKey);
}

// A screen that closes takes its routines with it; the calls that those were waiting for must still end.
void NetManager::EndAbandonedCalls() {
    for (const std::vector<Pending> calls = mPending; const auto& [call, waiter] : calls) {
        if (waiter.expired() && call->IsSettled()) EndCall(*call, call->TakeRET().has_value());
    }
}

NetManager::FillStep NetManager::PairsWithUID(KeyValues args) {
    return [this, pairs = Pairs(std::move(args))](GNetMessage& request) {
        pairs(request);
        request.Set("UID", mHost.Player().UID);
    };
}

Routine NetManager::WaitOpenConnectNetView() {
    co_await platform::Seconds{kWaitingViewDelay};
    mHost.OpenConnectNetView(false);
}

void NetManager::EndWaitingFor(const std::string& msgKey) {
    if (mMsgRoutineDic.contains(msgKey)) CheckCloseConnectNetView(msgKey);
}

void NetManager::CheckCloseConnectNetView(const std::string& msgKey) {
    if (msgKey.empty()) return;
    if (const auto entry = mMsgRoutineDic.extract(msgKey)) entry.mapped().Stop();
    if (mMsgRoutineDic.empty()) mHost.CloseConnectNetView();
}

}  // namespace QZ::Game
