// The rules by which a battle pet grows and is dismissed: which cost row each step takes, how far the owned materials
// carry it, and what a dismissal gives back. The tip screen previews with them and the server charges by them, so the
// two cannot disagree.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "player/records/PetItem.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/values/DropResult.h"

namespace QZ::Game::PetGrowth {

inline constexpr int kMaxLevel = 200;
// A one-key press asks for at most so many steps beyond the present value.
inline constexpr int kOneKeySteps = 10;
inline constexpr std::string_view kWashCost = "战宠洗技能消耗";

// How many of an item the player has; 0 or below for none.
using Owned = std::function<long long(int itemId)>;

// "战宠升级消耗_" and the level, or the fallback level's row when that one is missing.
std::string LevelCostKey(int level);
// "战宠提灵消耗_" and the count, no further than the highest tier.
std::string SpiritCostKey(int raisesDone);
int HighestSpiritTier();
const std::vector<ItemGroupVO>& Cost(const std::string& key);

// The highest level that the owned materials pay for; -1 when a cost row on the way holds nothing. `notAnItem` hears
// the level of each entry on the way that is not an item, which is counted all the same.
int MaxLevel(int level, const Owned& owned, const std::function<void(int level)>& notAnItem = {});
// The raise count that the owned materials reach, up to `maxCount`.
int MaxSpiritCount(int raisesDone, int maxCount, const Owned& owned);

inline constexpr std::size_t kMaxSkills = 3;

// The pet's innate skills, by their keys: every skill that its row lists, at most three. They are its first skills,
// and a wash never touches them; the places after them hold rolled skills.
std::vector<int> InnateSkills(int petId);
// The skills that a roll may give this pet: those innate to any pet, less its own innate ones and those it has.
std::vector<int> RollableSkills(const PetItem& pet);

// The return rule's parameters, with their defaults.
struct RefundRule {
    int LimitLevel = 10;
    int Multiple = 3;
    int LimitSpirit = 50;
    int RaisesReturned = 3;
    int HighestTier = 0;
    static RefundRule Read();
};
// The feed of its last level step times the multiple, the stones of its last raises and its price in gold, the same
// things summed.
std::vector<DropResult> DismissRefund(const PetItem& pet, const RefundRule& rule = RefundRule::Read());

}  // namespace QZ::Game::PetGrowth
