// The task screen: its condition lines of every kind, its award area and its go button.
#include "features/story/TaskView.h"

#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/util/StringEx.h"
#include "platform/ui/Text.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

int Key(std::string_view name) { return QZBase::StringEx::ToInt(name); }

// One condition line as a test writes it: Sys names the target and stays empty for kinds that need
// none, such as killing monsters or reaching a level.
struct Condition {
    TaskConditionType Type;
    std::string Sys;
    int Needed;
    int Done;
};

// Writes an accepted but unfinished task straight into its record, so a test can pair a real
// task's name and award with conditions of its own choosing.
GameTaskStatus TaskWith(std::string_view name, const std::vector<Condition>& conditions) {
    GameTaskStatus task;
    task.TaskID = Key(name);
    task.SetState(GameTaskState::WaitComplete);
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        // The record numbers its conditions from 1, so element 0 of the vector goes under the keys
        // for 1.
        const int i = static_cast<int>(k) + 1;
        task.Dic().Set(GameTaskStatus::ConditionTypeKey(i), static_cast<int>(conditions[k].Type));
        task.Dic().Set(GameTaskStatus::ConditionSysKey(i), conditions[k].Sys);
        task.Dic().Set(GameTaskStatus::ConditionCountKey(i), conditions[k].Needed);
        // Despite the key's wording the value is the amount done, not the amount left: 2 stored
        // against 5 needed is shown as 2/5.
        task.Dic().Set(GameTaskStatus::ConditionLeftCountKey(i), conditions[k].Done);
    }
    return task;
}

class TaskViewTest : public PlayerTest {
protected:
    // The award cells are made from templates that start-up loads after a second.
    TaskViewTest() { RunSeconds(1.5f); }

    // Opens the screen beside whatever is already open, gives it two frames and looks it up by
    // key. The result is null when the view is not open by then, hence the assertions on the
    // panel.
    Ref<TaskMainUI> Open() {
        API().ViewMgr->Open(ViewList::TaskView, ViewParams::NotCloseOher());
        RunFrames(2);
        const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::TaskView);
        return view ? view->Object().Get<TaskView>()->taskUI : nullptr;
    }
    // Kind, target and progress of each line, and whether its progress shows as reached.
    static std::vector<std::string> Lines(const TaskMainUI& panel) {
        std::vector<std::string> lines;
        // The lines come in the order of the panel's children, and a line counts as done when its
        // colour matches its own mColorComplete, not by its numbers.
        for (const auto& child : panel.TFConditions->Children()) {
            const auto line = child->Get<TaskConditionUI>();
            lines.push_back(line->TextKind->GetText() + "|" + line->TextCondition->GetText() + "|" +
                            line->TextProgress->GetText() +
                            (line->TextProgress->GetColor() == line->mColorComplete ? "|done" : "|open"));
        }
        return lines;
    }
};

TEST_F(TaskViewTest, WithoutATaskOnlyTheFinishedBoxShows) {
    const auto panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->ObjAllComplete->IsActive());
    EXPECT_FALSE(panel->ObjTaskBox->IsActive());
}

TEST_F(TaskViewTest, EachKindOfConditionShowsItsWordsAndProgress) {
    // Level 15 exceeds the 12 asked for, so the line must stop at 12/12; the event line stops at
    // 3/3 in the same way, though 4 are recorded.
    User().Level = 15;
    const auto panel = Open();
    ASSERT_TRUE(panel);
    panel->SetTaskStatus(TaskWith("主线_1_1", {
                                                  {TaskConditionType::击杀怪物, "", 5, 2},
                                                  {TaskConditionType::完成事件, "战斗_1_1", 3, 4},
                                                  {TaskConditionType::完成事件类型, "7", 3, 1},
                                                  {TaskConditionType::玩家等级, "", 12, 15},
                                                  {TaskConditionType::拥有物品, "材料_饲料", 3, 9},
                                                  {TaskConditionType::拥有装备, "装备_旅人_胸甲", 1, 1},
                                                  {TaskConditionType::拥有战宠, "战宠_灯狐_w7yh4", 1, 0},
                                                  {TaskConditionType::拥有援助, "援助_勇者_艾达", 1, 0},
                                              }));
    EXPECT_TRUE(panel->ObjTaskBox->IsActive());
    EXPECT_EQ(panel->TextTaskName->GetText(), "林中的灯火");
    // Possessions are counted in the bags, whatever the record holds; the role holds none of them.
    EXPECT_THAT(Lines(*panel), ElementsAre("击败||2/5|open", "任务|林间小径|3/3|done", "挑战|3次欲望之塔|1/3|open",
                                           "|等级达到12|  12/12|done", "收集|香脆饲料|0/3|open",
                                           "获得|旅人胸甲|0/1|open", "收集|灯狐|0/1|open", "收集|艾达|0/1|open"));
}

TEST_F(TaskViewTest, TheDescriptionMovesTheAwardAndTheGoButtonFollowsTheFirstAdventureCondition) {
    const auto panel = Open();
    ASSERT_TRUE(panel);
    // A level condition leads to no place in the adventure, so there is no go button.
    panel->SetTaskStatus(TaskWith("主线_1_1", {{TaskConditionType::玩家等级, "", 2, 1}}));
    EXPECT_FALSE(panel->goBtnObj->IsActive());
    EXPECT_EQ(panel->dropParentObj->LocalPosition().y, -245);
    EXPECT_GT(panel->awardParentObj->ChildCount(), 0);
    EXPECT_TRUE(panel->dropParentObj->IsActiveInTree());
    // The same panel is refilled from here on, so each status must also undo what the one before
    // it showed or hid.
    panel->SetTaskStatus(TaskWith("空", {{TaskConditionType::拥有物品, "材料_饲料", 2, 1}}));
    EXPECT_FALSE(panel->goBtnObj->IsActive());
    EXPECT_FALSE(panel->awardParentObj->IsActive());
    // 遗落的宝箱 gives gold and experience only: no heading over an empty area.
    panel->SetTaskStatus(TaskWith("主线_1_宝箱", {{TaskConditionType::完成事件, "宝箱_暮色森林", 1, 0}}));
    // Being hidden through a parent is enough here, which is why the whole tree is asked and not
    // just the object's own flag.
    EXPECT_FALSE(panel->dropParentObj->IsActiveInTree());
    panel->SetTaskStatus(TaskWith("主线_1_1", {{TaskConditionType::玩家等级, "", 2, 1}}));
    EXPECT_TRUE(panel->dropParentObj->IsActiveInTree());

    // The level condition comes first and is passed over: the button takes its level and event
    // from the second condition, the first that names an event.
    panel->SetTaskStatus(TaskWith(
        "主线_1_1", {{TaskConditionType::玩家等级, "", 2, 1}, {TaskConditionType::完成事件, "战斗_1_1", 3, 0}}));
    EXPECT_TRUE(panel->goBtnObj->IsActive());
    EXPECT_EQ(panel->GoLevel(), "关卡_1_1");
    EXPECT_EQ(panel->GoEvent(), "战斗_1_1");
    EXPECT_FALSE(panel->HaveCompleteTaskType());

    // Both notices are watched so that the exact match below also proves the other one was not
    // sent.
    Watch({NotifyKeys::OnJumpEvent, NotifyKeys::OnMainViewEntranceClick});
    panel->ClickGoBtn();
    RunFrames();
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnJumpEvent));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::TaskView));

    // The click closed the view, so it is opened anew and the events are emptied. A condition on a
    // kind of event names no single one to jump to and goes through the main screen's entrance
    // instead.
    mEvents.clear();
    const auto again = Open();
    again->SetTaskStatus(TaskWith("主线_1_1", {{TaskConditionType::完成事件类型, "1", 3, 0}}));
    again->ClickGoBtn();
    RunFrames();
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnMainViewEntranceClick));
}

// A companion in the award is shown by her card, as the award panel shows her, and never as a parcel.
TEST_F(TaskViewTest, ACompanionOfTheAwardShowsHerCardBesideTheItems) {
    const auto panel = Open();
    ASSERT_TRUE(panel);
    // 主线_2_2 gives the priestess Sera and thirty milkshakes.
    panel->SetTaskStatus(TaskWith("主线_2_2", {{TaskConditionType::完成事件, "战斗_2_2", 3, 0}}));
    RunFrames();
    const auto& cells = panel->awardParentObj->Children();
    ASSERT_EQ(cells.size(), 2u);
    const auto* card = cells[0]->Peek<QZHelperBagItem>();
    ASSERT_TRUE(card) << "no parcel for her";
    EXPECT_EQ(cells[0]->Name(), "Helper");
    EXPECT_EQ(card->TextLevel->GetText(), "1");
    EXPECT_FALSE(card->TextName->GetText().empty());
    EXPECT_TRUE(cells[1]->Peek<QZAwardItem>());
}

}  // namespace
}  // namespace QZ::Game
