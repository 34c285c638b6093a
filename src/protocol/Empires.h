// The empire service: the member record, the empires and their pages of members, joining and leaving, the war's
// world and the hire events, and the service's pushes. Every call carries the role and the key that "OnCountry"
// handed it, last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/records/ValueBag.h"
#include "player/records/AwardResultData.h"
#include "player/records/CountryBusiRecords.h"
#include "player/records/CountryUserData.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/RewardRecords.h"
#include "player/records/WorldBossRecords.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

// A call of the service that names nothing of its own, or an empire.
template <Name F, class R = NoKeys>
struct EmpireCall : GroupCall<"GAMESERVER_COUNTRY", F> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = R;
};
template <Name F, class R = NoKeys>
struct EmpireNamingCall : GroupCall<"GAMESERVER_COUNTRY", F> {
    Key<int, "cid"> cid;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = R;
};

// The sign-on's answer: the member record, the trade run and the day's counts, also for a role in no empire.
struct MemberReply {
    Key<CountryUserData, "Data"> Data;
    Key<CountryBusiData, "Busi"> Busi;
    Key<ConutryBusiCount, "Count"> Count;
    // The empire's war, and the role's own record in it; either may be absent.
    Key<CountryWar, "DWar"> DWar;
    Key<CountryWWUser, "UWar"> UWar;
};
struct WarRecordsReply {
    Key<CountryWar, "DWar"> DWar;
    Key<CountryWWUser, "UWar"> UWar;
};
struct EmpireReply {
    Key<CountryData, "Data"> Data;
};
using GetSelfData = EmpireCall<"GetSelfData", MemberReply>;
// The wars of the role's new empire.
using GetAbortWarWithCountry = EmpireCall<"GetAbortWarWithCountry", WarRecordsReply>;
using GetCountryData = EmpireNamingCall<"GetCountryData", EmpireReply>;

// A page of the members of the role's own empire.
struct GetCountryPlayer : GroupCall<"GAMESERVER_COUNTRY", "GetCountryPlayer"> {
    Key<int, "Page"> Page;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<CountryPlayer, "Player"> Player;
    };
};

struct GetCountryDataAndPlayer : GroupCall<"GAMESERVER_COUNTRY", "GetCountryDataAndPlayer"> {
    Key<int, "cid"> cid;
    Key<int, "Page"> Page;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<CountryData, "Data"> Data;
        Key<CountryPlayer, "Player"> Player;
    };
};

// A refused join tells why by these numbers; one too soon after leaving tells the seconds to wait.
struct TryJoinCountry : GroupCall<"GAMESERVER_COUNTRY", "TryJoinCountry"> {
    Key<int, "cid"> cid;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    static constexpr int kRejoinWait = 11;
    static constexpr int kEmpireFull = 14;
    static constexpr int kInOtherEmpire = 15;
    struct Reply {
        Key<int, "Sec"> Sec;
    };
};

using OutCountry = EmpireNamingCall<"OutCountry">;

// Watching the war's world: the fights under way, as a list of records.
struct WarFightsReply {
    Key<QZBase::MemoryStreamIntDic, "List"> List;
};
using OnEnterWorld = EmpireCall<"OnEnterWorld", WarFightsReply>;
using OnQuitWorld = EmpireCall<"OnQuitWorld">;

// ---- Trade runs

// A list of "Count" records under 0, 1, ….
struct CardsReply {
    Key<int, "Count"> Count;
    Key<QZBase::MemoryStreamIntDic, "List"> List;
};
// The members of the role's own empire who may escort its run.
using GetDefGroupPlayer = EmpireCall<"GetDefGroupPlayer", CardsReply>;
// Those who may join it in robbing one.
using GetAtkGroupPlayer = EmpireCall<"GetAtkGroupPlayer", CardsReply>;

struct StartBusi : GroupCall<"GAMESERVER_COUNTRY", "StartBusi"> {
    Key<int, "countryid"> countryid;
    Key<int, "busilv"> busilv;
    Key<int, "leftu"> leftu;
    Key<int, "rightu"> rightu;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<CountryBusiData, "Busi"> Busi;
        Key<ConutryBusiCount, "Count"> Count;
    };
    static constexpr int kNoEmpire = 10;
    static constexpr int kEscortHelped = 14;
    static constexpr int kEscortStranger = 15;
    static constexpr int kDailyFull = 18;
    static constexpr int kUnclaimed = 21;
    static constexpr int kAtWar = 22;
    static constexpr Errors kErrors{
        {10, "请先加入国家"},         {14, "有队友今日协助次数已用尽"}, {16, "有队友今日协助次数已用尽"},
        {15, "有队友不是本国玩家"},   {17, "有队友不是本国玩家"},       {18, "今日通商次数已满"},
        {21, "有尚未领取的通商奖励"}, {22, "交战帝国无法通商"}};
};

// Claims the arrived run's award, which the push "OnCountryBusiOver" shows.
struct CloseBusi : GroupCall<"GAMESERVER_COUNTRY", "CloseBusi"> {
    Key<int, "countryid"> countryid;
    Key<int, "busilv"> busilv;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    static constexpr int kNotArrived = 11;
};

// The runs under way to or from an empire.
struct GetBusiAtkList : GroupCall<"GAMESERVER_COUNTRY", "GetBusiAtkList"> {
    Key<int, "Countryid"> Countryid;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = CardsReply;
};

// The owner of a run and its two escorts, each of which may be absent.
struct GetGroupData : GroupCall<"GAMESERVER_COUNTRY", "GetGroupData"> {
    Key<int, "enemyuid"> enemyuid;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<FightUser, "Center"> Center;
        Key<FightUser, "Left"> Left;
        Key<FightUser, "Right"> Right;
    };
    static constexpr int kFinished = 10;
};

// The rest of the run's time, bought at the price of "帝国_贸易_通商购买时间".
struct OnBuyBusiTime : PlayerCall<"OnBuyBusiTime"> {
    static constexpr Errors kErrors{{10010, "数据错误"},     {10020, "物品不足"},     {10021, "金币不足"},
                                    {10022, "钻石不足"},     {10111, "尚未开始通商"}, {10211, "尚未开始通商"},
                                    {10112, "通商已经结束"}, {10212, "通商已经结束"}, {10213, "快速通商失败"}};
};

// A reset of the day's run count, for diamonds.
struct OnBuyBusiReset : PlayerCall<"OnBuyBusiReset"> {
    static constexpr Errors kErrors{{10010, "数据错误"},
                                    {10020, "物品不足"},
                                    {10021, "金币不足"},
                                    {10022, "钻石不足"},
                                    {10111, "已达到最大重置次数"}};
};

// Robs a run's owner in a battle of three against three; the battle starts with the push "OnCountryBUSIDungeon".
struct OnEnterBusiPVP : PlayerCall<"OnEnterBusiPVP"> {
    Key<int, "EnemyUID"> EnemyUID;
    Key<int, "LeftUID"> LeftUID;
    Key<int, "RightUID"> RightUID;
    static constexpr int kSelf = 10011;
    static constexpr int kNoEnemy = 10012;
    static constexpr int kNoEmpire = 10510;
    static constexpr int kHelperStranger = 10511;
    static constexpr int kCompatriot = 10513;
    static constexpr int kArrived = 10514;
    static constexpr int kHelperUsed = 10515;
    static constexpr int kDailyFull = 10517;
    static constexpr int kRobbedFull = 10518;
    static constexpr int kProtected = 10519;
    static constexpr Errors kErrors{{10011, "无法掠夺自己"},
                                    {10012, "请选择对手"},
                                    {10510, "请先加入帝国"},
                                    {10511, "队友和您不处于同一帝国中"},
                                    {10512, "队友和您不处于同一帝国中"},
                                    {10513, "不能掠夺同一帝国成员"},
                                    {10514, "此玩家已完成通商"},
                                    {10515, "有队友今日协助次数已用尽"},
                                    {10516, "有队友今日协助次数已用尽"},
                                    {10517, "您今日的掠夺次数已用完"},
                                    {10518, "被掠夺次数已达上限"},
                                    {10519, "新手保护期不可被劫"}};
};

// ---- The war

struct TrySignUp : GroupCall<"GAMESERVER_COUNTRY", "TrySignUp"> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<CountryWWUser, "User"> User;
    };
    static constexpr int kSigned = 10;
    static constexpr int kOver = 11;
    static constexpr int kNoWar = 12;
    static constexpr int kClosed = 13;
    static constexpr int kFighting = 14;
    static constexpr int kNoItems = 20;
    static constexpr int kTooWeak = 22;
    static constexpr Errors kErrors{{10, "您已报名"},     {11, "帝国战已结束"}, {12, "帝国战已结束"},
                                    {13, "报名已经结束"}, {14, "报名已经结束"}, {20, "报名所需物品不足"}};
};

// The war screen: the war, a page of defenders, the role's place and its morale, and the seconds until it recovers.
struct WarMainReply {
    Key<CountryWar, "War"> War;
    Key<AtkUserList, "AtkUser"> AtkUser;
    Key<int, "Rank"> Rank;
    Key<int, "MyHP"> MyHP;
    Key<int, "MyMaxHP"> MyMaxHP;
    Key<int, "Recovery"> Recovery;
};
using GetWarMainViewInfo = EmpireCall<"GetWarMainViewInfo", WarMainReply>;

struct AtkUsersReply {
    Key<AtkUserList, "Data"> Data;
};
using OnRefAtkUserList = EmpireCall<"OnRefAtkUserList", AtkUsersReply>;

// The war's score ranking, "Count" records under 0, 1, ….
using GetCountryPlayerSRank = EmpireCall<"GetCountryPlayerSRank", CardsReply>;

// The attacks on the role, from the entry after `FromID` (0: the newest page).
struct GetFightLog : GroupCall<"GAMESERVER_COUNTRY", "GetFightLog"> {
    Key<int, "FromID"> FromID;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = CardsReply;
};

// The role's place in the last war and its fights, a list of records.
struct WarResultReply {
    Key<int, "Rank"> Rank;
    Key<QZBase::MemoryStreamIntDic, "List"> List;
};
using OnGetWarRankAndFightLog = EmpireCall<"OnGetWarRankAndFightLog", WarResultReply>;

// The award of the last war, with the contribution that it adds; no "ComWarAward": nothing to collect.
struct WarCentReply {
    Key<CountryWarAward, "ComWarAward"> ComWarAward;
    Key<int, "CentCount"> CentCount;
};
using OnGetWarCentCount = EmpireCall<"OnGetWarCentCount", WarCentReply>;

struct WarScoreReply {
    Key<CountryWar, "War"> War;
};
using GWarScore = EmpireCall<"GWarScore", WarScoreReply>;

// Challenges a defender; the battle starts with the push "OnCountryWarDungeon".
struct OnEnterWarPVP : PlayerCall<"OnEnterWarPVP"> {
    Key<int, "EUID"> EUID;
    static constexpr int kLeft = 10510;
    static constexpr int kOver = 10511;
    static constexpr int kBusy = 10512;
    static constexpr int kDailyFull = 10513;
    static constexpr int kChallenged = 10514;
    static constexpr int kSettling = 10515;
    static constexpr int kRecovering = 10516;
    static constexpr int kCooling = 10517;
    static constexpr Errors kErrors{{10510, "对方已经退出帝国"}, {10511, "本场帝国战已经结束"},
                                    {10512, "对方正在战斗中"},   {10513, "今日挑战次数已达上限"},
                                    {10514, "已经挑战过该玩家"}, {10515, "结算期间无法挑战"},
                                    {10516, "士气恢复中"},       {10517, "目标已进入士气冷却"}};
};

// ---- Hire events

// The players whom the role may hire: "Count" records under 0, 1, ….
struct HireablesReply {
    Key<int, "Count"> Count;
    Key<QZBase::MemoryStreamIntDic, "List"> List;
};
using GetEventBossPlayerList = EmpireCall<"GetEventBossPlayerList", HireablesReply>;

struct GetEventBossAward : GroupCall<"GAMESERVER_COUNTRY", "GetEventBossAward"> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    static constexpr Errors kErrors{{16001, "没有奖励可领取"}, {16002, "没有奖励可领取"}, {16003, "已领取"}};
};

// 0 while an award waits.
struct HireAwardStateReply {
    Key<int, "HireAwardState"> HireAwardState;
};
using GetHireEventAwardState = EmpireCall<"GetHireEventAwardState", HireAwardStateReply>;

struct HireRankReply {
    Key<QZBase::MemoryStreamIntDic, "RankDataList"> RankDataList;
    Key<int, "MyHireValue"> MyHireValue;
};
using GetHireEventRankData = EmpireCall<"GetHireEventRankData", HireRankReply>;

// ---- The world boss

// The boss, the player's standing and the damage ranking, first place under 0.
struct BossInfoReply {
    Key<WorldBossData, "BossData"> BossData;
    Key<int, "MyRank"> MyRank;
    Key<WorldBossMyData, "MyData"> MyData;
    Key<QZBase::MemoryStreamIntDic, "RankDic"> RankDic;
};
using OnGetBossInfo = EmpireCall<"OnGetBossInfo", BossInfoReply>;

// The hit points of the boss that the group holds.
struct OnGetBossHP : GroupCall<"GAMESERVER_COUNTRY", "OnGetBossHP"> {
    Key<std::string, "GID"> GID;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<std::int64_t, "HP"> HP;
    };
};

// A fight against the boss; its battle begins with "OnWorldBossDungeon".
struct OnEnterWorldBoss : PlayerCall<"OnEnterWorldBoss"> {
    static constexpr int kNoBoss = 10521;
    static constexpr int kBossKilled = 10522;
    static constexpr int kBossGone = 10523;
    static constexpr int kNoAttempts = 10524;
    static constexpr Errors kErrors{{10101, "进入战斗失败"},           {10510, "创建战斗失败"},
                                    {kNoBoss, "当前没有世界魔头活动"}, {kBossKilled, "世界魔头已被击败"},
                                    {kBossGone, "世界魔头已经结束"},   {kNoAttempts, "讨伐次数已经用完"}};
};

// ---- Pushes

// The key of the service's calls, at role entry. A world boss about names who called it.
struct OnCountry : Push<"OnCountry"> {
    Key<int, "NKey"> NKey;
    MaybeKey<std::string, "BossNick"> BossNick;
};

struct RefCountryUser : Push<"RefCountryUser"> {
    Key<CountryUserData, "Data"> Data;
};

// Why the role is out of its empire: 2 put out, 1 left, 0 the empire reset.
struct QuitCountry : Push<"QuitCountry"> {
    Key<int, "Type"> Type;
};

struct RefUserBusiness : Push<"RefUserBusiness"> {
    Key<CountryBusiData, "Data"> Data;
};

struct RefCountUser : Push<"RefCountUser"> {
    Key<ConutryBusiCount, "Data"> Data;
};

// A claimed run's award, and how often it was robbed.
struct OnCountryBusiOver : Push<"OnCountryBusiOver"> {
    Key<AwardResultData, "Awards"> Awards;
    Key<int, "BeAtkCount"> BeAtkCount;
};

struct OnGetHireEventOver : Push<"OnGetHireEventOver"> {
    Key<UserHireEventInfo, "InfoList"> InfoList;
    Key<AwardResultData, "Awards"> Awards;
};

struct OnNewCountryWarFight : Push<"OnNewCountryWarFight"> {
    Key<CountryWarFightGroup, "Fight"> Fight;
};

struct OnCountryWarFightOver : Push<"OnCountryWarFightOver"> {
    Key<int, "FightKey"> FightKey;
    Key<int, "WinUID"> WinUID;
};

// A war readies against the empire "E" from the time "T".
struct OnWarReadying : Push<"OnWarReadying"> {
    Key<int, "E"> E;
    Key<std::string, "T"> T;
    Key<std::string, "K"> K;
};

struct RefCountryWar : Push<"RefCountryWar"> {
    Key<CountryWWUser, "Data"> Data;
};

// A new day of challenges.
struct WarResetCount : Push<"WarResetCount"> {};

// The role's score, its morale of the most, and the seconds until its morale recovers; any may be missing.
struct CWarInfo : Push<"CWarInfo"> {
    MaybeKey<int, "Score"> Score;
    MaybeKey<int, "WarHP"> WarHP;
    MaybeKey<int, "MaxWarHP"> MaxWarHP;
    MaybeKey<int, "HPCD"> HPCD;
};

// The war is over and its award waits.
struct WarOverSendComAward : Push<"WarOverSendComAward"> {};

}  // namespace QZ::Game::Calls
