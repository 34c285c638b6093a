// The fights of the empire war's world, and the players shown around the world boss.
#pragma once

#include <string>

#include "foundation/records/Record.h"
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

}  // namespace QZ::Game
