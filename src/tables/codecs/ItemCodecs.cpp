/*
 * Turns the cells of affixes, presets, companion skills, collection places and item scripts into
 * records, and some of them back into text. Each Init splits its text, looks at the number of
 * fields and then assigns. A preset nests affixes, whose ',' lies inside the ':' of the preset, so
 * the outer split leaves each affix whole.
 */
#include "tables/codecs/ItemCodecs.h"

namespace QZ::Game {

bool AffixData::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Key("SqlTabEquipAffix"), fields[1].Float(1)};
    return true;
}

bool CustomizedData::Init(const CellText& text) {
    constexpr std::size_t kFirstAffix = 5;
    const auto fields = text.Split(':');
    if (!fields.Has(kFirstAffix, kFirstAffix + Affixes.size())) return false;
    Kind = fields[0].Enum<EquipCustomizedKind>();
    Quality = fields[1].Enum<ItemQuality>();
    Level = fields[2].Int();
    AppendLevel = fields[3].Int();
    GradeLevel = fields[4].Int();
    // All six slots are read, even where the cell ends sooner, so affixes from an earlier reading
    // do not stay behind.
    for (std::size_t slot = 0; slot < Affixes.size(); ++slot) {
        Affixes[slot] = ReadRecord<AffixData>(fields[kFirstAffix + slot]);
    }
    return true;
}

std::string CustomizedData::MakeStr() const {
    std::string text = JoinFields(':', Kind, Quality, Level, AppendLevel, GradeLevel);
    for (const AffixData& affix : Affixes) {
        // A gap is not kept: affixes in slots 0 and 2 are written side by side and come back in
        // slots 0 and 1.
        if (!affix.Affix.empty()) text += ':' + affix.MakeStr();
    }
    return text;
}

bool HelperSkillData::Init(const CellText& text) {
    *this = {};
    const auto fields = text.Split(':');
    SkillSys = fields[0].Key("SqlTabSkill");
    // The size test comes first so that a skill alone, which is a complete cell, is not held to
    // three fields.
    if (fields.size() > 1 && fields.Has(3)) {
        Atlas = fields[1].Str();
        SkillIcon = fields[2].Str();
    }
    return !text.Empty();
}

std::string HelperSkillData::MakeStr() const {
    // Atlas and icon are written only as a pair; if either is empty, the text is the skill alone.
    return Atlas.empty() || SkillIcon.empty() ? SkillSys : JoinFields(':', SkillSys, Atlas, SkillIcon);
}

bool HelperCollectionGroupVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    if (!fields.HasExactly(2)) return false;
    *this = {fields[0].Str(), fields[1].Int()};
    return true;
}

bool ItemScriptVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    // The editor does without the count, but the item reader would then ignore the entry.
    fields.Expect(3, 3);
    if (fields.size() < 2) return false;
    DBKind = fields[0].Enum<ItemInnerScriptDBKind>();
    // DBKind must be set by now, because it tells GoodsKey what sort of key this is.
    Sys = GoodsKey(fields[1], DBKind);
    Count = fields[2].Int();
    return true;
}

}  // namespace QZ::Game
