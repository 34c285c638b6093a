// The bag of battle pets, with the two that fight.
#pragma once

#include <optional>

#include "player/records/ComUserBag.h"
#include "player/records/PetItem.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

class UserPetBag : public ComUserBag<PetItem> {
public:
    // The bag positions of `CurPet1` and `CurPet2`.
    static constexpr int kFightPos1 = -1001;
    static constexpr int kFightPos2 = -1002;

    int MaxCapacity() const { return NormalCount; }
    // By the last count, so also before there was one.
    bool CanDropNewPet() const { return HasPetCount < NormalCount; }
    // Counts the pets of a bag that has just arrived.
    void ConvertDataToT() { HasPetCount = HeldCount(); }

    // Even beyond the capacity, which only stops drops.
    bool AddItemToBag(ItemPtr item) { return AddToFreeSlot(std::move(item)); }
    // Pets are never spent as materials.
    bool TryRemoveItem(int /*id*/, int /*count*/) const { return false; }

    // Also the two that fight.
    ItemPtr GetByPos(int pos) const;
    bool IsHasPet(int petId) const;
    // Only the slots.
    Found GetItemAndPosByItemID(int petId) const;
    ItemPtr GetItemByPetID(int petId) const { return GetItemAndPosByItemID(petId).Item; }

    // The attributes of a fighting pet, worked out once unless forced. None when there is no such pet.
    std::optional<ActorAttr> TryMakeActorAttr1(const ActorAttr& supporters, bool forceRebuild);
    std::optional<ActorAttr> TryMakeActorAttr2(const ActorAttr& supporters, bool forceRebuild);

    void Tags(QZBase::RecordTags& tag) {
        ComUserBag::Tags(tag);
        tag(101, CurPet1);
        tag(102, CurPet2);
        tag(201, NormalCount);
    }

    ItemPtr CurPet1;
    ItemPtr CurPet2;
    int NormalCount = TableDef::PetBagNormalCount;
    int HasPetCount = -1;
    std::optional<ActorAttr> CachePetAAttr1;
    std::optional<ActorAttr> CachePetAAttr2;
};

}  // namespace QZ::Game
