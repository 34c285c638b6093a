#include "battle/records/DungeonSetupRecords.h"

namespace QZ::Game {

std::vector<GameDungeonActorSkill> GameDungeonActorInfo::GetAllSkill() const {
    std::vector<GameDungeonActorSkill> skills;
    if (!SkillList) return skills;
    const int count = SkillList->Get<int>(kSkillCountKey);
    // By the keys present, in ascending order, so that a huge count costs nothing.
    for (const int key : SkillList->GetAllKey()) {
        if (key < 0 || key >= count) continue;
        if (auto skill = SkillList->Get<GameDungeonActorSkill>(key)) skills.push_back(std::move(*skill));
    }
    return skills;
}

}  // namespace QZ::Game
