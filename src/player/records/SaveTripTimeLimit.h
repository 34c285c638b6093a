// How many rescues a role has made on its dimension trips in one day.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct SaveTripTimeLimit {
    std::string CurDateStr;
    int SaveCount = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, CurDateStr);
        tag(2, SaveCount);
    }
};

}  // namespace QZ::Game
