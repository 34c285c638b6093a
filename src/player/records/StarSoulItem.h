// One star soul.
#pragma once

#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct BuffAddDB;

struct StarSoulItem {
    int StarSoulID = 0;
    int Quality = 0;
    int Level = 0;
    int CurExp = 0;    // towards the next level
    int Type = 0;      // a `StarSoulType`
    int LockFlag = 0;  // 1: is neither devoured nor sold

    bool IsValid() const { return StarSoulID != 0; }
    void DeleteCount(int) { StarSoulID = 0; }
    // Those of the attribute set of its level.
    void AddBuffToList(std::vector<BuffAddDB>& list) const;

    bool operator==(const StarSoulItem&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, StarSoulID);
        tag(2, Quality);
        tag(3, Level);
        tag(4, CurExp);
        tag(5, Type);
        tag(6, LockFlag);
    }
};

}  // namespace QZ::Game
