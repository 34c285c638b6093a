// The requests that fetch the state of the activities and claim their rewards.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "player/ActivityManager.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "protocol/Activities.h"

namespace QZ::Game {
namespace {

// Fetches activity records into the player's stored copies and claims their rewards. A fetch
// method awaits its request, then hands the stored copy to the caller, whether or not the request
// renewed it. A claim method passes on a success handler that decodes the reply, brings the stored
// copy up to date where the reply bears on it, and reports to `action`. Red dots are worked out
// after the stored copy has changed.
constexpr int kGrowthRoad = 1003;
constexpr int kLevelSprint = 1005;
constexpr int kPowerBreakthrough = 1006;
// The `getType` that picks `awardState1`; for the power activity any other value picks
// `awardState2`.
constexpr int kFirstLine = 1;

// The activity is the one key of the call's reply.
template <class Call, class Activity>
Routine Fetch(int uid, std::string failed, std::optional<Activity>* stored) {
    // Captures by value, because `Fetch` is no coroutine and its parameters may be gone when the
    // reply comes. `stored` must outlive the request; the callers pass members of `MyUserData`.
    const auto onReply = [=](const GNetMessage& reply) {
        // A refused fetch leaves the stored record as it was, so the caller may still get an
        // earlier one.
        if (reply.Result() != 1) return ShowRequestError(reply, failed);
        const auto [activity] = Calls::ReplyOf<Call>(reply);
        *stored = RebuildTaskList<Activity>(activity);
    };
    return Ask(Call{.UID = uid}, onReply);
}

// Copies that one state of the reply's task into the stored task.
template <class Activity, class Task>
void PatchTask(std::optional<Activity>& activity, const std::optional<Task>& changed, int Task::* state) {
    // Does nothing before the activity has been fetched, when the reply has no task, or when no
    // stored id matches. The other fields of the stored task keep their values.
    if (!activity || !changed) return;
    for (Task& task : activity->taskStateList) {
        if (task.id == changed->id) task.*state = (*changed).*state;
    }
}

// The activity's dot is worked out before the events are raised, so that listeners find the new
// state. The growth road leaves the shop's dot alone.
void RefreshRedDots(int activity) {
    API().ActivityMgr->UpdateActivityRedSpot(activity);
    RaiseEvent(NotifyKeys::OnRefreshActivityRedState);
    if (activity != kGrowthRoad) RaiseEvent(NotifyKeys::OnRefreshShopRedPoint);
}

// On failure `action` gets `nullopt`. On success only `onSuccess` runs, so it has to call `action`
// itself.
template <class Record, class Call>
Routine Claim(const Call& call, ReplyStep onSuccess, RecordHandler<Record> action) {
    return Send(call,
                {.Done = "领取成功！", .OnSuccess = std::move(onSuccess), .Failed = "领取失败:", .OnFailure = [action] {
                     action(std::nullopt);
                 }});
}

}  // namespace

// `action` runs after a failed fetch too, with the earlier record, or with none if no fetch has
// succeeded yet.
Routine MyUserData::OnGetGrowthActivityData(RecordHandler<ActivityGrowthRoadData> action) {
    co_await Fetch<Calls::GetGrowthActivityData>(UID, "获取成长之路活动数据失败:", &growthActivityData);
    // Rewards that wait from before this login show their dot only now.
    API().ActivityMgr->UpdateActivityRedSpot(kGrowthRoad);
    action(growthActivityData);
}

Routine MyUserData::OnGetLevelActivityData(RecordHandler<ActivityLevelUpgradeData> action) {
    co_await Fetch<Calls::GetLevelActivityData>(UID, "获取等级冲刺活动数据失败:", &LevelUpgradeActivityData);
    // Rewards that wait from before this login show their dot only now.
    API().ActivityMgr->UpdateActivityRedSpot(kLevelSprint);
    action(LevelUpgradeActivityData);
}

Routine MyUserData::OnGetPowerActivityData(RecordHandler<ActivityPowerData> action) {
    co_await Fetch<Calls::GetPowerActivityData>(UID, "获取战力突破活动数据失败:", &PowerActivityData);
    // Rewards that wait from before this login show their dot only now.
    API().ActivityMgr->UpdateActivityRedSpot(kPowerBreakthrough);
    action(PowerActivityData);
}

Routine MyUserData::OnGetFirstRechargeActivityData(RecordHandler<FirstRechargeData> action) {
    using Call = Calls::GetFirstRechargeActivityData;
    co_await Ask(Call{}, [this](const GNetMessage& reply) {
        // Any other result is passed over without a message, and the earlier record is handed on.
        if (reply.Result() == 1) firstRechargeData = Calls::ReplyOf<Call>(reply).FirstData;
    });
    action(firstRechargeData);
}

Routine MyUserData::OnGetGrowthTaskAward(std::string taskID, RecordHandler<ActivityGrowthRoadTaskData> action) {
    using Call = Calls::OnGetGrowthTaskAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        // The stored task changes before `action` runs, so a handler that reads the activity
        // already sees the claimed state.
        PatchTask(growthActivityData, *claimed.Task, &ActivityGrowthRoadTaskData::awardState);
        action(claimed.Task);
        ShowAward(claimed.Awards);
        RefreshRedDots(kGrowthRoad);
    };
    return Claim(Call{.taskID = taskID}, onSuccess, action);
}

Routine MyUserData::OnGetGrowthProgressAward(int progress, RecordHandler<std::string> action) {
    using Call = Calls::OnGetGrowthProgressAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        // The state covers the whole progress track and is replaced as one text. If the reply has
        // none, the store takes the fallback text while `action` still gets the missing value.
        if (growthActivityData) growthActivityData->progressAwardState = claimed.State.Value.value_or("");
        action(claimed.State.Value);
        ShowAward(claimed.Awards);
        RefreshRedDots(kGrowthRoad);
    };
    return Claim(Call{.UID = UID, .Progress = progress}, onSuccess, action);
}

Routine MyUserData::OnGetGrowthAllAward(int progressIndex, RecordHandler<ActivityGrowthRoadData> action) {
    using Call = Calls::OnGetGrowthAllAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        ShowAward(claimed.Awards);
        // Claiming everything may change many tasks, so the whole record is replaced instead of
        // one task being patched.
        growthActivityData = RebuildTaskList<ActivityGrowthRoadData>(claimed.GrowthData);
        action(growthActivityData);
        RefreshRedDots(kGrowthRoad);
    };
    return Claim(Call{.UID = UID, .ProgressIndex = progressIndex}, onSuccess, action);
}

// With `getType` 1 the stored `awardState1` is patched. With 2 the stored list stays as it is, yet
// `action`, the awards and the red dots follow in the same way.
Routine MyUserData::OnGetLevelActivityAward(int taskID, int getType,
                                            RecordHandler<ActivityLevelUpgradeTaskData> action) {
    using Call = Calls::OnGetLevelUpgradeAward;
    const auto onSuccess = [this, getType, action](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        const std::optional<ActivityLevelUpgradeTaskData>& task = claimed.Task;
        // These tasks carry no state for a second line.
        if (getType == kFirstLine)
            PatchTask(LevelUpgradeActivityData, task, &ActivityLevelUpgradeTaskData::awardState1);
        action(task);
        ShowAward(claimed.Awards);
        RefreshRedDots(kLevelSprint);
    };
    return Claim(Call{.taskID = taskID, .GetType = getType}, onSuccess, action);
}

Routine MyUserData::OnUnlockPowerActivityAward(int power, RecordHandler<ActivityPowerTaskData> action) {
    using Call = Calls::OnUnlockPowerActivityAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const std::optional<ActivityPowerTaskData> task = Calls::ReplyOf<Call>(reply).Task;
        // Unlocking changes the second line only, so `awardState1` is left alone; no award is
        // shown, as nothing is claimed yet.
        PatchTask(PowerActivityData, task, &ActivityPowerTaskData::awardState2);
        action(task);
        RefreshRedDots(kPowerBreakthrough);
    };
    return Send(Call{.Power = power},
                {.Done = "解锁成功！", .OnSuccess = onSuccess, .Failed = "解锁失败:", .OnFailure = [action] {
                     action(std::nullopt);
                 }});
}

Routine MyUserData::OnGetPowerActivityAward(int taskID, int getType, RecordHandler<ActivityPowerTaskData> action) {
    // Chosen before sending, so that the reply patches the line that was asked for: 1 gives
    // `awardState1`, 2 gives `awardState2`.
    const auto line = getType == kFirstLine ? &ActivityPowerTaskData::awardState1 : &ActivityPowerTaskData::awardState2;
    using Call = Calls::OnGetPowerAward;
    const auto onSuccess = [this, line, action](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        PatchTask(PowerActivityData, *claimed.Task, line);
        action(claimed.Task);
        ShowAward(claimed.Awards);
        RefreshRedDots(kPowerBreakthrough);
    };
    return Claim(Call{.taskID = taskID, .GetType = getType}, onSuccess, action);
}

Routine MyUserData::OnGetFirstRechargeAward(int day, RecordHandler<FirstRechargeData> action) {
    using Call = Calls::OnGetFirstRechargeAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto claimed = Calls::ReplyOf<Call>(reply);
        // Stored before the event is raised, so that its listeners read the new record.
        firstRechargeData = claimed.ActivityData;
        action(firstRechargeData);
        RaiseEvent(NotifyKeys::OnRefreshFirstRechargeOpen);
        ShowAward(claimed.Awards);
    };
    return Claim(Call{.Day = day}, onSuccess, action);
}

}  // namespace QZ::Game
