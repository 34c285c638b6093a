// The events of the adventure: entering one, completing and choosing in the special ones, sweeping and buying counts,
// the bounty teams, and the pushes that keep the counts and the open special event.
//
// The event service's calls ("EVENT_MGR") are told the caller's "UID" by the call layer; the others go to the
// player's cell. Every number 11500 and above, below 11600, is a condition of the event's that the role fails.
#pragma once

#include <string>

#include "player/records/AwardResultData.h"
#include "player/records/GameEventPVPTeam.h"
#include "player/records/UserCountryTripsData.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

// What an entry or a sweep refused for its count tells: how often it was bought today, and how often it may be.
struct EventCountReply {
    Key<int, "HasBuyCount"> HasBuyCount;
    Key<int, "MaxBuyCount"> MaxBuyCount;
};

struct OnClnEnterEvent : PlayerCall<"OnClnEnterEvent"> {
    Key<UserGameEventData, "EData"> EData;
    using Reply = EventCountReply;
    static constexpr int kConditionErrorBase = 11500;
    static constexpr Errors kErrors{
        {10010, "数据错误"},
        {12011, "数据错误"},
        {11010, "数据验证失败"},
        {11011, "数据验证失败"},
        {11012, "数据验证失败"},
        {11013, "数据验证失败"},
        {11014, "事件已完成"},
        {11515, "你们胜负已分，换人再战吧！"},
        {12001, "事件类型错误"},
        {12020, "货币类型错误"},
        {12021, "金币不足"},
        {12022, "钻石不足"},
        {12023, "魔能不足"},
        {12024, "材料不足"},
        {12025, "勋章不足"},
        {12026, "触手不足"},
        {12103, "请稍后再试"},
        {12200, "当前战队合作尚未开始"},
        {12201, "当前战队合作已结束"},
        {12202, "解谜已通关"},
        {12203, "当前战队正在战斗"},
        {12204, "对方战队不存在"},
        {12205, "奖池不足，请重新开启赏金"},
        {12206, "开启事件消耗物品不足"},
    };
};

// Buys back the day's count of an event.
struct OnBuyEventCount : PlayerCall<"OnBuyEventCount"> {
    Key<int, "EventID"> EventID;
    static constexpr Errors kErrors{
        {10010, "数据错误"}, {10011, "已达重置次数"}, {10012, "已达重置次数"},
        {10020, "物品不足"}, {10021, "金币不足"},     {10022, "钻石不足"},
    };
};

// Completes the open special event. A puzzle tells its puzzle, the gold found in it and its play as a solution log,
// which the server replays; other events tell none of these.
struct OnClnCompleteEvent : PlayerCall<"OnClnCompleteEvent"> {
    Key<UserGameEventData, "EData"> EData;
    Key<std::string, "CheckKey"> CheckKey;
};
struct OnClnCompletePuzzleEvent : PlayerCall<"OnClnCompleteEvent"> {
    Key<UserGameEventData, "EData"> EData;
    Key<std::string, "CheckKey"> CheckKey;
    Key<int, "PuzzleID"> PuzzleID;
    Key<int, "GetGold"> GetGold;
    Key<std::string, "Moves"> Moves;
    static constexpr Errors kErrors{{12202, "解谜已通关"}, {12207, "解谜未完成"}, {12208, "特工未购买"}};
};

// The choice in the open special event: a chest's three awards, or the black shop's one.
struct OnSpecialEventSelect : PlayerCall<"OnSpecialEventSelect"> {
    Key<UserGameEventData, "EData"> EData;
    Key<int, "Sel"> Sel;
    Key<std::string, "CheckKey"> CheckKey;
    struct Reply {
        Key<AwardResultDataSingle, "Awards1"> Awards1;
        Key<AwardResultDataSingle, "Awards2"> Awards2;
        Key<AwardResultDataSingle, "Awards3"> Awards3;
        Key<AwardResultData, "Awards"> Awards;
    };
};

// A sweep refused for its count answers as an entry does, with an `EventCountReply`.
struct OnClnSweepingEvent : PlayerCall<"OnClnSweepingEvent"> {
    Key<UserGameEventData, "EData"> EData;
    Key<int, "SweepCount"> SweepCount;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{
        {10010, "数据有误"},
        {10011, "该事件今日已达最大次数！"},
        {11010, "数据验证失败"},
        {11011, "数据验证失败"},
        {11012, "数据验证失败"},
        {11013, "数据验证失败"},
        {11014, "数据验证失败"},
        {12020, "货币类型错误"},
        {12021, "金币不足"},
        {12022, "钻石不足"},
        {12023, "魔能不足"},
        {12024, "材料不足"},
        {12025, "勋章不足"},
        {12026, "扫荡券不足"},
        {12206, "开启事件消耗物品不足"},
    };
};

// Gives the role its day's trip points back, once a day.
struct OnCheckResetTripPoints : PlayerCall<"OnCheckResetTripPoints"> {};

struct OnGetCurPuzzleTipInfo : GroupCall<"EVENT_MGR", "OnGetCurPuzzleTipInfo"> {
    Key<int, "CurPuzzleId"> CurPuzzleId;
    struct Reply {
        Key<std::string, "PuzzleTip"> PuzzleTip;
    };
};

// ---- The bounty teams

inline constexpr Errors kTeamPayErrors{{10020, "物品不足"}, {10021, "金币不足"}, {10022, "钻石不足"}};

struct TeamReply {
    Key<GameEventPVPTeam, "Team"> Team;
};

// "AKind" is the bounty's award system.
struct OnCreatePVPTeam : PlayerCall<"OnCreatePVPTeam"> {
    Key<int, "AKind"> AKind;
    Key<int, "UserCount"> UserCount;
    using Reply = TeamReply;
    static constexpr const Errors& kErrors = kTeamPayErrors;
};

struct OnJoinPVPTeam : PlayerCall<"OnJoinPVPTeam"> {
    Key<std::string, "TeamID"> TeamID;
    Key<int, "ItemID"> ItemID;
    Key<int, "ItemCount"> ItemCount;
    using Reply = TeamReply;
    static constexpr const Errors& kErrors = kTeamPayErrors;
};

// Leaving takes the pool's gold; too soon, 10016 tells the seconds to wait.
struct OnQuitPVPTeam : PlayerCall<"OnQuitPVPTeam"> {
    static constexpr int kTooSoon = 10016;
    struct Reply {
        Key<int, "Sec"> Sec;
    };
};

struct OnGetPVPTeam : GroupCall<"EVENT_MGR", "OnGetPVPTeam"> {
    using Reply = TeamReply;
};

// Teams to fight, as a list of records.
struct OnRandomPVPTeam : GroupCall<"EVENT_MGR", "OnRandomPVPTeam"> {
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "DTeam"> DTeam;
    };
};

// Teams to join, each under "Team_0", "Team_1", … as a `PVPTeamList` reads them.
struct OnSearchPVPTeam : GroupCall<"EVENT_MGR", "OnSearchPVPTeam"> {
    Key<int, "AKind"> AKind;
    Key<int, "UCount"> UCount;
};

struct OnGetEnterPVPUser : GroupCall<"EVENT_MGR", "OnGetEnterPVPUser"> {
    struct Reply {
        Key<int, "IsEnter"> IsEnter;
    };
};

struct OnGetPVPFightResultInfo : GroupCall<"EVENT_MGR", "OnGetPVPFightResultInfo"> {
    Key<std::string, "TeamID"> TeamID;
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "PVPFightResultInfos"> PVPFightResultInfos;
    };
    static constexpr Errors kErrors{{10010, "获取数据为空"}, {10011, "队伍ID为空"}, {10012, "战斗记录列表为空"}};
};

// ---- Pushes

struct OnEventInit : Push<"OnEventInit"> {
    Key<int, "PuzzleID"> PuzzleID;
    Key<int, "FightTowerID"> FightTowerID;
    Key<UserGameEventDailyCount, "UECount"> UECount;
    Key<UserGameEventCanSweep, "UESweep"> UESweep;
};

// The special event that an entry opened, with the key that its completion must tell; a chest brings what it held.
struct OnOpenSpecialEvent : Push<"OnOpenSpecialEvent"> {
    Key<UserGameEventData, "EData"> EData;
    Key<std::string, "CheckKey"> CheckKey;
    Key<AwardResultData, "Awards"> Awards;
};

struct OnSpecialEventOver : Push<"OnSpecialEventOver"> {
    Key<UserGameEventData, "EData"> EData;
    Key<int, "OverKind"> OverKind;
    Key<AwardResultData, "Awards"> Awards;
};

struct OnPuzzleID : Push<"OnPuzzleID"> {
    Key<int, "PuzzleID"> PuzzleID;
};

struct OnFightTowerID : Push<"OnFightTowerID"> {
    Key<int, "FightTowerID"> FightTowerID;
};

struct OnCompleteTripEvent : Push<"OnCompleteTripEvent"> {
    Key<UserCountryTripsData, "CountryTrips"> CountryTrips;
};

struct OnUserEventCount : Push<"OnUserEventCount"> {
    Key<UserGameEventDailyCount, "UECount"> UECount;
};

struct OnUserCanSweepEvent : Push<"OnUserCanSweepEvent"> {
    Key<UserGameEventCanSweep, "UESweep"> UESweep;
};

// The local server's console deals this event of that chapter to the adventure page, which shows it as its next card.
struct OnDealEvent : Push<"OnDealEvent"> {
    Key<int, "ChapterID"> ChapterID;
    Key<int, "EventID"> EventID;
};

}  // namespace QZ::Game::Calls
