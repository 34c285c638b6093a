/*
 * Manages the battle team by a fixed table that gives the profession for a team index; resetting,
 * cloning and serialising all follow it. `CalcAttr` rebuilds the attributes, buffs and skills from
 * the slots, and `AddAttrToActorAttr` passes on what it last left, so it has to run again after
 * the team changes.
 */
#include "player/records/UserHelperEquipList.h"

#include "player/records/AttrRules.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"

namespace QZ::Game {
namespace {

// By team index.
constexpr std::array<int, UserHelperEquipList::kSlots> kParts = {13, 14, 15, 16, 9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4};

}  // namespace

void HelperEquipPart::CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx) const {
    if (ItemData) ItemData->CalcAttr(attr, attrEx);
}

void HelperEquipPart::AddBuffToList(std::vector<BuffAddDB>& list) const {
    if (ItemData) ItemData->AddBuffToList(list);
}

// Appends to the list without clearing it, so the slots of a team can share one.
void HelperEquipPart::CalcSkill(std::vector<HelperAndSkill>& list) const {
    if (!HasData()) return;
    for (const std::string& name : TabHelperSkillAnalyze::GetSkillSysList(ItemData->HelperID)) {
        if (IfHasSkill(name)) list.push_back({ItemData->HelperID, QZBase::StringEx::ToInt(name)});
    }
}

// The row found is checked against the name, so a row with another key does not count. The empty
// name is refused first, as it would equal an empty key.
bool HelperEquipPart::IfHasSkill(std::string_view name) {
    return !name.empty() && SkillInfoStaticInfo::Get(name).SKey == name;
}

void UserHelperEquipList::Clear() {
    for (int pos = 0; pos < kSlots; ++pos) AllList[pos] = {kParts[pos], nullptr};
}

void UserHelperEquipList::CloneFrom(const UserHelperEquipList& other) {
    for (int pos = 0; pos < kSlots; ++pos) {
        // The detour through `QZBase::Value` yields a separate companion; assigning the pointer
        // would share the other team's.
        auto helper = QZBase::Value(other.AllList[pos].ItemData).Get<std::shared_ptr<HelperItem>>();
        AllList[pos] = {kParts[pos], std::move(helper)};
    }
}

// A companion who is no longer valid is not found, even if her id matches.
FoundAt<const HelperEquipPart*> UserHelperEquipList::GetHelperPosByID(int helperId) const {
    const int pos =
        FindPos([&](const HelperEquipPart& slot) { return slot.HasData() && slot.ItemData->HelperID == helperId; });
    return {pos, Item(pos)};
}

void UserHelperEquipList::CalcAttr(ActorAttrEx* attrEx) {
    // `attrEx` is not among the things cleared, so a caller who reuses it keeps its earlier
    // content.
    ActAttr.Clear();
    AllBuffList.clear();
    AllSkillList.clear();
    for (const HelperEquipPart& slot : AllList) {
        if (!slot.HasData()) continue;
        slot.CalcAttr(ActAttr, attrEx);
        slot.AddBuffToList(AllBuffList);
        slot.CalcSkill(AllSkillList);
    }
}

void UserHelperEquipList::AddAttrToActorAttr(ActorAttr& attr) const { AttrRules::AddSlots(attr, ActAttr); }

UserAttrSuitCalcCache UserHelperEquipList::CalcSuitActiveState() const {
    UserAttrSuitCalcCache cache;
    cache.InitCount(this, nullptr);
    return cache;
}

void UserHelperEquipList::Tags(QZBase::RecordTags& tag) {
    // The tag follows the profession, not the team index: index 0 is profession 13 and tag 113,
    // index 12 is profession 1 and tag 101.
    for (int pos = 0; pos < kSlots; ++pos) tag(100 + kParts[pos], AllList[pos]);
}

}  // namespace QZ::Game
