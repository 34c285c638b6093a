/*
 * Parses the cells of single features, from alchemy costs to client packages. Each `Init` splits
 * one entry, and those with several fields return false before they change the record if the count
 * is wrong. The suit cell differs: its text does not say which table its parts belong to, so its
 * audit takes that from the watched column.
 */
#include "tables/codecs/FeatureCodecs.h"

#include "tables/values/GoodsVO.h"

namespace QZ::Game {

bool AlchemyCostVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(4)) return false;
    CostKind = fields[0].Enum(AlchemyBoxCostKind::Item);
    // The kind, read just before, decides how the key is looked up.
    SysName = GoodsKey(fields[1], CostKind);
    Count = fields[2].Int(1);
    CostProportion = fields[3].Int();
    return true;
}

void GSDBSuitPart::BuildCatch() {
    // Cleared first, as pieces are appended; otherwise a second parse would repeat the parts.
    PartList.clear();
    for (const CellText& part : CellText(CatchValue).Split('|')) PartList.push_back(part.Str());
}

void GSDBSuitPart::Audit(const CellText& text, const TabCell& watched) const {
    // Any value other than `HelperSuit` has the parts looked up as equipment.
    const bool ofHelpers = static_cast<SuitShowKind>(CellToInt(watched)) == SuitShowKind::HelperSuit;
    // The returned keys are dropped: the call is made for the faults and links it records in the
    // audit.
    for (const CellText& part : text.Split('|')) GoodsKey(part, ofHelpers ? DropKind::Helper : DropKind::Equip);
}

bool ConAttrScriptVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Enum<StarSoulType>(), fields[1].Enum<StarSoulType>(), fields[2].Enum<StarSoulType>()};
    return true;
}

bool ConstellationScriptVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(4)) return false;
    // No link: this is the stem of the rows' names, to which a reader appends a level.
    *this = {fields[0].Key({}), fields[1].Enum<StarSoulType>(), fields[2].Enum<StarSoulType>(),
             fields[3].Enum<StarSoulType>()};
    return true;
}

bool NextTripVO::Init(const CellText& text) {
    // The whole piece is the key, and an empty one is accepted too.
    NextTripSys = text.Key("SqlTabCountryTrip");
    return true;
}

bool GameResourceVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum<GameResourceType>(), fields[1].Str()};
    return true;
}

bool ClnVerPkgVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.Has(5)) return false;
    *this = {fields[0].Enum<PKGPlatform>(), fields[1].Enum<PKGKind>(), fields[2].Str(), fields[3].Int(),
             fields[4].Str()};
    return true;
}

}  // namespace QZ::Game
