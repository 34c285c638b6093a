// The maps of table "pushboxmap", built alike for the puzzle screen and for the server's check of a reported play.
#pragma once

#include <memory>
#include <string>

#include "puzzle/GameMap.h"
#include "tables/store/TabCell.h"

namespace QZ::Game {

class GameTableManager;

// The row key of puzzle number `puzzle`.
int PuzzleMapKey(int puzzle);
// A new map of that row, not reset; none without a row of twelve cells. Sizes of 0 or less keep the default.
std::shared_ptr<GameMap> MakeTableMap(const GameTableManager& tables, int ikey);
std::shared_ptr<GameMap> MakeRowMap(const TabRow& row);
// Column `StepLimit` of the row, which the map does not carry; 0 or less means none.
int TableStepLimit(const GameTableManager& tables, int ikey);
int RowStepLimit(const TabRow& row);

// The parameter that holds the solution log of the map named `mapSKey`, which the server gives as its tip.
std::string SolutionParameter(const std::string& mapSKey);
// The solution log of that row, empty when it has none.
std::string TableSolution(const GameTableManager& tables, int ikey);

// The longest solution that the proof of a map without step limit searches.
constexpr int kProofMoves = 64;
// Why a map cannot ship: its own solver finds no solution within its step limit, or the log `solution` does not
// solve it within that limit. Empty when both hold.
std::string ProveMap(GameMap& map, int stepLimit, const std::string& solution);

}  // namespace QZ::Game
