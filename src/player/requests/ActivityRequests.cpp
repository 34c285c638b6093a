// The requests that fetch the state of the activities and claim their rewards.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {
namespace {

constexpr int kGrowthRoad = 1003;
constexpr int kLevelSprint = 1005;
constexpr int kPowerBreakthrough = 1006;
constexpr int kFirstLine = 1;

constexpr RequestError kBadActivity{10012, "数据错误"};
constexpr RequestError kNotReached{10013, "不可领取"};
constexpr RequestError kClaimed{10014, "奖励已经领取"};
constexpr RequestError kLocked{10016, "未解锁"};

// The reply's activity, with its list of tasks rebuilt.
template <class Activity>
std::optional<Activity> ReadActivity(const GNetMessage& reply, std::string_view key) {
    using Task = decltype(Activity::taskStateList)::value_type;
    auto activity = reply.Get<Activity>(key);
    if (!activity) return activity;
    activity->taskStateList.clear();
    for (const auto& task : activity->listStreamData.template ToIMSList<Task>()) {
        if (task) activity->taskStateList.push_back(*task);
    }
    return activity;
}

template <class Activity>
Routine Fetch(std::string function, int uid, std::string key, std::string failed, std::optional<Activity>* stored) {
    const auto onReply = [=](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, failed);
        *stored = ReadActivity<Activity>(reply, key);
    };
    return API().NetMgr->SvrCall(MSGCFG::GAMESERVER_ACTIVITY, MSGCFG::GAMESERVER_ACTIVITY, std::move(function), onReply,
                                 {{"UID", uid}});
}

// Copies that one state of the reply's task into the stored task.
template <class Activity, class Task>
void PatchTask(std::optional<Activity>& activity, const std::optional<Task>& changed, int Task::* state) {
    if (!activity || !changed) return;
    for (Task& task : activity->taskStateList) {
        if (task.id == changed->id) task.*state = (*changed).*state;
    }
}

void RefreshRedDots(int activity) {
    // TODO(activities): call the activity manager's UpdateActivityRedSpot(activity)
    if (activity == kGrowthRoad) return;
    RaiseEvent(NotifyKeys::OnRefreshActivityRedState);
    RaiseEvent(NotifyKeys::OnRefreshShopRedPoint);
}

void ShowAwards(const GNetMessage& reply) { ShowAward(reply.Get<AwardResultData>("Awards")); }

template <class Record>
Routine Claim(UserRequest request, RecordHandler<Record> action) {
    request.Done = "领取成功！";
    request.Failed = "领取失败:";
    request.OnFailure = [action] { action(std::nullopt); };
    return Send(std::move(request));
}

}  // namespace

Routine MyUserData::OnGetGrowthActivityData(RecordHandler<ActivityGrowthRoadData> action) {
    co_await Fetch("GetGrowthActivityData", UID, "GrowthData", "获取成长之路活动数据失败:", &growthActivityData);
    action(growthActivityData);
}

Routine MyUserData::OnGetLevelActivityData(RecordHandler<ActivityLevelUpgradeData> action) {
    co_await Fetch("GetLevelActivityData", UID, "LevelData", "获取等级冲刺活动数据失败:", &LevelUpgradeActivityData);
    action(LevelUpgradeActivityData);
}

Routine MyUserData::OnGetPowerActivityData(RecordHandler<ActivityPowerData> action) {
    co_await Fetch("GetPowerActivityData", UID, "PowerData", "获取战力突破活动数据失败:", &PowerActivityData);
    action(PowerActivityData);
}

Routine MyUserData::OnGetFirstRechargeActivityData(RecordHandler<FirstRechargeData> action) {
    co_await API().NetMgr->GameShopCall("GetFirstRechargeActivityData", [this](const GNetMessage& reply) {
        if (reply.Result() == 1) firstRechargeData = reply.Get<FirstRechargeData>("FirstData");
    });
    action(firstRechargeData);
}

Routine MyUserData::OnGetGrowthTaskAward(std::string taskID, RecordHandler<ActivityGrowthRoadTaskData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto task = reply.Get<ActivityGrowthRoadTaskData>("ActivityGrowthRoadTaskData");
        PatchTask(growthActivityData, task, &ActivityGrowthRoadTaskData::awardState);
        action(task);
        ShowAwards(reply);
        RefreshRedDots(kGrowthRoad);
    };
    return Claim({.Function = "OnGetGrowthTaskAward",
                  .Args = {{"taskID", taskID}},
                  .OnSuccess = onSuccess,
                  .Errors = {kBadActivity, kNotReached, kClaimed}},
                 action);
}

Routine MyUserData::OnGetGrowthProgressAward(int progress, RecordHandler<std::string> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto state = reply.Find<std::string>("State");
        if (growthActivityData) growthActivityData->progressAwardState = state.value_or("");
        action(state);
        ShowAwards(reply);
        RefreshRedDots(kGrowthRoad);
    };
    return Claim({.Function = "OnGetGrowthProgressAward",
                  .Args = {{"UID", UID}, {"Progress", progress}},
                  .OnSuccess = onSuccess,
                  .Errors = {kBadActivity, kNotReached, kClaimed}},
                 action);
}

Routine MyUserData::OnGetGrowthAllAward(int progressIndex, RecordHandler<ActivityGrowthRoadData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        ShowAwards(reply);
        growthActivityData = ReadActivity<ActivityGrowthRoadData>(reply, "GrowthData");
        action(growthActivityData);
        RefreshRedDots(kGrowthRoad);
    };
    return Claim({.Function = "OnGetGrowthAllAward",
                  .Args = {{"UID", UID}, {"ProgressIndex", progressIndex}},
                  .OnSuccess = onSuccess,
                  .Errors = {kBadActivity, {10013, "没有奖励可领取"}}},
                 action);
}

Routine MyUserData::OnGetLevelActivityAward(int taskID, int getType,
                                            RecordHandler<ActivityLevelUpgradeTaskData> action) {
    const auto onSuccess = [this, getType, action](const GNetMessage& reply) {
        const auto task = reply.Get<ActivityLevelUpgradeTaskData>("ActivityLevelUpgradeTaskData");
        // These tasks carry no state for a second line.
        if (getType == kFirstLine)
            PatchTask(LevelUpgradeActivityData, task, &ActivityLevelUpgradeTaskData::awardState1);
        action(task);
        ShowAwards(reply);
        RefreshRedDots(kLevelSprint);
    };
    return Claim({.Function = "OnGetLevelUpgradeAward",
                  .Args = {{"taskID", taskID}, {"GetType", getType}},
                  .OnSuccess = onSuccess,
                  .Errors = {kBadActivity, kNotReached, kClaimed, kLocked}},
                 action);
}

Routine MyUserData::OnUnlockPowerActivityAward(int power, RecordHandler<ActivityPowerTaskData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto task = reply.Get<ActivityPowerTaskData>("ActivityPowerTaskData");
        PatchTask(PowerActivityData, task, &ActivityPowerTaskData::awardState2);
        action(task);
        RefreshRedDots(kPowerBreakthrough);
    };
    return Send({.Function = "OnUnlockPowerActivityAward",
                 .Args = {{"Power", power}},
                 .Done = "解锁成功！",
                 .OnSuccess = onSuccess,
                 .Failed = "解锁失败:",
                 .Errors = {{20012, "已解锁"}, {20013, "钻石不足"}, {20014, "数据错误"}},
                 .OnFailure = [action] { action(std::nullopt); }});
}

Routine MyUserData::OnGetPowerActivityAward(int taskID, int getType, RecordHandler<ActivityPowerTaskData> action) {
    const auto line = getType == kFirstLine ? &ActivityPowerTaskData::awardState1 : &ActivityPowerTaskData::awardState2;
    const auto onSuccess = [this, line, action](const GNetMessage& reply) {
        const auto task = reply.Get<ActivityPowerTaskData>("ActivityPowerTaskData");
        PatchTask(PowerActivityData, task, line);
        action(task);
        ShowAwards(reply);
        RefreshRedDots(kPowerBreakthrough);
    };
    return Claim({.Function = "OnGetPowerAward",
                  .Args = {{"taskID", taskID}, {"GetType", getType}},
                  .OnSuccess = onSuccess,
                  .Errors = {kBadActivity, kNotReached, kClaimed, kLocked}},
                 action);
}

Routine MyUserData::OnGetFirstRechargeAward(int day, RecordHandler<FirstRechargeData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        firstRechargeData = reply.Get<FirstRechargeData>("ActivityData");
        action(firstRechargeData);
        RaiseEvent(NotifyKeys::OnRefreshFirstRechargeOpen);
        ShowAwards(reply);
    };
    return Claim({.Function = "OnGetFirstRechargeAward",
                  .Args = {{"Day", day}},
                  .OnSuccess = onSuccess,
                  .Errors = {kBadActivity, {10018, "奖励已经领取"}}},
                 action);
}

}  // namespace QZ::Game
