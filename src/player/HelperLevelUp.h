// Whether a companion can be levelled up now: the ceiling that the player's level sets, and the cost of her level.
#pragma once

#include <string>

namespace QZ::Game {

class MyUserData;
struct HelperItem;

namespace HelperLevelUp {

inline constexpr int kTopLevel = 199;

// The item group that the next level of a companion at `level` costs. A level without a group of its own costs
// that of the parameter's default level.
std::string CostGroupKey(int level);
// Every entry of the group held: items in the item bag, money in the purse. A group without entries is paid.
bool JudgeIsHaveCostMaterial(const MyUserData& user, const std::string& group);
// Below the player's level plus the allowed lead, and not at the top, and the cost at hand.
bool CanLevelUp(const MyUserData& user, const HelperItem& helper);
// Some companion of the bag or the battle team can level up, and the player's level has opened levelling.
bool AnyCanLevelUp(const MyUserData& user);

}  // namespace HelperLevelUp

}  // namespace QZ::Game
