/*
 * Plays moves on small boards and checks where pieces stop and what each move leaves behind.
 * MoveActor slides the piece and queues follow-up events; OnMoveEndEvent runs them, placing
 * guards, walls, gold or agents, and has to be called after each move that should have such
 * effects. A move that fails, a rollback or a reset must leave no events waiting. Notifications
 * are counted to show what was announced and how often.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "puzzle/GameMap.h"

namespace QZ::Game {
namespace {

// A map of `w` × `h` from map text, reset and ready, counting its notifications.
struct Board {
    Board(int w, int h, const std::string& text, int kind = 0, const std::string& flag = "") {
        map.MapSizeW = w;
        map.MapSizeH = h;
        map.Kind = kind;
        map.SetFlag(flag);
        map.BuildEmptyMapData(w, h);
        map.ReadMapText(text);
        // The callback holds the address of this Board, so a Board must stay where it was built.
        // Counts are kept under "key:value", with an empty value leaving "key:".
        map.Notify = [this](const char* key, const std::string& value) { ++raised[std::string(key) + ":" + value]; };
        // The text only sets cell codes; the reset then puts the pieces on their start cells.
        map.ResetMapData();
    }
    // The stop cell, or none when nothing moved.
    std::optional<QZBase::Vec2I> Move(int x, int y, GMapMoveDir dir) {
        int ex = 0;
        int ey = 0;
        if (!map.MoveActor(x, y, dir, ex, ey)) return std::nullopt;
        return QZBase::Vec2I{ex, ey};
    }
    // Gives the code of the first overlay, or 0 when the cell is outside the map or has none.
    int Overlay(int x, int y) const {
        const MapVO* vo = map.GetMapVOByPos(x, y);
        return vo && vo->AppendLen() ? vo->GetAppend(0)->OriginalData() : 0;
    }

    GameMap map;
    std::map<std::string, int> raised;
};

using D = GMapMoveDir;
using P = QZBase::Vec2I;

TEST(Moves, APieceSlidesUntilSomethingStopsIt) {
    // Piece at (0,2); a wall at (4,2); another piece at (0,0); gold at (2,2) is passed over.
    Board b(5, 5, "0#2#201;4#2#101;0#0#201;2#2#1101;");
    EXPECT_EQ(b.Move(0, 2, D::Right), (P{3, 2}));
    // The first move has emptied (0,2), so this piece can slide down the whole column. Swapping
    // the two moves would change both stops.
    EXPECT_EQ(b.Move(0, 0, D::Down), (P{0, 4}));
    EXPECT_EQ(b.Move(0, 4, D::Left), std::nullopt);  // at the edge
    // The refused move at the edge is not logged.
    EXPECT_EQ(b.map.MovePath.size(), 2u);
    // A block overlay stops a piece in front of it, an agent too.
    b.map.AppendMapData(3, 0, MapAppendCode::Block);
    b.map.AppendMapData(0, 1, MapAppendCode::Helper);
    EXPECT_EQ(b.Move(3, 2, D::Up), (P{3, 1}));
    EXPECT_EQ(b.Move(0, 4, D::Up), (P{0, 2}));
    EXPECT_EQ(b.Move(9, 9, D::Up), std::nullopt);
}

TEST(Moves, AMoveOntoAGuardIsLoggedQueuesNothingAndRollsBack) {
    Board b(5, 5, "0#0#201;");
    b.map.AppendMapData(3, 0, MapAppendCode::Guard);
    // The guard ends the slide on its own cell. Unlike a wall it is entered, and that loses the
    // game.
    EXPECT_EQ(b.Move(0, 0, D::Right), (P{3, 0}));
    EXPECT_TRUE(b.map.CheckFail());
    EXPECT_TRUE(b.map.LastMoveFailed());
    EXPECT_EQ(b.map.QueuedEventCount(), 0);
    b.map.RollBackMove();
    EXPECT_TRUE(b.map.GetMapVOByPos(0, 0)->IsActorIn());
    // The rollback restores the guard along with the piece and removes the move from the path.
    EXPECT_EQ(b.Overlay(3, 0), MapAppendCode::Guard);
    EXPECT_TRUE(b.map.MovePath.empty());
    EXPECT_EQ(b.raised["GameMapDataChanged:RefreshOnly"], 1);
}

TEST(Moves, GuardsStandOnTheFreeKnightCellsOfTheLastStop) {
    Board b(5, 5, "0#0#201;4#4#301;", static_cast<int>(MapKind::Guide));
    ASSERT_EQ(b.Move(0, 0, D::Down), (P{0, 4}));
    b.map.OnMoveEndEvent();
    // A knight's step from (0,4) stays on the board at (1,2) and (2,3) only. From (0,0) the cells
    // are (1,2) and (2,1), so one guard stays, one goes and one is new.
    EXPECT_EQ(b.Overlay(1, 2), MapAppendCode::Guard);
    EXPECT_EQ(b.Overlay(2, 3), MapAppendCode::Guard);
    ASSERT_EQ(b.Move(0, 4, D::Up), (P{0, 0}));
    b.map.OnMoveEndEvent();
    EXPECT_EQ(b.Overlay(2, 3), 0);
    EXPECT_EQ(b.Overlay(1, 2), MapAppendCode::Guard);
    EXPECT_EQ(b.Overlay(2, 1), MapAppendCode::Guard);
    EXPECT_EQ(b.raised["GameMapDataChanged:MoveEnd"], 2);
}

TEST(Moves, AGoldMapLeavesAWallAGuardAndGold) {
    Board b(5, 5, "2#2#201;", static_cast<int>(MapKind::Gold));
    ASSERT_EQ(b.Move(2, 2, D::Up), (P{2, 0}));
    b.map.OnMoveEndEvent();
    // The wall goes on the cell that the piece left, not on the one it reached.
    EXPECT_EQ(b.Overlay(2, 2), MapAppendCode::Block);
    int guards = 0;
    int gold = 0;
    // These are the four knight cells of the stop (2,0) that lie on the board. Which of them get
    // the guard and the gold is drawn, so the test counts them instead of naming cells.
    for (const P cell : {P{0, 1}, P{4, 1}, P{1, 2}, P{3, 2}}) {
        const int overlay = b.Overlay(cell.X, cell.Y);
        guards += overlay == MapAppendCode::Guard;
        gold += overlay == MapAppendCode::Gold;
        // A guard lasts four moves and has aged by this one.
        if (overlay == MapAppendCode::Guard)
            EXPECT_EQ(b.map.GetMapVOByPos(cell.X, cell.Y)->GetAppend(0)->AliveStep(), 3);
    }
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(gold, 1);
    // The same draws on another map of the same key.
    Board again(5, 5, "2#2#201;", static_cast<int>(MapKind::Gold));
    ASSERT_TRUE(again.Move(2, 2, D::Up));
    again.map.OnMoveEndEvent();
    // Equal snapshots show that the draws can be repeated, so the same moves rebuild the same
    // board.
    EXPECT_EQ(again.map.TakeSnapshot(), b.map.TakeSnapshot());
}

TEST(Moves, GoldIsPickedUpOnceFromEveryCellPassed) {
    Board b(5, 1, "0#0#201;");
    b.map.AppendMapData(1, 0, MapAppendCode::Gold);
    b.map.AppendMapData(4, 0, MapAppendCode::Gold);
    ASSERT_EQ(b.Move(0, 0, D::Right), (P{4, 0}));
    b.map.OnMoveEndEvent();
    // One piece of gold was passed at x = 1 and one lay under the stop at x = 4; both count. The
    // way back over the same cells adds nothing.
    EXPECT_EQ(b.map.CollectedGold(), 2);
    ASSERT_EQ(b.Move(4, 0, D::Left), (P{0, 0}));
    b.map.OnMoveEndEvent();
    EXPECT_EQ(b.map.CollectedGold(), 2);
    b.map.ResetMapData();
    EXPECT_EQ(b.map.CollectedGold(), 0);
}

TEST(Moves, AnActiveAgentWallsTheCellLeftForSevenMoves) {
    Board b(5, 1, "0#0#201;", 0, "FreeHelp=1");
    EXPECT_EQ(b.map.TryActivateHelper(), HelperActivation::Activated);
    EXPECT_EQ(b.map.TryActivateHelper(), HelperActivation::AlreadyActive);
    int x = 0;
    // The piece goes back and forth between x = 0 and x = 4. Moves 1 to 7 leave an agent on the
    // cell just left, and the eighth finds none active.
    for (int move = 1; move <= 8; ++move) {
        const GMapMoveDir dir = x == 0 ? D::Right : D::Left;
        const auto stop = b.Move(x, 0, dir);
        ASSERT_TRUE(stop) << move;
        b.map.OnMoveEndEvent();
        EXPECT_EQ(b.Overlay(x, 0), move <= 7 ? MapAppendCode::Helper : 0) << move;
        x = stop->X;
        // The agent stands where the piece was, so the next slide back stops one short of it.
        b.map.ClearAllAppend(MapAppendCode::Helper);
    }
    EXPECT_EQ(b.map.ActiveHelperCount(), 0);
    EXPECT_EQ(b.raised["HelperCountChg:"], 8);
    // The one free agent is spent, so another must be bought. Granting it makes it active at once,
    // with no further activation call.
    EXPECT_EQ(b.map.TryActivateHelper(), HelperActivation::NeedsPurchase);
    b.map.GrantBoughtHelper();
    EXPECT_EQ(b.map.ActiveHelperCount(), GameMap::kHelperMoves);
    Board none(5, 1, "0#0#201;");
    EXPECT_EQ(none.map.TryActivateHelper(), HelperActivation::NotAllowed);
}

TEST(Moves, ResetDropsTheWaitingEventsAndTheMoveLog) {
    Board b(5, 5, "2#2#201;2#0#301;", static_cast<int>(MapKind::Gold));
    ASSERT_EQ(b.Move(2, 2, D::Up), (P{2, 0}));
    ASSERT_TRUE(b.map.CheckSuccess());
    // A solving move is never finished; its events must not run in the next play.
    b.map.ResetMapData();
    EXPECT_EQ(b.map.QueuedEventCount(), 0);
    EXPECT_TRUE(b.map.MovePath.empty());
    b.map.OnMoveEndEvent();
    // If the reset kept the queue, the wall and the guard of the solving move would now appear on
    // the fresh board.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(b.Overlay(x, y), 0) << x << "," << y;
}

TEST(Moves, StuckIsAPieceOrTargetWalledOnFourSides) {
    // Walls at (1,0), (1,2), (0,1) and (2,1) enclose the piece in the middle. With just the first
    // of them it can still move.
    Board walled(3, 3, "1#0,2#101;0,2#1#101;1#1#201;");
    EXPECT_TRUE(walled.map.CheckCanNotMove());
    Board open(3, 3, "1#0#101;1#1#201;");
    EXPECT_FALSE(open.map.CheckCanNotMove());
    Board corner(1, 1, "0#0#301;");
    EXPECT_FALSE(corner.map.CheckCanNotMove());  // an empty target counts as solved
}

TEST(Moves, UploadCheckPairsPiecesWithTargets) {
    Board pair(3, 1, "0#0#201;2#0#301;");
    EXPECT_TRUE(pair.map.CheckDataForUpload());
    Board two(3, 1, "0#0#201;1#0#201;2#0#301;");
    EXPECT_FALSE(two.map.CheckDataForUpload());
    // A map without pieces and targets is refused too, although their numbers match at zero.
    Board empty(3, 1, "");
    EXPECT_FALSE(empty.map.CheckDataForUpload());
}

}  // namespace
}  // namespace QZ::Game
