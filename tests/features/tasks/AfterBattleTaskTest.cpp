// The story-task check that follows a battle.
#include "app/settings/SettingManager.h"
#include "features/battle/DungeonManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/util/StringEx.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Ok;

GameTaskStatus TaskIn(std::string_view name, GameTaskState state) {
    GameTaskStatus task;
    task.ResetTask(QZBase::StringEx::ToInt(name));
    task.SetState(state);
    return task;
}

class AfterBattleTaskTest : public PlayerTest {
protected:
    AfterBattleTaskTest() {
        // As the server does: the new state follows the reply.
        mServer.With([this](Server::LocalServer& server) {
            // Each report is counted and answered with a push that makes the award due, since the
            // reply itself carries no task.
            server.OnCell("OnUpdateCurTask", [this](Server::Call& call) {
                ++mReports;
                GameTaskStatus task = TaskIn("初章_余烬_p6f2", GameTaskState::WaitAward);
                call.From.PushAfterReply("UpdateCurTask", {{"CurTask", task}});
                return Ok();
            });
            return 0;
        });
    }

    // Finish sees the check through; the half second after it leaves time for the push and for a
    // view to open.
    void Check(bool isSweepEnd) {
        Finish(API().DungeonMgr->CheckAutoHandleTask(isSweepEnd));
        RunSeconds(0.5f);
    }
    static bool IsOpen(std::string_view key) { return API().ViewMgr->IsViewOpen(key); }
    // The handler counts on the server's thread, so the count is read through With as well.
    int Reports() {
        return mServer.With([this](Server::LocalServer&) { return mReports; });
    }

private:
    int mReports = 0;  // of the server's thread
};

TEST_F(AfterBattleTaskTest, AnUnmetTaskLeadsToTheMainScreenUnlessASweepEnded) {
    Push("UpdateCurTask", {{"CurTask", TaskIn("初章_余烬_p6f2", GameTaskState::WaitComplete)}});
    // The sweep is tried first because the main screen, once opened by the second check, would
    // still be open and hide the difference.
    Check(true);
    EXPECT_FALSE(IsOpen(ViewList::MainView));
    Check(false);
    EXPECT_TRUE(IsOpen(ViewList::MainView));
    EXPECT_EQ(Reports(), 0);
}

TEST_F(AfterBattleTaskTest, AReachedTaskIsReportedAndItsDialogOpensWithoutTheAutomaticFight) {
    GameTaskStatus task = TaskIn("初章_余烬_p6f2", GameTaskState::WaitComplete);
    // One completion meets the target while the state still reads WaitComplete, so the check has
    // something to report.
    task.CheckAddTarget(TaskConditionType::完成事件, "序章_守住余烬", 1);
    Push("UpdateCurTask", {{"CurTask", task}});
    // Switched on beforehand so that finding it off at the end shows the check turned it off.
    API().SetMgr->SetIsAutoFight(true, "");
    Check(true);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(API().TaskMgr->CurTask().State(), GameTaskState::WaitAward);
    EXPECT_TRUE(IsOpen(ViewList::TaskDialogView));
    EXPECT_FALSE(API().SetMgr->IsAutoFight());
}

}  // namespace
}  // namespace QZ::Game
