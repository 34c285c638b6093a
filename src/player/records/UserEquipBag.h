// The bag of the equipment that is not worn.
#pragma once

#include "player/records/ComUserBag.h"
#include "player/records/EquipItem.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

class UserEquipBag : public ComUserBag<EquipItem> {
public:
    static constexpr int MonthCardAddCount1 = TableDef::EquipBagMonthCardCount1;
    static constexpr int MonthCardAddCount3 = TableDef::EquipBagMonthCardCount3;

    int MonthCardAddCount() const;
    int MaxCapacity() const { return NormalCount + MonthCardAddCount(); }
    bool IsBagFull() const;
    // By the last count, so also before there was one.
    bool CanDropNewEquip() const { return HasEquipCount < MaxCapacity(); }
    // Counts the pieces of a bag that has just arrived.
    void ConvertDataToT() { HasEquipCount = HeldCount(); }

    bool AddItemToBag(ItemPtr item) { return AddToFreeSlot(std::move(item), MaxCapacity()); }
    // Even beyond the capacity.
    bool AddItemToBagForce(ItemPtr item) { return AddToFreeSlot(std::move(item)); }

    Found GetItemAndPosByEquipID(int id, bool requiredNoLockFlag) const;
    ItemPtr GetItemByEquipID(int id) const { return GetItemAndPosByEquipID(id, false).Item; }
    bool IsHasEquip(int id) const { return GetItemByEquipID(id) != nullptr; }
    // Every piece, valid or not.
    void GetEquipItemByCondition(const Action& action) const;

    // Both forget the month card.
    void Clear();
    void CloneFrom(const ComUserBag& bag);

    void Tags(QZBase::RecordTags& tag) {
        ComUserBag::Tags(tag);
        tag(101, NormalCount);
        tag(102, MaxMonthCard);
    }

    int NormalCount = TableDef::EquipBagNormalCount;
    int MaxMonthCard = 0;  // the highest `MonthCardKind` that the player holds
    int HasEquipCount = -1;
};

}  // namespace QZ::Game
