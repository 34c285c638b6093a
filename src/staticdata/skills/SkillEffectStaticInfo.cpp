/*
 * Parses a skill effect's row and picks one of its buffs by weight. The buff group is built once
 * in the constructor, and each RandomBuff call draws from it anew.
 */
#include "staticdata/skills/SkillEffectStaticInfo.h"

#include "staticdata/cache/RowReader.h"
#include "staticdata/cache/WeightedList.h"

namespace QZ::Game {

SkillEffectAddBuffGroup::SkillEffectAddBuffGroup(std::string_view text) {
    for (const CellText& entry : CellText(text).Split('|')) {
        const auto fields = entry.Split(':');
        // Weights are held to 1 or more, so "a:0|b:3" gives weights 1 and 3, and a total of 4.
        if (!fields[0].Empty()) List.push_back({fields[0].Str(), std::max(fields[1].Int(1), 1)});
    }
    TotalWeight = TotalWeightOf(List);
}

SkillEffectAddBuffGroup::Choice SkillEffectAddBuffGroup::RandomBuff() const {
    if (List.empty()) return {};
    if (List.size() == 1) return {List.front().BuffID, true};
    const VO* drawn = DrawByWeight(List);
    // If the draw yields nothing, the last entry stands in, so a filled list gives one of its
    // entries.
    return {(drawn ? *drawn : List.back()).BuffID, false};
}

SkillEffectStaticInfo::SkillEffectStaticInfo(int id) : EffectID(id) {
    const RowReader row(kTable, id);
    DmgKind = row.Enum<DamageKind>(TABSkillEff::Kind);
    Flag = row.Int(TABSkillEff::DmgAccept);
    Scripts = row.Names(TABSkillEff::Scripts, platform::EmptyPieces::Drop);
    mBuffMaker = SkillEffectAddBuffGroup(row.Str(TABSkillEff::Buffs));
}

}  // namespace QZ::Game
