// A breadth-first search over a map's moves, for the packer to prove that every map can be solved within its step
// limit. Only the pieces' positions count, so it serves maps whose events do not change the board (plain maps and
// guard maps); a gold map's random walls are proven by replaying its log instead.
#pragma once

#include <optional>

#include "puzzle/GameMap.h"
#include "puzzle/MapSuccessLog.h"

namespace QZ::Game {

struct SolveLimits {
    int MaxMoves = 64;
    int MaxStates = 200000;
};

// The shortest solution as a log, or none when there is none within the limits. The map is reset.
std::optional<MapSuccessLog> SolveMap(GameMap& map, SolveLimits limits);

}  // namespace QZ::Game
