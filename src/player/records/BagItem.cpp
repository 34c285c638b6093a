/*
 * Takes units off a stack, and looks up its quality and the ids of the special items.
 */
#include "player/records/BagItem.h"

#include "foundation/util/StringEx.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

void BagItem::DeleteCount(int count) {
    Count -= count;
    // Resets the id too, which makes IsValid false. Taking 5 from 3 also ends here, not at -2.
    if (Count < 1) *this = {};
}

int BagItem::Quality() const { return TableDef::GetTableInt(TableDef::ITEM, ItemID, TABItem::Quality); }

int SpecialItem::GoldID() { return QZBase::StringEx::ToInt("特殊物品_金币"); }

int SpecialItem::DiamondID() { return QZBase::StringEx::ToInt("特殊物品_钻石"); }

int SpecialItem::ExpID() { return QZBase::StringEx::ToInt("特殊物品_经验"); }

}  // namespace QZ::Game
