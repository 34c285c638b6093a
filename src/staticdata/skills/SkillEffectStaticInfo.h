// A row of the skill-effect table, and its choice among buffs.
#pragma once

#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct SkillEffectAddBuffGroup {
    struct VO {
        // A system name, or "null" for no buff.
        std::string BuffID;
        int Weight;
    };
    struct Choice {
        // Empty when there is nothing to choose from.
        std::string BuffID;
        // It was the only one, and nothing was drawn.
        bool Inevitable = false;
    };

    // buff[:weight]|...
    explicit SkillEffectAddBuffGroup(std::string_view text = "");
    Choice RandomBuff() const;

    std::vector<VO> List;
    int TotalWeight = 0;
};

struct SkillEffectStaticInfo : StaticInfo<SkillEffectStaticInfo> {
    static constexpr std::string_view kTable = TableDef::SKILLEFF;
    explicit SkillEffectStaticInfo(int id);

    SkillEffectAddBuffGroup::Choice RandomBuff() const { return mBuffMaker.RandomBuff(); }

    int EffectID;
    DamageKind DmgKind;
    // `DamageAccept` flags.
    int Flag;
    std::vector<std::string> Scripts;
    SkillEffectAddBuffGroup mBuffMaker;
};

}  // namespace QZ::Game
