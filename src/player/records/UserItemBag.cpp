/*
 * Adds, finds, removes and merges item stacks. Removal takes two steps: `PreDeleteItem` checks and
 * notes stack and position, and `RealDeleteItem` carries it out, so the bag must not be rearranged
 * in between.
 */
#include "player/records/UserItemBag.h"

#include <algorithm>

namespace QZ::Game {

UserItemBag::Found UserItemBag::FindStack(int id) const {
    return FindValid([id](const BagItem& stack) { return stack.ItemID == id; });
}

bool UserItemBag::AddItemToBag(ItemPtr item) {
    // A stack already in the bag is refused, since it would otherwise be added to its own count.
    if (!IsValid(item) || item->Count < 1 || Holds(item)) return false;
    const Found stack = FindStack(item->ItemID);
    if (!stack) return AddToFreeSlot(std::move(item));
    stack.Item->Count += item->Count;
    return true;
}

UserItemBag::Found UserItemBag::GetItemAndPosByItemID(int id) const {
    const bool isGold = id == SpecialItem::GoldID();
    if (!isGold && id != SpecialItem::DiamondID()) return FindStack(id);
    const Purse purse = CurrentPurse ? CurrentPurse() : Purse();
    // The stack is made for this call, so changing it does not touch the purse. It exists even
    // when the amount is 0, so `IsHasItem` is true for both currencies.
    return {.Item = std::make_shared<BagItem>(id, isGold ? purse.Gold : purse.Diamond)};
}

std::optional<PreDelItemCache<BagItem>> UserItemBag::PreDeleteItem(int id, int count) const {
    const Found stack = FindStack(id);
    // Stacks are not added together: with two split stacks of 3, a request for 5 gives none until
    // `CheckItemStacking` has merged them.
    if (!stack || stack.Item->Count < count) return std::nullopt;
    return PreDelItemCache<BagItem>{stack.Item, stack.Pos, count};
}

bool UserItemBag::RealDeleteItem(const std::optional<PreDelItemCache<BagItem>>& removal) {
    if (!removal || !removal->BItem) return false;
    removal->DelCount();
    // The slot is emptied once the remainder is no longer valid.
    SetByPos(removal->BagPos, removal->BItem->IsValid() ? removal->BItem : nullptr);
    return true;
}

bool UserItemBag::CheckItemStacking() {
    std::vector<ItemPtr> kept;
    bool merged = false;
    ForAllValid([&](int, const ItemPtr& stack) {
        const auto first = std::ranges::find(kept, stack->ItemID, &BagItem::ItemID);
        if (first == kept.end()) return kept.push_back(stack);
        (*first)->Count += stack->Count;
        merged = true;
    });
    if (merged) Refill(kept);
    return merged;
}

}  // namespace QZ::Game
