// A role's own invitation code, and what it has earned.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct SrcStateDB {
    std::string Src;  // the code; empty while the role has none
    std::string BindUser;
    int Level = 0;
    int TotalCount = 0;
    int UseCount = 0;    // players who have entered the code
    int AwardCount = 0;  // above 1 once the share award is claimed

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Src);
        tag(2, BindUser);
        tag(3, Level);
        tag(4, TotalCount);
        tag(5, UseCount);
        tag(6, AwardCount);
    }
};

}  // namespace QZ::Game
