/*
 * Turns a skill row's effect text into the path of its cut-in prefab.
 */
#include "battle/records/UseSkillViewParam.h"

#include "tables/store/TableDef.h"

namespace QZ::Game {

std::optional<UseSkillViewParam> UseSkillViewParam::TryGetParam(std::string_view actorKey, int skillId) {
    UseSkillViewParam param{.ActorKey = std::string(actorKey), .SkillID = skillId};
    if (!param.OnInit(TableDef::GetTableString(TableDef::SKILL, skillId, TABSkill::UseEffect))) return std::nullopt;
    return param;
}

bool UseSkillViewParam::OnInit(std::string_view text) {
    // Without a colon, find returns npos and the whole text is the name; "abc:1" gives "abc".
    const std::string_view name = text.substr(0, text.find(':'));
    if (name.empty()) return false;
    PrefabPath = "prefibs/sceneeff/" + std::string(name);
    return true;
}

}  // namespace QZ::Game
