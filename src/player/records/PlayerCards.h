// Other players, as the lists of hiring, trading and robbing show them.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct FightUser {
    int UID = 0;
    std::string HeadStr;
    std::string Nick;
    int Work = 0;
    int Power = 0;
    std::string HeadFrameStr;

    // My own card, from the player record; defined by the player, above these records.
    static FightUser CreateSelf();

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, HeadStr);
        tag(3, Nick);
        tag(4, Work);
        tag(5, Power);
        tag(6, HeadFrameStr);
    }
};

// A row of the popularity ranking.
struct HireRankData {
    int uid = 0;
    int rank = 0;  // from 1; 0 is unranked
    std::string name;
    int work = 0;
    int hireValue = 0;
    int power = 0;
    std::string head;
    std::string headFrame;
    int weapon = 0;  // 0: the class's own
    int cloth = 0;   // likewise

    void Tags(QZBase::RecordTags& tag) {
        tag(1, uid);
        tag(2, rank);
        tag(3, name);
        tag(4, work);
        tag(5, hireValue);
        tag(6, power);
        tag(7, head);
        tag(8, headFrame);
        tag(9, weapon);
        tag(10, cloth);
    }
};

}  // namespace QZ::Game
