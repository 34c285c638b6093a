// What the companion skills' cut-in screen is opened with: which fighter used which skill, and the full-screen effect
// that the skill's row names.
//
//     if (auto param = UseSkillViewParam::TryGetParam(actorKey, skillId)) views.Open(..., NotCloseOher(*param));
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QZ::Game {

struct UseSkillViewParam {
    std::string ActorKey;
    int SkillID = 0;
    std::string PrefabPath;

    // None when the skill's row has no cut-in effect, or names no template.
    static std::optional<UseSkillViewParam> TryGetParam(std::string_view actorKey, int skillId);
    // Takes an effect text "template:...": false when the template name is empty.
    bool OnInit(std::string_view text);
};

}  // namespace QZ::Game
