// The bag of the companions who are not in the battle team.
#pragma once

#include "player/records/ComUserBag.h"
#include "player/records/HelperItem.h"

namespace QZ::Game {

class UserHelperBag : public ComUserBag<HelperItem> {
public:
    // It holds each companion at most once.
    bool AddItemToBag(ItemPtr item) {
        return item && !GetItemByHelperID(item->HelperID) && AddToFreeSlot(std::move(item));
    }

    Found GetItemAndPosByID(int id) const {
        return FindValid([id](const HelperItem& helper) { return helper.HelperID == id; });
    }
    ItemPtr GetItemByHelperID(int id) const { return GetItemAndPosByID(id).Item; }
};

}  // namespace QZ::Game
