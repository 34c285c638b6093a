// A row of the item table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "staticdata/attributes/ComStrAttr.h"
#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// kind:key:count: what so many of an item combine into
struct ItemInnerScriptDB {
    explicit ItemInnerScriptDB(std::string_view text);

    ItemInnerScriptDBKind DBKind;
    std::string Sys;
    int ID;
    int NeedCount;
};

struct ItemStaticInfo : StaticInfo<ItemStaticInfo> {
    static constexpr std::string_view kTable = TableDef::ITEM;
    explicit ItemStaticInfo(int id);

    // The inset attributes.
    void ForAll(const ComStrAttr::Action& action) const {
        if (InsetAttr) InsetAttr->ForAll(action);
    }

    int ItemID;
    int MaxCount;  // of a stack
    int ItemKind;  // a `DEFItemTabKind`
    std::optional<ComStrAttr> InsetAttr;
    std::string DynamicSuitEffect;  // a row of that table
    ItemInnerKind InnerKind;        // the same as `ItemKind`
    std::vector<ItemInnerScriptDB> ScriptDBList;
};

}  // namespace QZ::Game
