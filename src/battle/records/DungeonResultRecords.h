// What the end pushes of the battles give the result screens.
#pragma once

#include <optional>
#include <string>

#include "player/records/AwardResultData.h"
#include "player/records/CountryFightRecords.h"
#include "player/records/GameEventPVPTeam.h"

namespace QZ::Game {

// For the won, compact and lost battle screens; the adventure events' sweeps make it too.
struct DungeonResultData {
    int OverKind = 0;  // as the server returned it
    std::optional<AwardResultData> AwardData;
    std::string Title;  // the headline; empty unless set
    bool AutoWinPanel = false;
    int DunFlag = 0;   // the event's flag: when set, the screens return the player to the trips
    std::string Lord;  // the shown name of the lord that the battle felled; empty for any other fight

    // The server's end kinds: a last digit of 3 (all opponents down) is a win.
    static bool IsWin(int overKind) { return overKind >= 0 && overKind % 10 == 3; }
};

struct DungeonWarResultData {
    int OverKind = 0;
    int ScoreA = 0;  // negative when the server's judgement timed out
    int ScoreB = 0;
    int Er = 0;  // 1 the opponent is not in the player's list, 2 the war has ended, 3 no battle data
    CountryWBUser EUser;
};

// The short match-result screen's; no battle makes one.
struct GameResultData {
    bool HasResult = false;
    std::string MatchID;
    std::string UserANick;
    std::string UserBNick;
    bool IsWin = false;

    void Clear() { *this = {}; }
};

struct PVP3V3ResultViewParams {
    int OverKind = 0;
    std::optional<GameEventPVPTeam> TeamInfo;
    std::optional<GameEventPVPTeam> OTeamInfo;
    int AwardCountChg = 0;
    std::optional<AwardResultData> AwardData;
};

struct WorldBossResultViewParams {
    int MyRank = 0;
    std::optional<AwardResultData> AwardData;
    int CurDamage = 0;
    int TolDanage = 0;  // the servers spell it so

    // The number below ten thousand, else in ten thousands with a "W": 12345 is "1.2345W".
    static std::string MakeDamageStr(int damage);
};

}  // namespace QZ::Game
