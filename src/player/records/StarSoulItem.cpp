/*
 * Appends the buffs that a star soul's attribute set grants at its level, found by the table's
 * stem and the level, as in "stem_5"; a missing set leaves the list as it was.
 */
#include "player/records/StarSoulItem.h"

#include <fmt/format.h>

#include "player/records/AttrRules.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

void StarSoulItem::AddBuffToList(std::vector<BuffAddDB>& list) const {
    const std::string stem = TableDef::GetTableString(TableDef::StarSoul, StarSoulID, TABStarSoul::AttrSys);
    if (const auto& bonus = ConstellationAttrStaticInfo::Get(fmt::format("{}_{}", stem, Level)).ConstelltionAttrs)
        AttrRules::AddKnownBuffs(*bonus, list);
}

}  // namespace QZ::Game
