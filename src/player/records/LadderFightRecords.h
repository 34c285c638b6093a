// A ladder battle as the server sets it up, and its verdict.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct LadderDungeonData {
    int ChallengeUID = 0;
    int OpponentUID = 0;
    int Type = 0;  // 1 a challenge, 2 a revenge

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChallengeUID);
        tag(2, OpponentUID);
        tag(3, Type);
    }
};

struct LadderDungeonResult {
    int UID = 0;
    int OUID = 0;
    int Type = 0;
    int OverKind = 0;  // 3 is a win
    int CheScore = 0;  // the opponent's score changes by its negation
    std::string ONick;
    std::string OHead;
    int ItemCount = 0;
    int OWork = 0;
    std::string OHeadFrame;
    int MyOldScore = 0;
    int OtherOldScore = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, OUID);
        tag(3, Type);
        tag(4, OverKind);
        tag(5, CheScore);
        tag(6, ONick);
        tag(7, OHead);
        tag(8, ItemCount);
        tag(9, OWork);
        tag(10, OHeadFrame);
        tag(12, MyOldScore);
        tag(13, OtherOldScore);
    }
};

}  // namespace QZ::Game
