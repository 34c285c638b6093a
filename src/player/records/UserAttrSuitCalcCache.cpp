/*
 * Counts the members of each suit among the team's companions and the worn equipment. `AddHelper`
 * and `AddEquip` find a member's suit name, and both end in `AddMember`, which keeps one entry for
 * each name. `UserAttrSuitCalc` later reads that list and the lent counts.
 */
#include "player/records/UserAttrSuitCalcCache.h"

#include "player/records/UserEquipEquipList.h"
#include "player/records/UserHelperEquipList.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

// Adds to the counts already there, so a recount needs `Clear` first. That also zeroes the lent
// counts, which must then be set again.
void UserAttrSuitCalcCache::InitCount(const UserHelperEquipList* team, const UserEquipEquipList* worn) {
    if (team) {
        for (const HelperEquipPart& slot : team->AllList) {
            if (slot.HasData()) AddHelper(*slot.ItemData);
        }
    }
    if (worn) {
        for (const auto& piece : worn->WornPieces()) AddEquip(*piece);
    }
}

void UserAttrSuitCalcCache::AddHelper(const HelperItem& helper) {
    AddMember(HelperStaticInfo::Get(helper.HelperID).Suit, SuitShowKind::HelperSuit, false);
}

void UserAttrSuitCalcCache::AddEquip(const EquipItem& piece) {
    if (!piece.IsValid()) return;
    const auto cell = [&](TabColumn column) {
        return TableDef::GetTableString(TableDef::EQUIP, piece.EquipID, column);
    };
    if (TableDef::GetTableIntAsBool(TableDef::EQUIP, piece.EquipID, TABEquip::IsDynamicSuit)) {
        AddOrUpdateEquipSuitDataToSuitCache(true, cell(TABEquip::DynamicSuitName));
    } else {
        // A suit named on the piece itself goes before the one in the equipment table.
        AddOrUpdateEquipSuitDataToSuitCache(false, piece.Suit.empty() ? cell(TABEquip::Suit) : piece.Suit);
    }
}

void UserAttrSuitCalcCache::AddOrUpdateEquipSuitDataToSuitCache(bool dynSuit, std::string_view suitName) {
    AddMember(suitName, SuitShowKind::EquipSuit, dynSuit);
}

void UserAttrSuitCalcCache::AddMember(std::string_view suitName, SuitShowKind kind, bool dynSuit) {
    if (suitName.empty()) return;
    // Only the name is compared. A later member of another kind raises the same count, and the
    // entry keeps its first kind and dynamic flag.
    const auto entry = std::ranges::find(mSuitList, suitName, &CurActiveSuitCacheData::SuitSysStringOrName);
    if (entry != mSuitList.end()) {
        ++entry->ActiveCount;
    } else {
        mSuitList.push_back({std::string(suitName), 1, kind, dynSuit});
    }
}

int UserAttrSuitCalcCache::GetSuitActiveCount(int suitId) const {
    for (const CurActiveSuitCacheData& entry : mSuitList) {
        // Entries hold names, so each is converted to a number before it is compared with the ID.
        if (QZBase::StringEx::ToInt(entry.SuitSysStringOrName) == suitId) return entry.ActiveCount;
    }
    return 0;
}

bool UserAttrSuitCalcCache::IsSuitFull(int suitId) const {
    const int active = GetSuitActiveCount(suitId);
    // For a suit of six, five members and a lent one are full. A single member is not helped by a
    // lent one, as in `UserAttrSuitCalc::AddBuildData`.
    return active >= 2 && active + mHelperSuitSubCount >= SuitStaticInfo::Get(suitId).GetMaxSuitCount();
}

}  // namespace QZ::Game
