// A bounty team of up to three players, which fights other teams for a pool.
#pragma once

#include <optional>
#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct GameEventPVPUser {
    int UID = 0;
    int Power = 0;
    std::string Nick;
    std::string Equip;  // four equipment keys between bars; the last two are the costume and the weapon
    int Work = 0;
    std::string HeadIcon;
    std::string SIDGroup;
    std::string HeadFrame;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Power);
        tag(3, Nick);
        tag(4, Equip);
        tag(5, Work);
        tag(6, HeadIcon);
        tag(7, SIDGroup);
        tag(8, HeadFrame);
    }
};

struct GameEventPVPTeam {
    std::string TeamID;  // empty for no team
    int State = 0;       // 0 waiting, 1 and 3 fighting, 4 won
    std::string StartTime;
    int AwardKind = 0;
    int AwardID = 0;     // the item that is staked
    int AwardCount = 0;  // the pool
    int OpenUCount = 0;  // places, taken or free
    std::string SIDGroup;
    int TolPower = 0;
    int AtkCount = 0;
    int AtkWinCount = 0;
    int DefCount = 0;
    int DefWinCount = 0;
    int UID1 = 0;
    int UID2 = 0;
    int UID3 = 0;
    std::optional<GameEventPVPUser> User1;
    std::optional<GameEventPVPUser> User2;
    std::optional<GameEventPVPUser> User3;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, TeamID);
        tag(2, State);
        tag(3, StartTime);
        tag(4, AwardKind);
        tag(5, AwardID);
        tag(6, AwardCount);
        tag(7, OpenUCount);
        tag(8, SIDGroup);
        tag(10, TolPower);
        tag(11, AtkCount);
        tag(12, AtkWinCount);
        tag(13, DefCount);
        tag(14, DefWinCount);
        tag(21, UID1);
        tag(22, UID2);
        tag(23, UID3);
        tag(31, User1);
        tag(32, User2);
        tag(33, User3);
    }
};

}  // namespace QZ::Game
