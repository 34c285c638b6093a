// The bag of items, in which all of one kind lie in one stack.
#pragma once

#include <optional>

#include "player/records/BagItem.h"
#include "player/records/ComUserBag.h"

namespace QZ::Game {

// A removal that has been checked, but not yet carried out.
template <IComUseBagItem T>
struct PreDelItemCache {
    std::shared_ptr<T> BItem;
    int BagPos = -1;
    int Count = 0;

    void DelCount() const {
        if (BItem && Count >= 1) BItem->DeleteCount(Count);
    }
};

class UserItemBag : public ComUserBag<BagItem> {
public:
    // Gold and diamonds lie in no slot. The game plugs in where the player's are; without that they count as 0.
    struct Purse {
        int Gold = 0;
        int Diamond = 0;
    };
    static inline std::function<Purse()> CurrentPurse;

    // Joins the stack of its kind, if there is one, and is then not kept itself.
    bool AddItemToBag(ItemPtr item);

    // For gold and diamonds, a new stack of what the purse holds, at no position.
    Found GetItemAndPosByItemID(int id) const;
    ItemPtr GetItemByItemID(int id) const { return GetItemAndPosByItemID(id).Item; }
    bool IsHasItem(int id) const { return GetItemByItemID(id) != nullptr; }

    // None unless the first stack of that item holds enough.
    std::optional<PreDelItemCache<BagItem>> PreDeleteItem(int id, int count) const;
    bool RealDeleteItem(const std::optional<PreDelItemCache<BagItem>>& removal);

    // Merges split stacks and closes the gaps. False, with nothing changed, when no stack was split.
    bool CheckItemStacking();

private:
    Found FindStack(int id) const;
};

}  // namespace QZ::Game
