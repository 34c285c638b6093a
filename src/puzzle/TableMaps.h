// The maps of table "pushboxmap", built alike for the puzzle screen and for the server's check of a reported play.
#pragma once

#include <memory>

#include "puzzle/GameMap.h"

namespace QZ::Game {

class GameTableManager;

// The row key of puzzle number `puzzle`.
int PuzzleMapKey(int puzzle);
// A new map of that row, not reset; none without a row of twelve cells. Sizes of 0 or less keep the default.
std::shared_ptr<GameMap> MakeTableMap(const GameTableManager& tables, int ikey);
// Column `StepLimit` of the row, which the map does not carry; 0 or less means none.
int TableStepLimit(const GameTableManager& tables, int ikey);

}  // namespace QZ::Game
