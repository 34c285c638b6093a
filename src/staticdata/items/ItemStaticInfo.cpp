/*
 * Reads an item row, including its inset attributes and the scripts that say what it combines
 * into.
 */
#include "staticdata/items/ItemStaticInfo.h"

#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

ItemInnerScriptDB::ItemInnerScriptDB(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 3);
    DBKind = fields[0].Enum<ItemInnerScriptDBKind>();
    Sys = fields[1].Str();
    ID = QZBase::StringEx::ToInt(Sys);
    NeedCount = fields[2].Int();
}

ItemStaticInfo::ItemStaticInfo(int id) : ItemID(id) {
    const RowReader row(kTable, id);
    MaxCount = row.Int(TABItem::MaxCount);
    ItemKind = row.Int(TABItem::ItemKind);
    // Left unset for an empty cell, which is what makes ForAll visit nothing.
    if (const std::string inset = row.Str(TABItem::InsetAttr); !inset.empty()) InsetAttr.emplace(inset);
    DynamicSuitEffect = row.Str(TABItem::DynamicSuitEffect);
    // Cast from the number just read, so ItemKind must be set first.
    InnerKind = static_cast<ItemInnerKind>(ItemKind);
    ScriptDBList = row.Entries<ItemInnerScriptDB>(TABItem::Script);
}

}  // namespace QZ::Game
