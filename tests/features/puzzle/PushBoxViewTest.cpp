// The puzzle screen: an attempt played by moves of the board, its judgement, and what hiding and restarting end.
#include "features/puzzle/PushBoxView.h"

#include <gmock/gmock.h>

#include "features/puzzle/PushBoxViewAppendActor.h"
#include "features/puzzle/PushBoxViewMapInfo.h"
#include "features/puzzle/PushBoxViewMapRoot.h"
#include "foundation/util/StringEx.h"
#include "network/calls/NetManager.h"
#include "protocol/Costs.h"
#include "protocol/Events.h"
#include "puzzle/TableMaps.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Ok;

class PushBoxViewTest : public PlayerTest {
protected:
    // The first map: the piece at (2, 3) goes right, then up onto its target at (3, 2).
    PushBoxViewTest() {
        RunSeconds(1.2f);
        Script<Calls::OnGetCurPuzzleTipInfo>(Ok(Calls::OnGetCurPuzzleTipInfo::Reply{.PuzzleTip = "2,3,3,3|H|3,3,3,2"}));
        Push("OnOpenSpecialEvent", {{"EData", Event()}, {"CheckKey", std::string("key")}});
        RunFrames(3);
        view = API().ViewMgr->TryGetView<PushBoxView>(ViewList::PushBoxView);
    }
    static UserGameEventData Event() {
        return {.ChapterID = ToInt("关卡_1_1"), .EventID = ToInt("解谜_冰上迷宫"), .ClnIKey = 7};
    }
    PushBoxViewMapRoot& Root() const { return *view->MapRoot; }
    void Move(int x, int y, GMapMoveDir dir) {
        Root().BeginMove(x, y, dir);
        RunSeconds(0.4f);
    }

    Ref<PushBoxView> view;
};

TEST_F(PushBoxViewTest, TwoMovesSolveTheFirstMapAndTheSolutionIsReported) {
    ASSERT_TRUE(view);
    ASSERT_NE(view->CurMap(), nullptr);
    EXPECT_EQ(Root().Actors().size(), 1u);
    EXPECT_EQ(view->TextTime->GetText(), "179 s");
    Script<Calls::OnClnCompletePuzzleEvent>(Ok());
    Move(2, 3, GMapMoveDir::Right);
    EXPECT_FALSE(Root().LockMove);
    EXPECT_FALSE(Root().IsMoving());
    Move(3, 3, GMapMoveDir::Up);
    EXPECT_TRUE(Root().LockMove);
    EXPECT_TRUE(view->SuccessPanel->Object().IsActive());
    RunSeconds(0.5f);
    const auto completion = LastRequest<Calls::OnClnCompletePuzzleEvent>();
    ASSERT_TRUE(completion.has_value());
    EXPECT_EQ(completion->PuzzleID.Value, 1);
    EXPECT_EQ(completion->GetGold.Value, 0);
    // Solved, the clock stands: the rest of the time fails nothing.
    const float left = Root().TimeLeft();
    RunSeconds(2);
    EXPECT_EQ(Root().TimeLeft(), left);
}

// A win that the server refuses, or one made while the link is down, as when the board's opening call went with it,
// brings no result to lead on from the solved board, which takes no more moves: once the link is back the board gives
// way to the home page.
TEST_F(PushBoxViewTest, ASolvedBoardWithoutTheServersResultGivesWayToTheHomePage) {
    ASSERT_TRUE(view);
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    AnswerRoleLogin();
    Script<Calls::OnClnCompletePuzzleEvent>(Server::Fail(10010));
    const ViewManager& views = *API().ViewMgr;
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "solved with the link down" : "the completion refused");
        if (cut) {
            Script<Calls::OnClnCompletePuzzleEvent>(Ok());
            // The second since the server's start: the first opening asked too.
            ASSERT_EQ(mServer.Command(fmt::format("fault {} 2 cut", Calls::OnGetCurPuzzleTipInfo::kFunction)), "ok");
            Push("OnOpenSpecialEvent", {{"EData", Event()}, {"CheckKey", std::string("key")}});
            RunFrames(3);
            view = views.TryGetView<PushBoxView>(ViewList::PushBoxView);
            ASSERT_TRUE(view && views.IsViewOpen(ViewList::PushBoxView));
            ASSERT_TRUE(RunUntil([] { return !API().NetMgr->IsConnected(); }, 10));
        }
        Move(2, 3, GMapMoveDir::Right);
        Move(3, 3, GMapMoveDir::Up);
        EXPECT_TRUE(view->SuccessPanel->Object().IsActive());
        EXPECT_TRUE(RunUntil(
            [&] {
                return !views.IsViewOpen(ViewList::PushBoxView) && views.IsViewOpen(ViewList::MainView) &&
                       !views.IsViewOpen(ViewList::ConnectNetView);
            },
            30));
        EXPECT_TRUE(API().NetMgr->IsConnected());
    }
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

TEST_F(PushBoxViewTest, TheBoughtReplayPlaysTheSolutionAStepEveryFourTenthsAndItsMarkersMoveNothing) {
    ASSERT_TRUE(view);
    ASSERT_TRUE(RunUntil([&] { return Root().HasTip(); }, 3));
    Script<Calls::OnComCost>(Ok());
    Script<Calls::OnClnCompletePuzzleEvent>(Ok());
    // A box closed otherwise buys nothing.
    Root().PlayThisMapTip();
    RunFrames(2);
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SysMessageBox));
    API().ViewMgr->Close(ViewList::SysMessageBox);
    RunSeconds(0.5f);
    EXPECT_FALSE(Root().IsAutoPlayingmap);
    EXPECT_FALSE(LastRequest<Calls::OnComCost>().has_value());

    Root().PlayThisMapTip();
    RunFrames(2);
    Tap("SysMessageBox/OkBtnObj");
    ASSERT_TRUE(RunUntil([&] { return Root().IsAutoPlayingmap; }, 2));
    EXPECT_EQ(LastRequest<Calls::OnComCost>()->Sys.Value, "解谜事件_观看提示花费");
    RunSeconds(0.75f);
    EXPECT_EQ(Root().Attempt().Play().BuildSaveStr(), "2,3,3,3");
    ASSERT_TRUE(RunUntil([&] { return view->SuccessPanel->Object().IsActive(); }, 3));
    // The marker called the map's free agent and moved nothing.
    EXPECT_EQ(Root().Attempt().Play().BuildSaveStr(), "2,3,3,3|H|3,3,3,2");
    RunSeconds(0.5f);
    EXPECT_TRUE(LastRequest<Calls::OnClnCompletePuzzleEvent>().has_value());
    EXPECT_TRUE(Root().ObjMaskBtn->IsActive());
}

TEST_F(PushBoxViewTest, HidingEndsTheSlideAndARestartGivesBackTheWholeAttempt) {
    ASSERT_TRUE(view);
    Root().BeginMove(2, 3, GMapMoveDir::Right);
    EXPECT_TRUE(Root().IsMoving());
    view->Uix_OnResetMapRoot();
    EXPECT_FALSE(Root().IsMoving());
    EXPECT_EQ(Root().Attempt().Play().Count(), 0);
    RunSeconds(0.5f);
    // The destroyed piece's slide never judged anything.
    EXPECT_EQ(Root().StepsLeft(), 14);
    view->Uix_OnCloseThisView();
    RunFrames(3);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::PushBoxView));
    EXPECT_FALSE(Root().IsAutoPlayingmap);
}

TEST_F(PushBoxViewTest, TheBoardLeavesAGoldMapsWallsGuardsAndGoldAsTheMapAlonePlaysThem) {
    // The first gold map, played on the screen and on a map without screens (as the server replays it): after each
    // move both hold the same walls, guards and gold with the same moves left.
    API().ViewMgr->Close(ViewList::PushBoxView);
    Push("OnPuzzleID", {{"PuzzleID", 15}});
    Push("OnOpenSpecialEvent", {{"EData", Event()}, {"CheckKey", std::string("key")}});
    RunFrames(3);
    view = API().ViewMgr->TryGetView<PushBoxView>(ViewList::PushBoxView);
    ASSERT_TRUE(view && view->CurMap());
    ASSERT_TRUE(view->CurMap()->IsGoldMap());
    const int key = PuzzleMapKey(15);
    const std::shared_ptr<GameMap> alone = MakeTableMap(Tables(), key);
    ASSERT_TRUE(alone);
    PuzzleAttempt attempt;
    attempt.Start(*alone, TableStepLimit(Tables(), key));
    ASSERT_EQ(view->CurMap()->TakeSnapshot(), alone->TakeSnapshot());

    int x = 0;
    int y = 0;
    for (const GMapMoveDir dir : {GMapMoveDir::Down, GMapMoveDir::Up, GMapMoveDir::Down}) {
        int ex = x;
        int ey = y;
        ASSERT_TRUE(attempt.Move(x, y, dir, ex, ey));
        ASSERT_FALSE(attempt.Judge().Ended());
        Move(x, y, dir);
        SCOPED_TRACE("after the move to " + std::to_string(ex) + ", " + std::to_string(ey));
        EXPECT_EQ(view->CurMap()->TakeSnapshot(), alone->TakeSnapshot());
        EXPECT_FALSE(Root().AppendActors().empty());
        x = ex;
        y = ey;
    }
}

}  // namespace
}  // namespace QZ::Game
