// The chapter model over small tables of its own, and over the game's chapters with the story under way.
#include "features/events/GameChapterAll.h"

#include <gmock/gmock.h>

#include "foundation/util/StringEx.h"
#include "player/records/GameTaskStatus.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PlayerTest.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

class GameChapterAllTest : public testing::Test {
protected:
    GameChapterAllTest() { mTables.Load(); }

    int Add(std::string_view key, int number) {
        return mTables.Push(TableDef::CHAPTER, key, {{TABChapter::Chapter, number}});
    }
    GameChapterAll& Built() {
        mModel.OnInit();
        Tables().NotifyTabLoadOK(TableDef::CHAPTER);  // the rows above came after the load
        return mModel;
    }

    TestTables mTables;
    GameChapterAll mModel;
};

TEST_F(GameChapterAllTest, AnEmptyTableHasNoGroupsAndNoExtremes) {
    const GameChapterAll& model = Built();
    EXPECT_EQ(model.MaxChapgerGroup(), 0);
    EXPECT_EQ(model.MinChapterID(), 0);
    EXPECT_EQ(model.MaxChapterID(), 0);
    EXPECT_EQ(model.GetChapterGroup(1), nullptr);
    EXPECT_FALSE(GameChapterAll::HasChapterID(0));
}

TEST_F(GameChapterAllTest, NeighboursCrossIntoTheNextAndPreviousGroupButNotOverAGap) {
    const int first = Add("a", 1001);
    const int second = Add("b", 1002);
    const int fifth = Add("c", 1005);
    const int next = Add("d", 2001);
    const int third = Add("e", 3001);
    const GameChapterAll& model = Built();

    EXPECT_EQ(model.GetChapterGroup(1)->MaxIndex(), 5);
    EXPECT_EQ(model.MaxChapgerGroup(), 3);
    EXPECT_EQ(model.MinChapterID(), first);
    EXPECT_EQ(model.MaxChapterID(), third);
    EXPECT_TRUE(GameChapterAll::HasChapterID(fifth));
    EXPECT_FALSE(GameChapterAll::HasChapterID(424242));

    EXPECT_EQ(model.GetNextGroupChapterID(first), second);
    EXPECT_EQ(model.GetNextGroupChapterID(second), next);  // 1003 is missing: on to the next group
    EXPECT_EQ(model.GetNextGroupChapterID(third), 0);
    EXPECT_EQ(model.GetLastGroupChapterID(next), fifth);  // the previous group's highest index
    EXPECT_EQ(model.GetLastGroupChapterID(fifth), 0);     // sought at 1004
    EXPECT_EQ(model.GetLastGroupChapterID(first), 0);     // there is no group 0
    // A row that does not exist reads its number as 0.
    EXPECT_EQ(model.GetNextGroupChapterID(12345), first);
    EXPECT_EQ(model.GetLastGroupChapterID(12345), 0);
}

TEST_F(GameChapterAllTest, ARepeatedNumberKeepsItsFirstRecordAndIsLogged) {
    const int first = Add("a", 1001);
    const CapturedLog log;
    const int repeat = Add("b", 1001);
    Built();
    EXPECT_EQ(mModel.GetChapterDB(1001)->ChapterID, first);
    EXPECT_EQ(mModel.MinChapterID(), repeat);
    EXPECT_EQ(mModel.GetChapterGroup(1)->AllChapter().size(), 2u);
    EXPECT_THAT(log.Text(), testing::HasSubstr("重复的关卡ID:1001:b"));
}

TEST_F(GameChapterAllTest, AGroupKeepsTableOrderUntilSorted) {
    const int two = Add("a2", 1002);
    Add("a1", 1001);
    const int again = Add("b2", 1002 + 1000);
    GameChapterGroup& group = *Built().GetChapterGroup(1);
    EXPECT_EQ(group.AllChapter().front().ChapterID, two);
    EXPECT_EQ(group.GetChapterDB(2), two);
    group.Sort();
    EXPECT_EQ(group.AllChapter().front().ChapterIndex, 1);
    EXPECT_EQ(mModel.GetChapterGroup(2)->GetChapterDB(2), again);
    EXPECT_EQ(mModel.GetChapterGroup(2)->GetChapterDB(1), 0);
}

// The open index asks the story, which the server pushes.
class ChapterOpenIndexTest : public PlayerTest {};

TEST_F(ChapterOpenIndexTest, TheOpenIndexStopsAtTheFirstClosedChapterInListOrder) {
    const auto key = [](std::string_view name) { return QZBase::StringEx::ToInt(name); };
    GameTaskStatus current;
    current.ResetTask(key("主线_1_3"));
    Push("OnInitUserTask", {{"CloseTask", std::vector{key("主线_1_1"), key("主线_1_2")}}, {"CurTask", current}});
    GameChapterAll model;
    model.OnInit();
    // Duskwood's first three chapters open with the story's first three tasks; the fourth waits for the next.
    EXPECT_EQ(model.GetChapterGroup(1)->CalcMaxOpenIndex(), 3);
    EXPECT_EQ(model.GetChapterGroup(2)->CalcMaxOpenIndex(), 1);
    EXPECT_EQ(GameChapterGroup(9).CalcMaxOpenIndex(), 1);
}

}  // namespace
}  // namespace QZ::Game
