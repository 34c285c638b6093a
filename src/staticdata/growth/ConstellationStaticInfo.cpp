/*
 * Turns rows of the two constellation tables into objects, and bonuses into text for display.
 * Constructors split the cells into typed entries, while names stay as stored and go through
 * `TabLan` at each call. The kind and value columns are built from the same attribute list, so
 * their lines pair up.
 */
#include "staticdata/growth/ConstellationStaticInfo.h"

#include <ranges>

#include <fmt/ranges.h>

#include "staticdata/cache/RowReader.h"
#include "tables/store/TabLan.h"
#include "tables/values/ALLAttrDef.h"

namespace QZ::Game {

namespace {

// `show` is a plain function pointer, so a lambda passed here must capture nothing. There is no
// break after the last line, and no attributes give an empty text.
std::string LinePerAttr(const std::vector<AttrData>& attrs, std::string (*show)(const AttrData&)) {
    return fmt::to_string(fmt::join(attrs | std::views::transform(show), "\r\n"));
}

}  // namespace

StarFortuneVO::StarFortuneVO(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 4);
    SkeyPart = fields[0].Str();
    Type1 = fields[1].Enum<StarSoulType>();
    Type2 = fields[2].Enum<StarSoulType>();
    Type3 = fields[3].Enum<StarSoulType>();
}

ConstellationStaticInfo::ConstellationStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABConstellation::SKey);
    mShowName = row.Str(TABConstellation::ShowName);
    Des = row.Str(TABConstellation::Des);
    Icon = row.Str(TABConstellation::Icon);
    Weight = row.Int(TABConstellation::Weight);
    ConAttrSys = row.Str(TABConstellation::ConAttrSys);
    UniAttrSys = row.Str(TABConstellation::UniAttrSys);
    StarFortuneList = row.Entries<StarFortuneVO>(TABConstellation::StarAttrSys);
    // Callers may rely on a first entry, but must not take its presence as proof that the row
    // lists any star souls.
    if (StarFortuneList.empty()) StarFortuneList.emplace_back();
}

// Translated at each call, so the text follows a change of language without reloading the row.
std::string ConstellationStaticInfo::ShowName() const { return TabLan::Str(mShowName); }

// Unlike `StarFortuneVO`, the text has no stem, so the types start at field 0.
ActiveCondition::ActiveCondition(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 3);
    Type1 = fields[0].Enum<StarSoulType>();
    Type2 = fields[1].Enum<StarSoulType>();
    Type3 = fields[2].Enum<StarSoulType>();
}

std::string ConstelltionAttrDB::GetAttrShow(std::string_view separator,
                                            const std::function<void(int)>& onAttrCount) const {
    // Called before the text is built: with three attributes and two buffs it gets 3. An empty
    // function is skipped.
    if (onAttrCount) onAttrCount(static_cast<int>(AttrList.size()));
    return Describe(separator);
}

std::string ConstelltionAttrDB::GetAttrKindShow() const {
    return LinePerAttr(AttrList, [](const AttrData& attr) { return ALLAttrDef::AttrKindShow(attr.AttrKind); });
}

std::string ConstelltionAttrDB::GetAttrValueShow() const {
    return LinePerAttr(AttrList, [](const AttrData& attr) {
        return ALLAttrDef::AttrValueShow(attr.Percent, attr.AttrKind, attr.AttrValue);
    });
}

ConstellationAttrStaticInfo::ConstellationAttrStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABConstellationAttr::SKey);
    mShowName = row.Str(TABConstellationAttr::ShowName);
    mDes = row.Str(TABConstellationAttr::Des);
    Icon = row.Str(TABConstellationAttr::Icon);
    ActiveConList = row.Entries<ActiveCondition>(TABConstellationAttr::Condition);
    // The bonus is built aside and moved in only if it has data, so callers must test the optional
    // before using it.
    if (ConstelltionAttrDB bonus(row.Str(TABConstellationAttr::Attrs)); bonus.HasData()) {
        ConstelltionAttrs = std::move(bonus);
    }
}

std::string ConstellationAttrStaticInfo::ShowName() const { return TabLan::Str(mShowName); }

std::string ConstellationAttrStaticInfo::Des() const { return TabLan::Str(mDes); }

}  // namespace QZ::Game
