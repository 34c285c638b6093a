// The forge's rules, which the panels show and the server applies: for each of refine, quality and grade, the rate of
// the next attempt, what it costs, how far it goes, and where a success takes the piece.
#pragma once

#include <string>

#include "player/records/EquipItem.h"

namespace QZ::Game {

// One of the three ways in which the forge raises a piece.
enum class ForgeLine { Refine, Quality, Grade };

namespace EquipForge {

// Rates are in units of 1/100000.
inline constexpr int kRateScale = 100000;
// Only purple pieces have their affixes washed.
inline constexpr int kWashQuality = 6;
// A quality above this has no name and no rates.
inline constexpr int kTopQuality = 6;
inline constexpr char kWashCost[] = "装备_洗炼消耗";

// The refine level, the quality or the grade.
int Level(const EquipItem& piece, ForgeLine line);
// The step within that level: none for refining, `SubQuality` or `SubGrade` otherwise.
int SubStep(const EquipItem& piece, ForgeLine line);
// The highest level of the line: "装备_最大精炼", purple, "装备_最大档次".
int MaxLevel(ForgeLine line);

// The parameter whose list holds the rates of the attempts from a level, two numbers for each step.
std::string RateKey(ForgeLine line, int level);
// The rate of the attempt from that level and step: the element at index 2 × step of the list (for refining, the step
// is the level itself). The odd elements are not used. 0 when the list is missing or too short.
int Rate(ForgeLine line, int level, int step);
int NextRate(const EquipItem& piece, ForgeLine line);
// How many steps a level has before the next: one for refining, half the length of the level's list otherwise.
int StepsOfLevel(ForgeLine line, int level);

// The item group that one attempt from that level costs.
std::string CostKey(ForgeLine line, int level);
// The diamonds of one-key growth to the top of the line.
int TopPrice(ForgeLine line);

// Where a success takes the piece: the next step, or the next level at its first step.
void Advance(EquipItem& piece, ForgeLine line);
// One-key growth: the top level of the line, at its first step.
void RaiseToTop(EquipItem& piece, ForgeLine line);

// The function-open level of a forge feature, or `fallback` when the parameter is below 1.
int OpenLevel(std::string_view key, int fallback);

}  // namespace EquipForge
}  // namespace QZ::Game
