/*
 * Works out what one equipment slot adds for a chosen set, in attributes and buffs. The gems are
 * shared by both sets, so their attributes count even where the set has no piece. They also
 * decide, through the glyph count, a flag that goes into the piece's own calculation.
 */
#include "player/records/EquipEquipPart.h"

#include <algorithm>

#include "player/records/AttrRules.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

bool EquipEquipPart::HasData(int equipIndex) const {
    const auto piece = GetCurEquipItemData(equipIndex);
    return piece && piece->IsValid();
}

bool EquipEquipPart::JudgeIsCanActiveMingWen() const {
    constexpr int kUsuallyNeeded = 3;
    // A setting below 1 counts as 3, so a slot without glyphs cannot meet the condition.
    const int needed = Tables().GetParameter<int>("装备_天命_激活所需命纹数量");
    const auto isGlyph = [](int gem) { return ItemStaticInfo::Get(gem).InnerKind == ItemInnerKind::命纹; };
    return std::ranges::count_if(Baoshi, isGlyph) >= (needed < 1 ? kUsuallyNeeded : needed);
}

void EquipEquipPart::CalcAttr(int equipIndex, ActorAttr& attr, ActorAttrFloat& percent, ActorAttrEx* attrEx) const {
    // The piece is not given `percent`; only the gems below can add to it.
    if (const auto piece = GetCurEquipItemData(equipIndex)) piece->CalcAttr(attr, attrEx, JudgeIsCanActiveMingWen());
    for (const int gem : Baoshi) {
        ItemStaticInfo::Get(gem).ForAll([&](DefPercent flag, int kind, int value) {
            AttrRules::AddEntry({flag, kind, value}, attr, percent, attrEx);
        });
    }
}

void EquipEquipPart::AddBuffToList(int equipIndex, std::vector<BuffAddDB>& list) const {
    if (const auto piece = GetCurEquipItemData(equipIndex)) piece->AddBuffToList(list);
}

void EquipEquipPart::Tags(QZBase::RecordTags& tag) {
    tag(0, Part);
    tag(1, ItemData);
    tag(2, ItemData1);
    tag(3, ItemData2);
    // Gems take tags 21 to 26 by slot, so reordering the slots would change what a stored tag
    // means.
    for (int slot = 0; slot < kGemSlots; ++slot) tag(21 + slot, Baoshi[slot]);
    tag(101, IsLock);
}

}  // namespace QZ::Game
