// One stack of one item.
#pragma once

#include "foundation/records/Record.h"

namespace QZ::Game {

struct BagItem {
    int ItemID = 0;
    int Count = 0;

    bool IsValid() const { return ItemID != 0; }
    // With its last unit the stack becomes invalid.
    void DeleteCount(int count);
    // That of its table row.
    int Quality() const;

    bool operator==(const BagItem&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ItemID);
        tag(2, Count);
    }
};

// The items that stand for what the player has outside the bag.
namespace SpecialItem {

int GoldID();
int DiamondID();
int ExpID();

}  // namespace SpecialItem

}  // namespace QZ::Game
