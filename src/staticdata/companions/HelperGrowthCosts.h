// What raising and resetting a companion costs, by the rows of the item groups and the parameters. The client
// simulates with it and the server charges with it, so both count alike.
#pragma once

#include <functional>
#include <string>

namespace QZ::Game::HelperGrowthCosts {

inline constexpr int kMaxLevel = 200;
// One-key levelling asks for at most so many levels beyond the current one.
inline constexpr int kOneKeyStepCap = 10;

// "援助_升级_默认消耗等级", 99 when it is below 1.
int DefaultCostLevel();
// The item group that levelling from `level` to the next costs: "援助升级消耗_" and the level when that row exists,
// else the default cost level's.
std::string CostGroupKey(int level);
// The lead that "援助等级差值" allows a companion over the player's level; a negative parameter counts as 0.
int LevelLead();

// The highest level that the stock pays for step by step from `level`, never above the top; `level` itself when the
// next step is short, and -1 when a step's group has no entries. `stock` gives the count held of an item; the entries
// of all steps draw from one running balance. `notAnItem` hears the level of each entry on the way that is not an item,
// which is counted all the same.
int MaxAffordableLevel(int level, const std::function<int(int itemId)>& stock,
                       const std::function<void(int level)>& notAnItem = {});

// "援助_重塑_返还奶昔比例", held within 10..100.
int ResetRefundRatio();
// The refund of a reset at `level`: the ratio's share of the counts of the groups "援助升级消耗_" + min(i, D) for
// every step i below the level, rounded half up in single precision. The rows are not tested for existence.
int ResetRefund(int level);
// The item under which the refund is paid.
inline constexpr int kResetRefundItem = 54248394;
inline constexpr char kResetCostGroup[] = "援助重塑消耗";

}  // namespace QZ::Game::HelperGrowthCosts
