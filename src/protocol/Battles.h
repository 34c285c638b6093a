// A battle's own calls and pushes: the player's fighting record for it, its report, and the pushes that start and end
// each mode's battles.
//
// A start push carries the battle's keys and, after them, what its mode sets up; the battle reads the rest. The
// report likewise begins with the keys declared here, and each mode adds its own after them.
#pragma once

#include <string>

#include "battle/dungeon/UserMyData.h"
#include "player/records/AwardResultData.h"
#include "player/records/CountryFightRecords.h"
#include "player/records/GameEventPVPTeam.h"
#include "player/records/LadderFightRecords.h"
#include "player/records/UserGameEventData.h"
#include "player/records/WorldBossRecords.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

// "Pet" is 1 when the battle fields the player's pets.
struct OnGetMyFightData : PlayerCall<"OnGetMyFightData"> {
    Key<int, "Pet"> Pet;
    Key<std::string, "DunKey"> DunKey;
    struct Reply {
        Key<UserMyData, "DB"> DB;
    };
};

// The report's head, which names the battle that it reports and how it ended.
struct OnDunOver : PlayerCall<"OnDunOver"> {
    Key<std::string, "WorldKey"> WorldKey;
    Key<std::string, "DunKey"> DunKey;
    Key<int, "NetKey"> NetKey;
    Key<int, "OverKind"> OverKind;
};

// ---- Starts

template <Name F>
struct BattleStart : Push<F> {
    Key<int, "DunID"> DunID;
    Key<std::string, "WorldKey"> WorldKey;
    Key<std::string, "DunKey"> DunKey;
    Key<int, "NetKey"> NetKey;
};

using OnEventDungeon = BattleStart<"OnEventDungeon">;
using OnEventPVPDungeon = BattleStart<"OnEventPVPDungeon">;
using OnLadderDungeon = BattleStart<"OnLadderDungeon">;
using OnCountryBUSIDungeon = BattleStart<"OnCountryBUSIDungeon">;
using OnCountryWarDungeon = BattleStart<"OnCountryWarDungeon">;
using OnWorldBossDungeon = BattleStart<"OnWorldBossDungeon">;

// ---- Ends

struct OnDungeonOver : Push<"OnDungeonOver"> {
    Key<UserGameEventData, "EData"> EData;
    Key<int, "OverKind"> OverKind;
    Key<AwardResultData, "Awards"> Awards;
};

// "ChgCount" is what the fight moved of the teams' pools.
struct OnPVPDungeonOver : Push<"OnPVPDungeonOver"> {
    Key<UserGameEventData, "EData"> EData;
    Key<int, "OverKind"> OverKind;
    Key<AwardResultData, "Awards"> Awards;
    Key<GameEventPVPTeam, "ATeam"> ATeam;
    Key<GameEventPVPTeam, "DTeam"> DTeam;
    Key<int, "ChgCount"> ChgCount;
};

struct OnLadderDungeonOver : Push<"OnLadderDungeonOver"> {
    Key<LadderDungeonResult, "LDResult"> LDResult;
};

struct OnCountryBUSIDungeonOver : Push<"OnCountryBUSIDungeonOver"> {
    Key<int, "OverKind"> OverKind;
    Key<AwardResultData, "Awards"> Awards;
};

// Without "AtkUser" the war is over.
struct OnCountryWarDungeonOver : Push<"OnCountryWarDungeonOver"> {
    Key<int, "OverKind"> OverKind;
    Key<int, "Er"> Er;
    Key<int, "ScoreA"> ScoreA;
    Key<int, "ScoreB"> ScoreB;
    Key<CountryWBUser, "AtkUser"> AtkUser;
};

struct OnWorldBossDungeonOver : Push<"OnWorldBossDungeonOver"> {
    Key<int, "OverKind"> OverKind;
    Key<int, "Rank"> Rank;
    Key<int, "Damage"> Damage;
    Key<int, "TolDamage"> TolDamage;
    Key<AwardResultData, "Awards"> Awards;
    Key<WorldBossMyData, "MyDB"> MyDB;
};

}  // namespace QZ::Game::Calls
