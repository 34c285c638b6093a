// The calls of the month cards, the sign-in week, the recharge gifts and the other recurring rewards.
#pragma once

#include <string>

#include "player/records/AwardResultData.h"
#include "player/records/RewardRecords.h"
#include "player/records/UserMonthCard.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

inline constexpr RequestError kInvalidData{10011, "数据有误"};
inline constexpr RequestError kAlreadyClaimed{10011, "奖励已经领取"};

struct OnMonthCardInfo : PlayerCall<"OnMonthCardInfo"> {
    struct Reply {
        Key<UserALLMonthCard, "MCards"> MCards;
    };
    static constexpr Errors kErrors{kBadData};
};

// Today's award of the card of this "Kind".
struct OnGiveTodayMonthCard : PlayerCall<"OnGiveTodayMonthCard"> {
    Key<int, "Kind"> Kind;
    struct Reply {
        Key<AwardResultData, "Award"> Award;
        Key<UserALLMonthCard, "MCards"> MCards;
    };
    static constexpr Errors kErrors{kBadData, {10011, "月卡数据有误"}};
};

struct OnGet7DayInfo : PlayerCall<"OnGet7DayInfo"> {
    struct Reply {
        Key<UserSevenDays, "7Day"> SevenDay;
    };
    static constexpr Errors kErrors{kInvalidData};
};

struct OnGiveToday7Day : PlayerCall<"OnGiveToday7Day"> {
    struct Reply {
        Key<UserSevenDays, "7Day"> SevenDay;
        Key<AwardResultData, "ARD"> ARD;
    };
    static constexpr Errors kErrors{kInvalidData};
};

// A refusal carries the gifts as the server has them, in "RecGift".
struct OnGetRechargeAward : PlayerCall<"OnGetRechargeAward"> {
    Key<int, "RecKey"> RecKey;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
        Key<UserRechargeGift, "RecGift"> RecGift;
    };
    static constexpr Errors kErrors{
        {10010, "数据有误"}, kAlreadyClaimed, {10012, "数据有误"}, {10013, "尚未达到要求"}, {10014, "已过领奖时间"}};
};

struct OnGetComWarAward : PlayerCall<"OnGetComWarAward"> {
    static constexpr Errors kErrors{kInvalidData, {10012, "领取失败"}, {10212, "奖励已经领取"}};
};

// When the idle hunt began, as the server's time in text.
struct GetOnHookStartTime : PlayerCall<"GetOnHookStartTime"> {
    struct Reply {
        Key<std::string, "STIME"> STIME;
    };
    static constexpr Errors kErrors{{10211, "数据有误"}, {10212, ""}};
};

struct GetOnHookAward : PlayerCall<"GetOnHookAward"> {
    struct Reply {
        Key<std::string, "STIME"> STIME;
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{{10011, "转换时间失败"},
                                    {10012, "时间不足"},
                                    {10013, "奖励系统名有误"},
                                    {10014, "奖励发放失败"},
                                    {10250, "开始时间为空"}};
};

// The collection book's award of so many points, once. Its refusals are shown by their numbers.
struct OnGetTreasureCollectAward : PlayerCall<"OnGetTreasureCollectAward"> {
    static constexpr int kClaimed = 10010;
    static constexpr int kNoAward = 10011;
    static constexpr int kTooFewPoints = 10012;
    Key<int, "GetLvPoints"> GetLvPoints;
    struct Reply {
        Key<UserTreasureData, "UTD"> UTD;
        Key<AwardResultData, "ARD"> ARD;
    };
};

struct OnOpenLuckyBag : PlayerCall<"OnOpenLuckyBag"> {
    Key<int, "ItemID"> ItemID;
    Key<int, "Count"> Count;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
};

}  // namespace QZ::Game::Calls
