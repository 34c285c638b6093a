/*
 * Drives the story-task manager against a local server whose two task calls answer as each test
 * dictates, and checks what is sent, which notices and messages appear and which chapters open.
 * State enters through pushes such as UpdateCurTask and OnInitUserTask; requests leave through
 * routines, are recorded on the server's thread and are collected by Sent, which empties the
 * record. A dictated reply leaves the client's task as it was, so a test that needs a new state
 * pushes it itself. The tests on overlapping calls start routines without finishing them and push
 * the next task in between.
 */
#include "features/tasks/GameTaskManager.h"

#include "foundation/events/NotifyKeys.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "protocol/Tasks.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

int Key(std::string_view name) { return QZBase::StringEx::ToInt(name); }

GameTaskStatus TaskIn(std::string_view name, GameTaskState state) {
    GameTaskStatus task;
    task.ResetTask(Key(name));
    task.SetState(state);
    return task;
}

class GameTaskManagerTest : public PlayerTest {
protected:
    GameTaskManagerTest() {
        Watch({NotifyKeys::OnUpdateCurTask, NotifyKeys::OnCloseTaskID});
        LogManager::Ins().SetLogOpen(true);
        mServer.With([this](Server::LocalServer& server) {
            for (const std::string_view name : {Calls::OnGetTask::kFunction, Calls::OnUpdateCurTask::kFunction}) {
                const std::string function(name);
                mAnswers[function] = Ok();
                // The answer is looked up at each call, so a test can change it after the handler
                // is in place. Both functions have an entry before their handler exists, which
                // at() relies on.
                server.OnCell(function, [this](Server::Call& call) {
                    mSent.push_back(call.Request);
                    return mAnswers.at(call.Function);
                });
            }
            return 0;
        });
    }

    static GameTaskManager& Tasks() { return *API().TaskMgr; }

    template <class Declared>
    void Answer(const Server::Message& reply) {
        // The new answer stays until it is replaced. The comma drops the assigned reply and gives
        // With a plain 0 to hand back.
        mServer.With([&](Server::LocalServer&) { return mAnswers[std::string(Declared::kFunction)] = reply, 0; });
    }
    // What the routine sent: the "TaskID" and "State" of each call.
    std::vector<std::pair<int, int>> Sent(Routine routine) {
        Finish(std::move(routine));
        return mServer.With([this](Server::LocalServer&) {
            std::vector<std::pair<int, int>> sent;
            // The exchange empties the record, so the next call reports only what came after. An
            // ask for a task carries no State and shows as -1.
            for (const auto& request : std::exchange(mSent, {}))
                sent.emplace_back(request.Get<int>("TaskID"), request.Find<int>("State").value_or(-1));
            return sent;
        });
    }

    void Current(std::string_view name, GameTaskState state) {
        Push("UpdateCurTask", {{"CurTask", TaskIn(name, state)}});
    }

    // Starts from the existing row, or from a new one holding just the id and name, and applies
    // the changed row to the running tables.
    static void Replace(std::string_view tab, std::string_view name, const std::function<void(TabRow&)>& change) {
        const GameBaseTable& table = *Tables().GetGameTable(tab);
        TabRow row = table.GetAll(Key(name)).value_or(TabRow{Key(name), std::string(name)});
        // A new row has two cells; it must be widened to the table's columns before change writes
        // to a later index.
        row.resize(table.GetFieldShows().size());
        change(row);
        Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = std::string(name), .Dic = RowToBag(row)});
    }
    // The number packs group and index as thousands and remainder: 2005 is group 2, index 5. An
    // empty condition opens the chapter without any task.
    static void Chapter(std::string_view name, int number, std::string condition) {
        Replace(TableDef::CHAPTER, name, [&](TabRow& row) {
            row[TabColumn(TABChapter::Chapter).Index] = number;
            row[TabColumn(TABChapter::Condition).Index] = condition;
        });
    }

private:
    // These two belong to the server's thread.
    std::map<std::string, Server::Message> mAnswers;
    std::vector<Server::Message> mSent;
};

TEST_F(GameTaskManagerTest, TheEntryPushReplacesTheStoryAndDerivesItsChapter) {
    const CapturedLog log;
    Push("OnInitUserTask", {{"CloseTask", std::vector{Key("主线_2_1"), Key("主线_2_2")}},
                            {"CurTask", TaskIn("主线_2_4", GameTaskState::WaitComplete)}});
    EXPECT_EQ(Tasks().GetCurTaskID(), Key("主线_2_4"));
    EXPECT_EQ(Tasks().TaskChapterID(), Key("关卡_2_4"));
    EXPECT_EQ(std::tuple(Tasks().TaskChapterGroup(), Tasks().TaskChapterIndex()), std::tuple(2, 4));
    EXPECT_EQ(Tasks().GetCurChapterID(), Key("关卡_2_4"));
    EXPECT_TRUE(Tasks().IsTaskOver(Key("主线_2_2")));
    EXPECT_TRUE(Tasks().IsCurOrOverTask(Key("主线_2_4")));
    EXPECT_FALSE(Tasks().IsCurOrOverTask(Key("主线_3_1")));
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnUpdateCurTask));
    EXPECT_THAT(log.Text(), HasSubstr(":主线_2_4  状态:1 已完成数量:2"));

    // Without a list the closed tasks are none; without a task record the task stays whole.
    Push("OnInitUserTask", {});
    EXPECT_THAT(Tasks().CloseTaskList(), IsEmpty());
    Push("UpdateCurTask", {});
    EXPECT_EQ(Tasks().GetCurTaskID(), Key("主线_2_4"));
    EXPECT_EQ(mEvents.size(), 1U);

    Chapter("关卡_测试", 2005, "");
    Replace(TableDef::GAMETASK, "主线_2_4",
            [](TabRow& row) { row[TabColumn(TABGameTask::Chapter).Index] = std::string("关卡_测试"); });
    // The chapter is derived when the task arrives, so the task is pushed again after its rows
    // have changed.
    Current("主线_2_4", GameTaskState::WaitComplete);
    EXPECT_EQ(std::tuple(Tasks().TaskChapterGroup(), Tasks().TaskChapterIndex()), std::tuple(2, 5));
}

TEST_F(GameTaskManagerTest, AChapterKeyWithoutARowKeepsItsHashButOpensNoChapter) {
    Replace(TableDef::GAMETASK, "主线_1_1",
            [](TabRow& row) { row[TabColumn(TABGameTask::Chapter).Index] = std::string("关卡_不存在"); });
    Current("主线_1_1", GameTaskState::WaitPickUp);
    // The id here is only the hash of the name; with no row behind it, the group, the index and
    // the current chapter are all 0.
    EXPECT_EQ(Tasks().TaskChapterID(), Key("关卡_不存在"));
    EXPECT_EQ(std::tuple(Tasks().TaskChapterGroup(), Tasks().TaskChapterIndex()), std::tuple(0, 0));
    EXPECT_EQ(Tasks().GetChapgerIDByTaskID(Key("主线_1_1")), 0);
    EXPECT_EQ(Tasks().GetCurChapterID(), 0);
    EXPECT_EQ(Tasks().GetChapgerIDByTaskID(0), 0);
}

TEST_F(GameTaskManagerTest, AClosedTaskIsAnnouncedOnce) {
    Push("OnCloseTask", {{"TaskID", Key("主线_1_1")}});
    Push("OnCloseTask", {{"TaskID", Key("主线_1_1")}});
    EXPECT_THAT(Tasks().CloseTaskList(), ElementsAre(Key("主线_1_1")));
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnCloseTaskID));
}

TEST_F(GameTaskManagerTest, ChaptersOpenByTheirTaskOrByNone) {
    Chapter("关卡_无条件", 9001, "");
    EXPECT_TRUE(Tasks().IsChapterOpen(Key("关卡_无条件")));
    EXPECT_FALSE(Tasks().IsChapterOpen(Key("关卡_2_1")));
    EXPECT_TRUE(Tasks().IsCurOrOverTask(0));
    // Being current is enough, even before the task is accepted; the chapter that follows stays
    // shut.
    Current("主线_2_1", GameTaskState::WaitPickUp);
    EXPECT_TRUE(Tasks().IsChapterOpen(Key("关卡_2_1")));
    EXPECT_FALSE(Tasks().IsChapterOpen(Key("关卡_2_2")));
}

TEST_F(GameTaskManagerTest, TheStoryOpensChaptersInOrderUpToTheFirstClosedOne) {
    EXPECT_EQ(Tasks().GetMaxOpenChapterID(), 0);
    // Two closed tasks and the current third open 关卡_1_1 to 关卡_1_3, so the last of these is the
    // answer.
    Push("OnInitUserTask", {{"CloseTask", std::vector{Key("主线_1_1"), Key("主线_1_2")}},
                            {"CurTask", TaskIn("主线_1_3", GameTaskState::WaitPickUp)}});
    EXPECT_EQ(Tasks().GetMaxOpenChapterID(), Key("关卡_1_3"));
}

TEST_F(GameTaskManagerTest, TheNextTaskIsAskedForOnlyWhenTheCurrentOneIsOver) {
    using Sends = std::vector<std::pair<int, int>>;
    // With no task at all the ask goes out with id 0, leaving the choice to the server.
    EXPECT_EQ(Sent(Tasks().AutoGetTask()), (Sends{{0, -1}}));
    for (const auto state : {GameTaskState::WaitPickUp, GameTaskState::WaitComplete, GameTaskState::WaitAward}) {
        Current("主线_1_1", state);
        EXPECT_THAT(Sent(Tasks().AutoGetTask()), IsEmpty()) << static_cast<int>(state);
    }
    Current("主线_1_1", GameTaskState::TaskOver);
    // The id asked for is that of the task which follows, not that of the finished one.
    EXPECT_EQ(Sent(Tasks().AutoGetTask()), (Sends{{Key("主线_1_宝箱"), -1}}));

    EXPECT_TRUE(Tasks().IsEndOfTask(Key("主线_5_4")));
    Current("主线_5_4", GameTaskState::TaskOver);
    EXPECT_THAT(Sent(Tasks().AutoGetTask()), IsEmpty());

    // A task without a next one is not the end: the server is asked what follows.
    EXPECT_FALSE(Tasks().IsEndOfTask(Key("空任务")));
    Current("空任务", GameTaskState::TaskOver);
    EXPECT_EQ(Sent(Tasks().AutoGetTask()), (Sends{{0, -1}}));
}

TEST_F(GameTaskManagerTest, RefusalsAreShownOrLoggedAsTheyDeserve) {
    Answer<Calls::OnGetTask>(Fail(10101));
    Sent(Tasks().AutoGetTask());
    EXPECT_THAT(TakeMessages(), ElementsAre("已完成全部任务"));
    Answer<Calls::OnGetTask>(Fail(777));
    {
        const CapturedLog log;
        Sent(Tasks().AutoGetTask());
        EXPECT_THAT(TakeMessages(), IsEmpty());
        EXPECT_THAT(log.Text(), HasSubstr("获取任务失败：777"));
    }

    Current("主线_1_1", GameTaskState::WaitPickUp);
    // The State sent is the one being moved to, not the present one: accepting from WaitPickUp
    // sends 1, which is WaitComplete.
    EXPECT_EQ(Sent(Tasks().PickUpCurTask()), (std::vector<std::pair<int, int>>{{Key("主线_1_1"), 1}}));
    Answer<Calls::OnUpdateCurTask>(Fail(10010));
    Sent(Tasks().PickUpCurTask());
    // One message is from the call that succeeded and one from the call refused with 10010, which
    // the player sees as an acceptance all the same.
    EXPECT_THAT(TakeMessages(), ElementsAre("新任务已接取", "新任务已接取"));

    Answer<Calls::OnUpdateCurTask>(Fail(10001));
    const CapturedLog log;
    // The claim goes out with 3 though the client still holds the task as WaitPickUp: no push
    // followed the replies, and the manager does not hold the claim back for it.
    EXPECT_EQ(Sent(Tasks().GetTaskAward()), (std::vector<std::pair<int, int>>{{Key("主线_1_1"), 3}}));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("完成任务失败")));
}

TEST_F(GameTaskManagerTest, TheReportCallsBackWithItsOutcomeOnlyWhenThereIsATask) {
    std::vector<bool> outcomes;
    const auto report = [&] { return Sent(Tasks().AutoCompleteTask([&](bool ok) { outcomes.push_back(ok); })); };
    // Without a task the callback is not called at all, not even with false, so a caller must not
    // wait for it.
    EXPECT_THAT(report(), IsEmpty());
    EXPECT_THAT(Sent(Tasks().PickUpCurTask()), IsEmpty());
    EXPECT_THAT(Sent(Tasks().GetTaskAward()), IsEmpty());
    EXPECT_THAT(outcomes, IsEmpty());

    Current("主线_1_1", GameTaskState::WaitComplete);
    EXPECT_EQ(report(), (std::vector<std::pair<int, int>>{{Key("主线_1_1"), 2}}));
    Answer<Calls::OnUpdateCurTask>(Fail(10010));
    report();
    // The same 10010 that passes as success when accepting counts as failure when reporting.
    EXPECT_THAT(outcomes, ElementsAre(true, false));
}

// Accepting, reporting and claiming are one call of the cell, which the call layer lets through one at a time. A claim
// made while the report before it waits for its reply, one that was lost say, goes once the report has ended, rather
// than being dropped; a report made twice still goes once.
TEST_F(GameTaskManagerTest, AClaimMadeWhileAReportIsUnderWayGoesOnceItHasEnded) {
    Current("主线_1_1", GameTaskState::WaitComplete);
    const RoutineHandle report = API().StartRoutine(Tasks().AutoCompleteTask());
    const RoutineHandle twice = API().StartRoutine(Tasks().AutoCompleteTask());
    // Finishing the claim sees the waiting report through too, and the order of the list shows
    // that the report went first.
    EXPECT_EQ(Sent(Tasks().GetTaskAward()),
              (std::vector<std::pair<int, int>>{{Key("主线_1_1"), 2}, {Key("主线_1_1"), 3}}));
}

// So with every change that follows another under way: the acceptance of the next task after a claim, and the report
// of a task whose targets its acceptance already meets.
TEST_F(GameTaskManagerTest, EachChangeMadeWhileAnotherIsUnderWayGoesOnceThatOneHasEnded) {
    using Sends = std::vector<std::pair<int, int>>;
    Current("主线_1_1", GameTaskState::WaitAward);
    // The claim keeps the id it began with, although the current task changes while it is under
    // way; the acceptance takes the new one.
    const RoutineHandle claim = API().StartRoutine(Tasks().GetTaskAward());
    Current("主线_1_宝箱", GameTaskState::WaitPickUp);
    EXPECT_EQ(Sent(Tasks().PickUpCurTask()), (Sends{{Key("主线_1_1"), 3}, {Key("主线_1_宝箱"), 1}}));

    const RoutineHandle accept = API().StartRoutine(Tasks().PickUpCurTask());
    Current("主线_1_宝箱", GameTaskState::WaitComplete);
    EXPECT_EQ(Sent(Tasks().AutoCompleteTask()), (Sends{{Key("主线_1_宝箱"), 1}, {Key("主线_1_宝箱"), 2}}));
}

// The ask for the next task is a call of its own, which the call layer also lets through one at a time. The ask that
// follows a claim, made while the ask before it waits for its reply (one that was lost, say), goes once that one has
// ended, rather than being dropped; an ask made twice goes once, when the first has brought the task.
TEST_F(GameTaskManagerTest, AnAskForTheNextTaskMadeWhileAnotherWaitsForItsReplyGoesOnceThatOneHasEnded) {
    using Sends = std::vector<std::pair<int, int>>;
    Current("主线_1_1", GameTaskState::TaskOver);
    const RoutineHandle first = API().StartRoutine(Tasks().AutoGetTask());
    // The second ask goes by the task as it now stands: 主线_1_1 led to 主线_1_宝箱, and that in turn
    // leads to 主线_1_2.
    Current("主线_1_宝箱", GameTaskState::TaskOver);
    EXPECT_EQ(Sent(Tasks().AutoGetTask()), (Sends{{Key("主线_1_宝箱"), -1}, {Key("主线_1_2"), -1}}));

    Current("主线_1_2", GameTaskState::TaskOver);
    const RoutineHandle asked = API().StartRoutine(Tasks().AutoGetTask());
    const RoutineHandle twice = API().StartRoutine(Tasks().AutoGetTask());
    // The new task arrives while the second ask is waiting; the current task is then no longer
    // over, so that ask ends without sending.
    Current("主线_1_三张牌", GameTaskState::WaitPickUp);
    ASSERT_TRUE(RunUntil([&] { return twice.IsDone(); }, 60));
    // An empty routine has nothing to run and serves just to collect what was sent.
    EXPECT_EQ(Sent(Routine{}), (Sends{{Key("主线_1_三张牌"), -1}}));
}

}  // namespace
}  // namespace QZ::Game
