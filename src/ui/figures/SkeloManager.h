// What the tables do not say about skeletons: which companions have one, the motion of each skill action, and what
// each class wears at first. A suit is a row of the table "equipadvanced".
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "foundation/managers/BaseManager.h"
#include "platform/base/Signal.h"
#include "tables/declarations/Enums.h"

namespace platform {
class Skeleton;
}

namespace QZ::Game {

class SkeloManager : public BaseManager {
public:
    static constexpr int kNoSkelo = -1;

    // The height at which a legacy skeleton is placed, or `kNoSkelo`. A new-style one is placed at zero.
    static int HelperIsHaveSkelo(std::string_view helperIconId);
    static bool IsNewHelperSkelo(int id);

    void InitHelperSkillList();
    bool IsHelperSkill(int id) const { return helperSkillList.contains(id); }
    // "dz-ck05" is played as "Skill_05". Empty for any name that is no skill action of a class.
    static std::string GetSkillActionName(std::string_view oldName);

    // A number that is no class gets the warrior's suits, but has no default of its own.
    static int GetDefaultWeapon(UserWork work);
    static int GetDefaultCloth(UserWork work);
    static bool IsDefaultWeapon(UserWork work, int weapon);
    static bool IsDefaultCloth(UserWork work, int cloth);
    // The last suit, weapon or cloth, whose equipment has that key; or 0.
    static int GetWeaponIdByEquipId(std::string_view eId);

    // `action` is not called for a loop.
    static void PlayAnimation(const Ref<Skeleton>& sg, const std::string& animationName, bool isLoop,
                              Handler<const std::string&> action = {});
    static void ClearAnimationState(const Ref<Skeleton>& sg);

private:
    std::set<int> helperSkillList;
};

}  // namespace QZ::Game
