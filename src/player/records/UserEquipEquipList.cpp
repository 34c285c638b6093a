/*
 * Fills, searches and sums the worn slots. One table ties a slot's position in the array to its
 * part and its record tag, and both the reset and the serialisation go by it. The sums are a
 * snapshot: after a change of pieces or of `CurUseEquip`, `CalcAttr` has to run before
 * `AddAttrToActorAttr` or `Percent` reads them.
 */
#include "player/records/UserEquipEquipList.h"

#include "player/records/AttrRules.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

using enum EquipParts;

// A part alone does not identify a slot: positions 1 and 8 are both 耳环 and differ in their tags,
// 113 and 114.
struct SlotLayout {
    int Tag;
    EquipParts Part;
};

// By position.
constexpr std::array<SlotLayout, UserEquipEquipList::kSlots> kLayout = {{
    {102, 头盔},
    {113, 耳环},
    {103, 护肩},
    {115, 武器},
    {106, 护臂},
    {107, 手套},  //
    {111, 戒指},
    {109, 背饰},
    {114, 耳环},
    {104, 腰带},
    {101, 衣服},
    {105, 护腿},  //
    {108, 鞋子},
    {112, 戒指},
    {122, 金佩},
    {110, 项链},
    {123, 金佩},
    {116, 时装},
}};

// Counts occurrences, so an id given twice counts twice. Id 0 is skipped even if a listed name
// converts to 0, and a missing parameter gives 0.
int CountListed(std::span<const int> equipIds, std::string_view parameter) {
    const auto names = Tables().GetParameter<std::vector<std::string>>(parameter);
    if (!names) return 0;
    return static_cast<int>(std::ranges::count_if(equipIds, [&](int id) {
        return id != 0 && std::ranges::find(*names, id, QZBase::StringEx::ToInt) != names->end();
    }));
}

}  // namespace

void UserEquipEquipList::Clear() {
    AllList = {};
    // The reset above wiped the parts as well, so they are written again from the table.
    for (int pos = 0; pos < kSlots; ++pos) AllList[pos].Part = static_cast<int>(kLayout[pos].Part);
}

// Compares addresses, so a copy of a slot is not found even when its content is equal.
int UserEquipEquipList::GetPosByEEP(const EquipEquipPart* slot) const {
    return FindPos([slot](const EquipEquipPart& own) { return &own == slot; });
}

// Goes by the id alone and does not ask whether the piece is valid; the first matching position
// wins.
FoundAt<const EquipEquipPart*> UserEquipEquipList::GetEquipPartByID(int equipId) const {
    const auto isIt = [equipId](const std::shared_ptr<EquipItem>& piece) { return piece && piece->EquipID == equipId; };
    const int pos = FindPos([&](const EquipEquipPart& slot) { return isIt(slot.ItemData1) || isIt(slot.ItemData2); });
    return {pos, Item(pos)};
}

std::vector<std::shared_ptr<EquipItem>> UserEquipEquipList::WornPieces() const {
    std::vector<std::shared_ptr<EquipItem>> pieces;
    for (const EquipEquipPart& slot : AllList) {
        // `GetSuitSubCount` dereferences the pieces without a check and relies on this test.
        if (slot.HasData(CurUseEquip)) pieces.push_back(slot.GetCurEquipItemData(CurUseEquip));
    }
    return pieces;
}

// Clears its own sums first, so that repeated calls do not add up. `attrEx` belongs to the caller
// and is not cleared here.
void UserEquipEquipList::CalcAttr(ActorAttrEx* attrEx) {
    ActAttr.Clear();
    PercentActAttr.Clear();
    AllBuffList.clear();
    for (const EquipEquipPart& slot : AllList) {
        if (!slot.HasData(CurUseEquip)) continue;
        slot.CalcAttr(CurUseEquip, ActAttr, PercentActAttr, attrEx);
        slot.AddBuffToList(CurUseEquip, AllBuffList);
    }
}

void UserEquipEquipList::AddAttrToActorAttr(ActorAttr& attr) const { AttrRules::AddSlots(attr, ActAttr); }

SuitSubCount UserEquipEquipList::GetSuitSubCount() const {
    std::vector<int> equipIds;
    for (const auto& piece : WornPieces()) equipIds.push_back(piece->EquipID);
    return CalcSuitSubCountOfEquipList(equipIds);
}

// Takes bare ids, so equipment that is not worn can be counted too. An id on both lists counts in
// both numbers.
SuitSubCount UserEquipEquipList::CalcSuitSubCountOfEquipList(std::span<const int> equipIds) {
    return {CountListed(equipIds, "套装数量减少_套装减一_装备"), CountListed(equipIds, "套装数量减少_套装减一_援助")};
}

void UserEquipEquipList::Tags(QZBase::RecordTags& tag) {
    tag(0, CurUseEquip);
    // The tags come from the table, not from the position: position 0 is filed under 102. A
    // changed tag would no longer find its slot in records already written.
    for (int pos = 0; pos < kSlots; ++pos) tag(kLayout[pos].Tag, AllList[pos]);
}

}  // namespace QZ::Game
