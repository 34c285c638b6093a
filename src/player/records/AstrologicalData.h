// The state of a role's astrology: the free draws, and which crystal balls are lit.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct AstrologicalData {
    int FreeAstrologicalTime = 0;  // free draws left today
    int GreenActive = 0;
    int BlueActive = 0;
    int GoldenActive = 0;
    int OrangeActive = 0;
    std::string ResetDate;  // when the free draws were last renewed

    void Tags(QZBase::RecordTags& tag) {
        tag(1, FreeAstrologicalTime);
        tag(2, GreenActive);
        tag(3, BlueActive);
        tag(4, GoldenActive);
        tag(5, OrangeActive);
        tag(6, ResetDate);
    }
};

}  // namespace QZ::Game
