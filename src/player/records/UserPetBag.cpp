/*
 * Answers lookups over the two fighting pets and the bag's slots, and caches the attributes of
 * each fighting pet.
 */
#include "player/records/UserPetBag.h"

namespace QZ::Game {
namespace {

std::optional<ActorAttr> CachedAttr(const PetItem* pet, std::optional<ActorAttr>& cache, const ActorAttr& supporters,
                                    bool forceRebuild) {
    if (!pet) return std::nullopt;
    // `emplace` starts from fresh attributes. A filled cache is returned as it is, whatever
    // `supporters` now holds, so after a change of pet or supporters the caller must force a
    // rebuild.
    if (forceRebuild || !cache) pet->CalcAttr(cache.emplace(), supporters);
    return cache;
}

}  // namespace

UserPetBag::ItemPtr UserPetBag::GetByPos(int pos) const {
    // The fighting pets are kept outside the slots, so their positions are answered before the
    // base class is asked.
    if (pos == kFightPos1) return CurPet1;
    if (pos == kFightPos2) return CurPet2;
    return ComUserBag::GetByPos(pos);
}

bool UserPetBag::IsHasPet(int petId) const {
    return (CurPet1 && CurPet1->PetID == petId) || (CurPet2 && CurPet2->PetID == petId) || GetItemByPetID(petId);
}

UserPetBag::Found UserPetBag::GetItemAndPosByItemID(int petId) const {
    return FindValid([petId](const PetItem& pet) { return pet.PetID == petId; });
}

std::optional<ActorAttr> UserPetBag::TryMakeActorAttr1(const ActorAttr& supporters, bool forceRebuild) {
    return CachedAttr(CurPet1.get(), CachePetAAttr1, supporters, forceRebuild);
}

std::optional<ActorAttr> UserPetBag::TryMakeActorAttr2(const ActorAttr& supporters, bool forceRebuild) {
    return CachedAttr(CurPet2.get(), CachePetAAttr2, supporters, forceRebuild);
}

}  // namespace QZ::Game
