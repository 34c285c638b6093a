// The calls that fetch the state of the growth road, the level sprint, the power breakthrough and the first recharge,
// and claim their rewards. A "getType" of 1 names the first line of rewards.
#pragma once

#include <string>

#include "player/records/ActivityRecords.h"
#include "player/records/AwardResultData.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

struct GetGrowthActivityData : GroupCall<"GAMESERVER_ACTIVITY", "GetGrowthActivityData"> {
    Key<int, "UID"> UID;
    struct Reply {
        Key<ActivityGrowthRoadData, "GrowthData"> GrowthData;
    };
};

struct GetLevelActivityData : GroupCall<"GAMESERVER_ACTIVITY", "GetLevelActivityData"> {
    Key<int, "UID"> UID;
    struct Reply {
        Key<ActivityLevelUpgradeData, "LevelData"> LevelData;
    };
};

struct GetPowerActivityData : GroupCall<"GAMESERVER_ACTIVITY", "GetPowerActivityData"> {
    Key<int, "UID"> UID;
    struct Reply {
        Key<ActivityPowerData, "PowerData"> PowerData;
    };
};

// The shop's link adds the role's "UID" to each of its calls.
struct GetFirstRechargeActivityData : GroupCall<"GAMESERVER_SHOP", "GetFirstRechargeActivityData"> {
    struct Reply {
        Key<FirstRechargeData, "FirstData"> FirstData;
    };
};

// The server's pushes of a whole record when its progress moves.
struct OnUpdateGrowthActivityTask : Push<"OnUpdateGrowthActivityTask"> {
    Key<ActivityGrowthRoadData, "GrowthData"> GrowthData;
};

struct OnUpdateLevelActivityProgress : Push<"OnUpdateLevelActivityProgress"> {
    Key<ActivityLevelUpgradeData, "LevelData"> LevelData;
};

struct OnUpdatePowerActivityProgress : Push<"OnUpdatePowerActivityProgress"> {
    Key<ActivityPowerData, "PowerData"> PowerData;
};

inline constexpr RequestError kBadActivity{10012, "数据错误"};
inline constexpr RequestError kNotReached{10013, "不可领取"};
inline constexpr RequestError kClaimed{10014, "奖励已经领取"};
inline constexpr RequestError kLocked{10016, "未解锁"};

struct OnGetGrowthTaskAward : PlayerCall<"OnGetGrowthTaskAward"> {
    Key<std::string, "taskID"> taskID;
    struct Reply {
        Key<ActivityGrowthRoadTaskData, "ActivityGrowthRoadTaskData"> Task;
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{kBadActivity, kNotReached, kClaimed};
};

// "State" is the growth road's new `progressAwardState`.
struct OnGetGrowthProgressAward : PlayerCall<"OnGetGrowthProgressAward"> {
    Key<int, "UID"> UID;
    Key<int, "Progress"> Progress;
    struct Reply {
        MaybeKey<std::string, "State"> State;
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{kBadActivity, kNotReached, kClaimed};
};

struct OnGetGrowthAllAward : PlayerCall<"OnGetGrowthAllAward"> {
    Key<int, "UID"> UID;
    Key<int, "ProgressIndex"> ProgressIndex;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
        Key<ActivityGrowthRoadData, "GrowthData"> GrowthData;
    };
    static constexpr Errors kErrors{kBadActivity, {10013, "没有奖励可领取"}};
};

// The claim of one line of a task's rewards, which answers with the task under the name of its record.
template <Name F, class T, Name TaskKey>
struct LineClaim : PlayerCall<F> {
    Key<int, "taskID"> taskID;
    Key<int, "GetType"> GetType;
    struct Reply {
        Key<T, TaskKey> Task;
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{kBadActivity, kNotReached, kClaimed, kLocked};
};

using OnGetLevelUpgradeAward =
    LineClaim<"OnGetLevelUpgradeAward", ActivityLevelUpgradeTaskData, "ActivityLevelUpgradeTaskData">;
using OnGetPowerAward = LineClaim<"OnGetPowerAward", ActivityPowerTaskData, "ActivityPowerTaskData">;

// Buys the second line of the power breakthrough for diamonds.
struct OnUnlockPowerActivityAward : PlayerCall<"OnUnlockPowerActivityAward"> {
    Key<int, "Power"> Power;
    struct Reply {
        Key<ActivityPowerTaskData, "ActivityPowerTaskData"> Task;
    };
    static constexpr Errors kErrors{{20012, "已解锁"}, {20013, "钻石不足"}, {20014, "数据错误"}};
};

struct OnGetFirstRechargeAward : PlayerCall<"OnGetFirstRechargeAward"> {
    Key<int, "Day"> Day;
    struct Reply {
        Key<FirstRechargeData, "ActivityData"> ActivityData;
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{kBadActivity, {10018, "奖励已经领取"}};
};

}  // namespace QZ::Game::Calls
