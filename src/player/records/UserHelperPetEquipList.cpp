/*
 * Keeps the supporters of both pets as companion ids plus pointers to the companions in the bag.
 * `SetHelper` and `BuildCacheDic` set the pointers, and `ReCalcAAttr` then sums up what they point
 * at, so the pointers have to be current before the totals are made.
 */
#include "player/records/UserHelperPetEquipList.h"

#include <algorithm>

#include "staticdata/skills/SkillInfoStaticInfo.h"

namespace QZ::Game {
namespace {

// A slot's position is also its tag.
constexpr std::array<std::uint8_t, 12> kPositions = {1, 11, 12, 13, 14, 15, 21, 31, 32, 33, 34, 35};

void SumUp(std::span<const UserHelperPetEquipPart> slots, ActorAttr& attr, std::vector<BuffAddDB>& buffs,
           std::vector<int>& skills) {
    attr.Clear();
    buffs.clear();
    skills.clear();
    for (const UserHelperPetEquipPart& slot : slots) {
        // A slot whose companion has not been looked up, or was not in the bag, adds nothing to
        // attributes and buffs.
        if (!slot.HItem) continue;
        slot.HItem->CalcAttrForPet(attr);
        slot.HItem->AddAffixBuffToList(buffs);
    }
    // Skills come from the first slot alone, position 1 or 21, and by its id, so they are listed
    // even without a pointer.
    slots.front().CalcSkill(skills);
}

}  // namespace

void UserHelperPetEquipPart::CalcSkill(std::vector<int>& list) const {
    for (const std::string& name : TabHelperSkillAnalyze::GetSkillSysList(HelperID))
        list.push_back(QZBase::StringEx::ToInt(name));
}

// The searches and `SetHelper` compare `Pos`, so it has to agree with the slot's index: index 6,
// for one, is position 21.
void UserHelperPetEquipList::CheckDB() {
    for (std::size_t i = 0; i < AllList.size(); ++i) AllList[i].Pos = kPositions[i];
}

// Gives the position, not the array index.
int UserHelperPetEquipList::FindHelperPos(int helperId) const {
    const auto slot = std::ranges::find(AllList, helperId, &Slot::HelperID);
    return slot == AllList.end() ? -1 : slot->Pos;
}

const UserHelperPetEquipPart* UserHelperPetEquipList::FindHelperByPos(int pos) const {
    const auto slot = std::ranges::find(AllList, pos, &Slot::Pos);
    return slot == AllList.end() ? nullptr : &*slot;
}

bool UserHelperPetEquipList::IsEmpty() const {
    return std::ranges::all_of(AllList, [](const Slot& slot) { return slot.HelperID == 0; });
}

// An unknown position changes nothing. The totals stay as they are until `ReCalcAAttr` runs.
void UserHelperPetEquipList::SetHelper(const UserHelperBag& bag, int wearPos, int helperId) {
    for (Slot& slot : AllList) {
        if (slot.Pos == wearPos) slot = {slot.Pos, helperId, bag.GetItemByHelperID(helperId)};
    }
}

int UserHelperPetEquipList::BuildCacheDic(const UserHelperBag& bag, int helperId) {
    for (Slot& slot : AllList) {
        // A companion missing from the bag leaves a null pointer here, which also removes an
        // outdated one.
        if (helperId == 0 || slot.HelperID == helperId) slot.HItem = bag.GetItemByHelperID(slot.HelperID);
    }
    return helperId == 0 ? -1 : FindHelperPos(helperId);
}

// A value other than 0, 1 or 2 does nothing.
void UserHelperPetEquipList::ReCalcAAttr(int posKind) {
    if (posKind == 0 || posKind == 1) SumUp(List1(), AAttr1, AffixBuffList1, SkillList1);
    if (posKind == 0 || posKind == 2) SumUp(List2(), AAttr2, AffixBuffList2, SkillList2);
}

// The ids stay, so `BuildCacheDic` can restore the pointers.
void UserHelperPetEquipList::ClearCache() {
    for (Slot& slot : AllList) slot.HItem.reset();
}

void UserHelperPetEquipList::ClearForSaveDB() {
    ClearCache();
    // The cast limits the assignment to the totals; assigning to the whole object would also wipe
    // the slots.
    static_cast<PetSupportTotals&>(*this) = {};
}

void UserHelperPetEquipList::Tags(QZBase::RecordTags& tag) {
    for (std::size_t i = 0; i < AllList.size(); ++i) tag(kPositions[i], AllList[i]);
}

}  // namespace QZ::Game
