// The heroine's active skills, and the blessings of the three lanes: which are unlocked and which are placed.
#include <set>

#include "protocol/Heroes.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kActiveSlots = 3;
constexpr int kLanes = 3;
constexpr int kUnlockedAlready = 10011;

// A skill of the table, for the class, and open at the role's level.
const SkillInfoStaticInfo* OpenSkill(const Player& player, const PlayerRecord& record, int skillId) {
    if (!Tables().HasTab(TableDef::SKILL, skillId)) return nullptr;
    const SkillInfoStaticInfo& skill = SkillInfoStaticInfo::Get(skillId);
    const bool forClass = skill.Work == 0 || skill.Work == player.Work();
    return forClass && skill.SkillLevel <= record.Level ? &skill : nullptr;
}

bool AllDifferent(const std::vector<int>& ids) {
    std::set<int> seen;
    return std::ranges::all_of(ids, [&](int id) { return id == 0 || seen.insert(id).second; });
}

// The one call that saves the active skills. Its reply gives the list as saved.
Message OnTestSetSkills(const Calls::OnTestSetSkills& request, Player& player) {
    const std::vector<int>& skills = request.Skills;
    Require(skills.size() <= kActiveSlots && AllDifferent(skills), Errors::kData);
    for (const int id : skills) {
        const SkillInfoStaticInfo* skill = OpenSkill(player, *player, id);
        Require(skill && skill->SKey.find("角色技能") != std::string::npos && skill->STarget != SKILLTarget::被动技能,
                Errors::kData);
    }
    player->Skills = skills;
    return Ok(Calls::OnTestSetSkills::Reply{.Data = player->Skills});
}

Message UnLockTempleSkill(const Calls::UnLockTempleSkill& request, Player& player) {
    const int id = request.SkillID;
    const SkillInfoStaticInfo* skill = OpenSkill(player, *player, id);
    Require(skill && skill->STarget == SKILLTarget::三路塔技能, Errors::kData);
    Require(std::ranges::find(player->OpenTempleSkills, id) == player->OpenTempleSkills.end(), kUnlockedAlready);
    Pay(*player, skill->UnLockCostCurrency, skill->UnLockCostCount);
    player->OpenTempleSkills.push_back(id);
    return Ok(Calls::UnLockTempleSkill::Reply{.UnLockTSkills = player->OpenTempleSkills});
}

// A slot for each lane; 0 leaves it empty.
Message SetTempleSkills(const Calls::SetTempleSkills& request, Player& player) {
    const std::vector<int>& lanes = request.TSkills;
    Require(lanes.size() <= kLanes && AllDifferent(lanes), Errors::kData);
    for (const int id : lanes)
        Require(id == 0 || std::ranges::find(player->OpenTempleSkills, id) != player->OpenTempleSkills.end(),
                Errors::kData);
    player->TempleSkills = lanes;
    return Ok(Calls::SetTempleSkills::Reply{.TSkills = player->TempleSkills});
}

const Feature kSkills([](LocalServer& server) {
    OnPlayerCell<Calls::OnTestSetSkills>(server, OnTestSetSkills);
    OnPlayerCell<Calls::UnLockTempleSkill>(server, UnLockTempleSkill);
    OnPlayerCell<Calls::SetTempleSkills>(server, SetTempleSkills);
});

}  // namespace
}  // namespace QZ::Server
