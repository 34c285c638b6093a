/*
 * Turns rows of the map table into GameMap objects and proves that such a map can be solved. A map
 * is built from a row, found by key or handed in, after the row's width has been checked. The step
 * limit and the solution log stay outside the map, so callers fetch them separately and pass them
 * to the proof. The proof runs the solver first and then replays the stored log on the same map.
 */
#include "puzzle/TableMaps.h"

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "puzzle/PuzzleAttempt.h"
#include "puzzle/PuzzleSolver.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

// Flag is taken as the last column, so a column added after it must take its place here.
constexpr int kMapColumns = static_cast<int>(TABPushBoxMap::Flag) + 1;

// Does not check the index itself; rows handed in must have passed the kMapColumns test first.
int IntAt(const TabRow& row, TABPushBoxMap column) { return CellToInt(row[static_cast<std::size_t>(column)]); }
std::string TextAt(const TabRow& row, TABPushBoxMap column) {
    return CellToString(row[static_cast<std::size_t>(column)]);
}

}  // namespace

// The number is first made into the row's text key, so puzzle 7 is looked up through "系统地图_7".
int PuzzleMapKey(int puzzle) { return QZBase::StringEx::ToInt("系统地图_" + std::to_string(puzzle)); }

std::shared_ptr<GameMap> MakeTableMap(const GameTableManager& tables, int ikey) {
    if (ikey == 0) return nullptr;
    const std::optional<TabRow> row = tables.GetAllTable(TableDef::PUSHBOXMAP, ikey);
    return row ? MakeRowMap(*row) : nullptr;
}

// The order matters: the sizes are settled first, the empty board is built from them, and only
// then is the map text read into it.
std::shared_ptr<GameMap> MakeRowMap(const TabRow& row) {
    if (std::ssize(row) != kMapColumns) return nullptr;
    auto map = std::make_shared<GameMap>();
    map->SetMapName(TextAt(row, TABPushBoxMap::ShowName));
    map->SetMapID(IntAt(row, TABPushBoxMap::IKey));
    map->IconSize = GameMap::kTableIconSize;
    // A side that IsBoardSide refuses leaves the map's default in place, separately for width and
    // height.
    if (const int w = IntAt(row, TABPushBoxMap::SizeW); GameMap::IsBoardSide(w)) map->MapSizeW = w;
    if (const int h = IntAt(row, TABPushBoxMap::SizeH); GameMap::IsBoardSide(h)) map->MapSizeH = h;
    map->Style = TextAt(row, TABPushBoxMap::MapStyle);
    map->Step = IntAt(row, TABPushBoxMap::Step);
    map->MapTime = IntAt(row, TABPushBoxMap::Sec);
    map->Kind = IntAt(row, TABPushBoxMap::Kind);
    map->SetFlag(TextAt(row, TABPushBoxMap::Flag));
    map->BuildEmptyMapData(map->MapSizeW, map->MapSizeH);
    map->ReadMapText(TextAt(row, TABPushBoxMap::MapData));
    return map;
}

int TableStepLimit(const GameTableManager& tables, int ikey) {
    return tables.GetTableInt(TableDef::PUSHBOXMAP, ikey, TABPushBoxMap::StepLimit);
}

// A row of the wrong width yields 0, which reads as no limit.
int RowStepLimit(const TabRow& row) {
    return std::ssize(row) == kMapColumns ? IntAt(row, TABPushBoxMap::StepLimit) : 0;
}

std::string SolutionParameter(const std::string& mapSKey) { return "解谜关卡_解法_" + mapSKey; }

// Takes two lookups, the row's SKey and then the parameter named after it; a miss in either gives
// an empty string.
std::string TableSolution(const GameTableManager& tables, int ikey) {
    const std::string skey = tables.GetTableString(TableDef::PUSHBOXMAP, ikey, TABPushBoxMap::SKey);
    if (skey.empty()) return {};
    return tables.GetParameter<std::string>(SolutionParameter(skey)).value_or(std::string{});
}

// The solver goes first so that both later messages can quote a shortest log. With a limit of 0 it
// searches up to 64 moves, while the replay is still given the 0.
std::string ProveMap(GameMap& map, int stepLimit, const std::string& solution) {
    const int moves = stepLimit >= 1 ? stepLimit : kProofMoves;
    const std::optional<MapSuccessLog> shortest = SolveMap(map, {.MaxMoves = moves});
    if (!shortest) return fmt::format("its solver finds no solution within {} steps", moves);
    MapSuccessLog log;
    if (!log.InitByStr(solution)) {
        return fmt::format("it has no solution log; a shortest is \"{}\"", shortest->BuildSaveStr());
    }
    const ReplayOutcome outcome = ReplayLog(map, log, stepLimit);
    // The replay leaves its moves on the board, so the map is reset before the result is judged.
    map.ResetMapData();
    if (outcome.Solved) return {};
    return fmt::format("its solution log does not solve it: {} at step {}; a shortest is \"{}\"", outcome.Reason,
                       outcome.FailedAt, shortest->BuildSaveStr());
}

}  // namespace QZ::Game
