// The fights of the empire war's world, and the players shown around the world boss.
#pragma once

#include <string>
#include <vector>

#include "foundation/records/Record.h"
#include "foundation/records/ValueBag.h"
#include "foundation/util/DateTime.h"
#include "player/records/CountryFightRecords.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// One side of a war fight.
struct CountryWarFightGroupUser {
    int UID = 0;
    std::string Nick;
    std::string EquipShow;
    std::string HeadIcon;
    int CountryID = 0;
    std::string HeadFrameIcon;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Nick);
        tag(3, EquipShow);
        tag(4, HeadIcon);
        tag(5, CountryID);
        tag(6, HeadFrameIcon);
    }
};

// A fight of the war that is going on now.
struct CountryWarFightGroup {
    int FightKey = 0;
    CountryWarFightGroupUser Attacker;
    CountryWarFightGroupUser Defender;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, FightKey);
        tag(2, Attacker);
        tag(3, Defender);
    }
};

// The war of the player's empire against one enemy empire: sign-up from `StDate`, fights from `WarDate` to `EnDate`.
struct CountryWar {
    std::string GroupID;
    std::string WarKey;
    int CountryA = 0;  // the player's own empire, once `ForeverA` has turned it so
    int CountryB = 0;
    int ScoreA = 0;
    int ScoreB = 0;
    std::string StDate;
    std::string WarDate;
    std::string EnDate;
    int WarStep = 0;  // 0 sign-up, 1 fighting
    int IsOver = 0;
    // The three dates read; a date that does not read stays the earliest one.
    QZBase::DateTime StD, WarD, EnD;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, GroupID);
        tag(2, WarKey);
        tag(3, CountryA);
        tag(4, CountryB);
        tag(5, ScoreA);
        tag(6, ScoreB);
        tag(7, StDate);
        tag(8, WarDate);
        tag(9, EnDate);
        tag(10, WarStep);
        tag(11, IsOver);
    }

    // A war readied now by the service: sign-up lasts `signMinutes`, the fights `fightMinutes` after it.
    static CountryWar CreateByNet(std::string groupId, std::string warkey, int selfCountry, int enemyid,
                                  std::string ststr, int signMinutes, int fightMinutes);
    // Puts `selfCountry` on side A with its score; a war of two other empires stays as it is and answers false.
    bool ForeverA(int selfCountry);
    void FormatTime();
    std::string ToString() const;
};

// The player's own record in a war.
struct CountryWWUser {
    int UID = 0;
    std::string WarKey;
    int CountryID = 0;
    int JoinLv = 0;  // the rank at sign-up
    int Score = 0;
    int AtkCount = 0;  // challenges today
    std::string DefDate;
    std::string LoseDate;
    int LoseCount = 0;
    std::string AtkUser;
    std::string DateStr;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, WarKey);
        tag(3, CountryID);
        tag(4, JoinLv);
        tag(5, Score);
        tag(6, AtkCount);
        tag(7, DefDate);
        tag(8, LoseDate);
        tag(9, LoseCount);
        tag(10, AtkUser);
        tag(11, DateStr);
    }
    std::string ToString() const;
};

// A defender whom the player may challenge.
struct CountryAtkUser {
    CountryWBUser User;
    int JoinLv = 0;
    std::string DefDate;
    int Atk = 0;  // not 0: challenged already
    int LoseCount = 0;
    int WarHP = 0;  // morale
    int TolAtkWin = 0;
    int TolDefWin = 0;
    int AliveTime = 0;  // seconds held

    void Tags(QZBase::RecordTags& tag) {
        tag(1, User);
        tag(2, JoinLv);
        tag(3, DefDate);
        tag(4, Atk);
        tag(5, LoseCount);
        tag(6, WarHP);
        tag(7, TolAtkWin);
        tag(8, TolDefWin);
        tag(9, AliveTime);
    }
    // Higher rank first, then more wins, then more power.
    static bool Sort(const CountryAtkUser& atk1, const CountryAtkUser& atk2);
};

// A page of defenders, which cannot be refreshed before `CoolTime`.
struct AtkUserList {
    std::string CoolTime;
    int Count = 0;
    QZBase::MemoryStreamIntDic Dic;
    int Power = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, CoolTime);
        tag(2, Count);
        tag(3, Dic);
        tag(4, Power);
    }
    std::vector<CountryAtkUser> Users() const;
};

struct CountryWarRankUser {
    CountryWBUser User;
    int Score = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, User);
        tag(2, Score);
    }
};

// An attack on the player; `ID` pages the log.
struct CountryWarFightLog {
    CountryWBUser User;
    int WinUser = 0;
    int ID = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, User);
        tag(2, WinUser);
        tag(3, ID);
    }
};

// A fight of the player's in the war's result; `WinUID` 0 is not shown.
struct CountryWarFightResultInfo {
    int WinUID = 0;
    int ScoreA = 0;
    std::string ONick;
    int DefUID = 0;
    int ScoreB = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, WinUID);
        tag(2, ScoreA);
        tag(3, ONick);
        tag(4, DefUID);
        tag(5, ScoreB);
    }
};

// The player's award of the last war: `Win` 1 won, -1 lost, else a draw.
struct CountryWarAward {
    int State = 0;  // not 0: collected
    int Score = 0;
    int Rank = 0;
    int Win = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, State);
        tag(2, Score);
        tag(3, Rank);
        tag(4, Win);
    }
};

}  // namespace QZ::Game
