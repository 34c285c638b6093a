#include "player/records/GameTaskStatus.h"

#include "foundation/records/MemoryStreamEx.h"
#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

using enum TaskConditionType;

struct Condition {
    int Number;
    TaskConditionType Type;
    std::string Sys;
    int Count;
    int Done = 0;

    bool operator==(const Condition&) const = default;
};

std::vector<Condition> Parsed(std::string_view text) {
    std::vector<Condition> list;
    GameTaskStatus::ConvertStringToCondition(text, [&](int i, TaskConditionType type, const std::string& sys,
                                                       int count) { list.push_back({i, type, sys, count}); });
    return list;
}

std::vector<Condition> Walked(const GameTaskStatus& task) {
    std::vector<Condition> list;
    task.ForAllCondition([&](int i, TaskConditionType type, const std::string& sys, int count, int done) {
        list.push_back({i, type, sys, count, done});
    });
    return list;
}

class GameTaskStatusTest : public RecordsTest {
protected:
    GameTaskStatus Task(std::string_view name, std::string conditions) {
        GameTaskStatus task;
        task.ResetTask(Row(TableDef::GAMETASK, name, {{TABGameTask::Complete, conditions}}));
        return task;
    }
};

TEST(GameTaskConditionText, IsReadLenientlyAndNumberedByWhatIsKept) {
    const struct {
        std::string_view Text;
        std::vector<Condition> Expected;
    } cases[] = {
        {"1,wolf,3|5,,20", {{1, 击杀怪物, "wolf", 3}, {2, 玩家等级, "", 20}}},
        {"|1,a,2||x,b,3|4,7", {{1, 击杀怪物, "a", 2}, {2, 完成事件类型, "7", 0}}},
        {"2,ev,x,extra|6", {{1, 完成事件, "ev", 0}}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Parsed(text), expected) << text;
}

TEST_F(GameTaskStatusTest, ConditionsAreWalkedUpToTheirFirstGap) {
    GameTaskStatus task;
    for (const int i : {1, 2, 4}) task.Dic().Set(GameTaskStatus::ConditionTypeKey(i), 2);
    EXPECT_EQ(Walked(task).size(), 2U);

    task = Task("狼群", "1,狼,3|5,,8");
    EXPECT_EQ(Walked(task), (std::vector<Condition>{{1, 击杀怪物, "狼", 3}, {2, 玩家等级, "", 8}}));
    EXPECT_EQ(task.Dic().Get<int>("Tol"), 2);
    EXPECT_EQ(task.State(), GameTaskState::WaitPickUp);
}

TEST_F(GameTaskStatusTest, ProgressIsAddedUpToTheCountAndSetUncapped) {
    GameTaskStatus task = Task("狼群", "1,狼,3|1,狼,3|5,,8|5,,9");
    task.Dic().Set(GameTaskStatus::ConditionLeftCountKey(1), 2);
    EXPECT_TRUE(task.CheckAddTarget(击杀怪物, "狼", 5));
    EXPECT_FALSE(task.CheckAddTarget(击杀怪物, "熊", 1));
    EXPECT_EQ(Walked(task)[0].Done, 3);
    EXPECT_EQ(Walked(task)[1].Done, 0);
    EXPECT_TRUE(task.CheckAddTarget(击杀怪物, "狼", 1));
    EXPECT_EQ(Walked(task)[1].Done, 1);

    // The first level condition takes the level, even when it is already met.
    EXPECT_TRUE(task.CheckSetTarget(玩家等级, "anything", 12));
    EXPECT_TRUE(task.CheckSetTarget(玩家等级, "", 10));
    EXPECT_EQ(Walked(task)[2].Done, 10);
    EXPECT_EQ(Walked(task)[3].Done, 0);
    EXPECT_FALSE(task.CheckSetTarget(完成事件, "狼", 1));
}

TEST_F(GameTaskStatusTest, PossessionsAreReachedOnlyByTheCallersCheck) {
    GameTaskStatus task = Task("备战", "6,草药,2|5,,3");
    task.Dic().Set(GameTaskStatus::ConditionLeftCountKey(2), 3);
    EXPECT_FALSE(task.CheckTaskTargetOver({}));
    std::vector<std::string> asked;
    const auto holds = [&](int, TaskConditionType, const std::string& sys, int, int) {
        asked.push_back(sys);
        return true;
    };
    EXPECT_TRUE(task.CheckTaskTargetOver(holds));
    EXPECT_THAT(asked, ElementsAre("草药"));
    task.Dic().Set(GameTaskStatus::ConditionLeftCountKey(2), 2);
    EXPECT_FALSE(task.CheckTaskTargetOver(holds));
    EXPECT_TRUE(GameTaskStatus().CheckTaskTargetOver({}));
}

TEST_F(GameTaskStatusTest, OnlyAChangedTypeKeyOrNumberRewritesTheConditions) {
    GameTaskStatus task = Task("狼群", "1,狼,3");
    task.Dic().Set(GameTaskStatus::ConditionLeftCountKey(1), 2);
    Row(TableDef::GAMETASK, "狼群", {{TABGameTask::Complete, "1,狼,9"}});
    EXPECT_FALSE(task.CorrectCondition());
    EXPECT_EQ(Walked(task)[0].Done, 2);
    Row(TableDef::GAMETASK, "狼群", {{TABGameTask::Complete, "1,狼,3|5,,2"}});
    EXPECT_TRUE(task.CorrectCondition());
    EXPECT_EQ(Walked(task), (std::vector<Condition>{{1, 击杀怪物, "狼", 3}, {2, 玩家等级, "", 2}}));
}

TEST_F(GameTaskStatusTest, ACloneOwnsItsCopyAndDropsAnAwardThatTheSourceLacks) {
    GameTaskStatus source = Task("狼群", "1,狼,3");
    source.SetState(GameTaskState::TaskOver);
    source.Award = AwardResultData{.Gold = 30};
    GameTaskStatus copy;
    copy.Dic().Set("T_7", 1);
    copy.CloneFrom(source);
    source.Award->Gold = 1;
    source.CheckAddTarget(击杀怪物, "狼", 1);
    EXPECT_EQ(copy.TaskID, Key("狼群"));
    EXPECT_EQ(copy.State(), GameTaskState::TaskOver);
    EXPECT_EQ(copy.Award->Gold, 30);
    EXPECT_EQ(Walked(copy), (std::vector<Condition>{{1, 击杀怪物, "狼", 3}}));
    EXPECT_FALSE(copy.Dic().HasKey("T_7"));

    copy.CloneFrom(GameTaskStatus());
    EXPECT_FALSE(copy.Award.has_value());
    EXPECT_EQ(copy.TaskID, 0);
}

TEST_F(GameTaskStatusTest, TravelsWholeAsARecordAndItsConditionsAlone) {
    GameTaskStatus task = Task("狼群", "1,狼,3");
    task.SetState(GameTaskState::WaitComplete);
    task.CheckAddTarget(击杀怪物, "狼", 2);
    const auto back = QZBase::MemoryStreamEx::CloneNewData(task).value();
    EXPECT_EQ(std::tuple(back.TaskID, back.State()), std::tuple(task.TaskID, GameTaskState::WaitComplete));
    EXPECT_EQ(Walked(back), Walked(task));

    GameTaskStatus other;
    other.SetBytesData(task.GetBytesData());
    EXPECT_EQ(Walked(other), Walked(task));
}

}  // namespace
}  // namespace QZ::Game
