/*
 * Decodes a companion's row into plain fields and two lists, whose entries parse themselves from
 * the pieces of their cells. Affixes without a name are removed after parsing, both from the row's
 * own list and from each customized state.
 */
#include "staticdata/companions/HelperStaticInfo.h"

#include "staticdata/cache/RowReader.h"
#include "tables/codecs/ItemCodecs.h"

namespace QZ::Game {

namespace {

void DropUnnamed(std::vector<HelperStaticInfo::HAffix>& affixes) {
    std::erase_if(affixes, [](const auto& affix) { return affix.AffixSys.empty(); });
}

}  // namespace

HelperStaticInfo::HAffix::HAffix(std::string_view text) {
    const auto affix = ReadRecord<Game::AffixData>(text);
    AffixSys = affix.Affix;
    AffixData = affix.AffixRate;
}

HelperStaticInfo::HCustomized::HCustomized(std::string_view text) {
    constexpr std::size_t kFirstAffix = 5;
    constexpr std::size_t kMostAffixes = 6;
    // Fewer than five fields count as none, so a short text leaves every member at its default
    // instead of filling some.
    const auto fields = FieldsOf(text, ':', kFirstAffix);
    Kind = fields[0].Enum<HelperCustomizedKind>();
    Quality = fields[1].Enum<ItemQuality>();
    Level = fields[2].Int();
    AppendLevel = fields[3].Int();
    GradeLevel = fields[4].Int();
    // All six slots are tried whatever the text holds. Seven fields give two affixes, and
    // DropUnnamed then removes the slots that got no name.
    for (std::size_t slot = 0; slot < kMostAffixes; ++slot) AffixList.emplace_back(fields[kFirstAffix + slot].Str());
    DropUnnamed(AffixList);
}

HelperStaticInfo::HelperStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABHelper::SKey);
    Level = row.Int(TABHelper::Level);
    Part = row.Enum<HelperParts>(TABHelper::Parts);
    Quality = row.Enum<ItemQuality>(TABHelper::Quality);
    AppendLevel = row.Int(TABHelper::AppendLv);
    GradeLevel = row.Int(TABHelper::GradLevel);
    Suit = row.Str(TABHelper::Suit);
    Price = row.Int(TABHelper::Price);
    BaseAttrSys = row.Str(TABHelper::BaseAttr);
    BuffSys = row.Str(TABHelper::Buff);
    DefAffixList = row.Entries<HAffix>(TABHelper::Affix);
    DropUnnamed(DefAffixList);
    // Empty pieces between two "|" stay as default entries, so an index here matches the piece's
    // place in the cell.
    CustomizedAffixList = row.Entries<HCustomized>(TABHelper::Customized);
}

}  // namespace QZ::Game
