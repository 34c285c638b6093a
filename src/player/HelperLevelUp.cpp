/*
 * Decides from the tables and the player's record whether a companion can be levelled, and changes
 * neither. AnyCanLevelUp checks the opening level, then puts the companions in the bag and those
 * worn through CanLevelUp, which looks at the cost only once the level ceiling is passed.
 * CanLevelUp by itself does not check the opening level.
 */
#include "player/HelperLevelUp.h"

#include <algorithm>

#include "player/MyUserData.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game::HelperLevelUp {
std::string CostGroupKey(int level) { return HelperGrowthCosts::CostGroupKey(level); }

bool JudgeIsHaveCostMaterial(const MyUserData& user, const std::string& group) {
    return std::ranges::all_of(ItemGroupStaticInfo::Get(group).ItemList, [&user](const ItemGroupVO& entry) {
        return user.CheckCurrencyAndItemEnough(entry.ID, entry.Count);
    });
}

bool CanLevelUp(const MyUserData& user, const HelperItem& helper) {
    const int lead = HelperGrowthCosts::LevelLead();
    // With a player at level 30 and a lead of 5, a companion at 34 may still rise and one at 35
    // may not.
    if (helper.Level >= user.Level + lead || helper.Level > kTopLevel) return false;
    return JudgeIsHaveCostMaterial(user, CostGroupKey(helper.Level));
}

bool AnyCanLevelUp(const MyUserData& user) {
    if (user.Level < MyUserData::GetFunctionLimitLevel("各功能开放等级_援助升级")) return false;
    if (user.HelperBag.FindValid([&user](const HelperItem& helper) { return CanLevelUp(user, helper); })) return true;
    return std::ranges::any_of(user.HelperEquip.AllList, [&user](const HelperEquipPart& slot) {
        return slot.HasData() && CanLevelUp(user, *slot.ItemData);
    });
}

}  // namespace QZ::Game::HelperLevelUp
