// The empire service: the member record, the empires and their pages of members, joining and leaving, the war's
// world and the hire events, and the service's pushes. Every call carries the role and the key that "OnCountry"
// handed it, last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/records/ValueBag.h"
#include "player/records/AwardResultData.h"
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

struct MemberReply {
    Key<CountryUserData, "Data"> Data;
};
struct EmpireReply {
    Key<CountryData, "Data"> Data;
};
using GetSelfData = EmpireCall<"GetSelfData", MemberReply>;
// The wars of the role's new empire.
using GetAbortWarWithCountry = EmpireCall<"GetAbortWarWithCountry">;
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

// The operator's: a boss at once, or none.
using OnTestOpenWorldBoss = EmpireCall<"OnTestOpenWorldBoss">;
using OnTestCloseWorldBoss = EmpireCall<"OnTestCloseWorldBoss">;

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

}  // namespace QZ::Game::Calls
