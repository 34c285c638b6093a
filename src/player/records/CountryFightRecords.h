// What the empire's battles are set up with, and the player card of the war lists. They arrive with a battle's start
// push and go back whole in its report.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// A robbing battle of a trade run: the player and two teammates against an opponent and two of theirs.
struct CountryFightBUSI {
    int ChallengeUID = 0;
    int Teammate1UID = 0;
    int Teammate2UID = 0;
    int OpponentUID = 0;
    int OpponentTeammate1UID = 0;
    int OpponentTeammate2UID = 0;
    std::string AwardItems;
    std::string FightID;

    bool operator==(const CountryFightBUSI&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChallengeUID);
        tag(2, Teammate1UID);
        tag(3, Teammate2UID);
        tag(11, OpponentUID);
        tag(12, OpponentTeammate1UID);
        tag(13, OpponentTeammate2UID);
        tag(21, AwardItems);
        tag(22, FightID);
    }
};

// One challenge of an empire war.
struct CountryFightWar {
    int ChallengeUID = 0;
    int OpponentUID = 0;
    int Score = 0;
    std::string FightID;

    bool operator==(const CountryFightWar&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChallengeUID);
        tag(11, OpponentUID);
        tag(21, Score);
        tag(22, FightID);
    }
};

struct CountryWBUser {
    int UID = 0;
    std::string GroupID;
    std::string Nick;
    std::string HeadIcon;
    int Work = 0;
    int Level = 0;
    int Power = 0;
    std::string headFrameIcon;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, GroupID);
        tag(3, Nick);
        tag(4, HeadIcon);
        tag(5, Work);
        tag(6, Level);
        tag(7, Power);
        tag(8, headFrameIcon);
    }
};

}  // namespace QZ::Game
