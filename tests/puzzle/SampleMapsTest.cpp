// Every map that the game ships: solvable within its step limit, its solution log replayed, its forms round-tripped.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/assets/Resources.h"
#include "puzzle/PuzzleAttempt.h"
#include "puzzle/PuzzleSolver.h"
#include "puzzle/TableMaps.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableHost.h"
#include "tests/support/TempFolder.h"

namespace QZ::Game {
namespace {

// Codes are listed column by column, x outside and y inside: on a map 3 wide and 2 high, cell (1,
// 0) comes third.
std::vector<int> CodesOf(const GameMap& map) {
    std::vector<int> codes;
    for (int x = 0; x < map.MapSizeW; ++x)
        for (int y = 0; y < map.MapSizeH; ++y) codes.push_back(map.GetMapVOByPos(x, y)->OriginalData());
    return codes;
}

TEST(SampleMaps, EachIsSolvableAndItsSolutionAndFormsHold) {
    const TempFolder folder;
    // The table host is shared by the whole process. The copy below asks it for the table folder,
    // so the swap must come first for the files to land in the temporary one.
    const TableHost previous = std::exchange(TableHost::Get(), {.StorageFolder = folder.Path()});
    std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", TableHost::Get().TableFolder(),
                          std::filesystem::copy_options::recursive);
    GameTableManager tables;
    tables.OnInit();
    TableDef::LoadAllTable();
    int maps = 0;
    int lastPuzzle = 0;
    // Puzzles are numbered from 1 without gaps: the first number without a row ends the loop,
    // whatever may follow it.
    for (int puzzle = 1; tables.HasTab(TableDef::PUSHBOXMAP, PuzzleMapKey(puzzle)); ++puzzle, ++maps) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle));
        const int key = PuzzleMapKey(puzzle);
        const std::shared_ptr<GameMap> map = MakeTableMap(tables, key);
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->CheckDataForUpload());
        const int limit = TableStepLimit(tables, key);
        // The step limit bounds the search itself, so a map that needs one step more counts as
        // unsolved.
        const std::optional<MapSuccessLog> solution = SolveMap(*map, {.MaxMoves = limit});
        ASSERT_TRUE(solution) << "no solution within " << limit << " steps";
        MapSuccessLog shipped;
        ASSERT_TRUE(shipped.InitByStr(TableSolution(tables, key))) << "no solution log";
        const ReplayOutcome outcome = ReplayLog(*map, shipped, limit);
        EXPECT_TRUE(outcome.Solved) << outcome.Reason << " at " << outcome.FailedAt << ": " << shipped.BuildSaveStr();
        // If the solver needs 20 moves, a shipped log of 20 or more passes, and one of 19 would
        // show that the search missed a shorter way.
        EXPECT_LE(solution->Count(), outcome.Moves) << "the solver's solution is the shortest";

        GameMap text;
        // The text is read into a grid already sized like the source, and CodesOf walks the copy
        // by these two sizes.
        text.MapSizeW = map->MapSizeW;
        text.MapSizeH = map->MapSizeH;
        text.BuildEmptyMapData(map->MapSizeW, map->MapSizeH);
        text.ReadMapText(map->MakeCellDataDispersedPos());
        EXPECT_EQ(CodesOf(text), CodesOf(*map));

        pugi::xml_document doc;
        doc.append_child("MapList");
        ASSERT_TRUE(map->AddXXMLNodeToXMLDoc(&doc));
        // The raw node handed over belongs to `doc`, which must therefore outlive this call.
        const std::unique_ptr<GameMap> xml =
            GameMap::CreateFromXML(doc.child("MapList").child("Mapdata").internal_object());
        ASSERT_TRUE(xml);
        EXPECT_EQ(CodesOf(*xml), CodesOf(*map));
        // The cell codes don't carry the map's ID, so it is compared on its own.
        EXPECT_EQ(xml->GetMapID(), map->GetMapID());
        lastPuzzle = puzzle;
    }
    // Without a lower bound, a missing first row would end the loop at once and leave every map
    // unchecked.
    EXPECT_GE(maps, 12);
    EXPECT_EQ(lastPuzzle, maps);
    // Each region of the story opens more maps than the one before, and the last opens them all.
    const auto caps = tables.GetParameter<std::vector<int>>("解谜关卡_章节限制层数");
    ASSERT_TRUE(caps && !caps->empty());
    EXPECT_TRUE(std::ranges::is_sorted(*caps));
    // The last cap must lie above the count: with 12 maps it has to be at least 13.
    EXPECT_GT(caps->back(), maps);
    TableHost::Get() = previous;
}

}  // namespace
}  // namespace QZ::Game
