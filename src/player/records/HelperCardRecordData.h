// One line of the history of recruitment draws.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct HelperCardRecordData {
    int helperId = 0;
    int quality = 0;
    int isNew = 0;
    std::string time;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, helperId);
        tag(2, quality);
        tag(3, isNew);
        tag(4, time);
    }
};

}  // namespace QZ::Game
