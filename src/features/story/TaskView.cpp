/*
 * Fills a pop-up from the current task's record and its table row, in one pass as the view opens.
 * The view hands the task to the main panel, which clears itself, clones one line per condition,
 * and builds the award cells and the description. The same walk over the conditions works out
 * where the go button leads and leaves it in three members. The button's handler reads those
 * members later, then closes the view and passes the jump on by notification.
 */
#include "features/story/TaskView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/events/GameEventManager.h"
#include "features/story/TaskDialogViewAwardPanel.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/records/GameTaskStatus.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"

namespace QZ::Game {

REGISTER_COMPONENT(TaskConditionUI);
REGISTER_COMPONENT(TaskMainUI);
REGISTER_COMPONENT(TaskView);

namespace {

using QZBase::StringEx::ToInt;

std::string TaskCell(int taskid, TabColumn column) {
    return TableDef::GetTableString(TableDef::GAMETASK, taskid, column);
}

// The kinds whose progress leads somewhere in the adventure.
bool LeadsToAdventure(TaskConditionType type) {
    return type == TaskConditionType::击杀怪物 || type == TaskConditionType::完成事件 ||
           type == TaskConditionType::完成事件类型;
}

}  // namespace

// ---- A condition line

void TaskConditionUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextKind, TextCondition, TextProgress, UIKind, UIProgress);
    OPTIONAL_FIELDS(ObjTipBtn, ObjTipBtn1);
    HANDLERS(Uix_ClickTaskExplainBtn);
}

// The words are those of the adventure page's task box; only the level's progress stands apart here.
void TaskConditionUI::SetCondition(TaskConditionType type, const std::string& sys, int count, int needcount, int,
                                   bool) {
    auto texts = TaskConditionLine::MakeTexts(type, sys, count, needcount);
    if (type == TaskConditionType::玩家等级) texts.Progress = "  " + texts.Progress;
    TextProgress->SetColor(texts.Complete ? mColorComplete : mColorNotComplete);
    // The width comes from the new words, and it is set before the two followers below are placed,
    // so that they are placed against the new width and not the previous one. Empty words, or a
    // measured width of 0, leave the width as it was.
    if (!texts.Condition.empty()) {
        const float width = QZText::GetFontLen(&TextCondition->GetFont(), TextCondition->FontSize(), texts.Condition);
        if (width > 0) TextCondition->Object().SetWidth(width);
    }
    if (UIKind) UIKind->SetPosFollow();
    if (UIProgress) UIProgress->SetPosFollow();
    TextKind->SetText(texts.Kind);
    TextCondition->SetText(texts.Condition);
    TextProgress->SetText(texts.Progress);
}

void TaskConditionUI::Uix_ClickTaskExplainBtn() {
    if (mTaskDes.empty()) return;
    // The text marks a line break as $rn$, so "a$rn$b" shows on two lines.
    RuleTipsView::Show({.TitleStr = Lan::Str("提示"), .RuleStr = ReplaceAll(mTaskDes, "$rn$", "\r\n")});
}

// ---- The panel

void TaskMainUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTaskName, taskDesText, PrefabCondition, TFConditions, ObjTaskBox, ObjAllComplete, awardParentObj,
           dropParentObj, goBtnObj, normalPosY, noneDesPosY);
    HANDLERS(ClickGoBtn);
}

void TaskMainUI::SetTaskStatus(const GameTaskStatus& task) {
    TextTaskName->SetText("");
    OnClearAllCondition();
    const int taskid = task.TaskID;
    // Task id 0 and the last task once it is over both show the finished box. A task that is over
    // but has a successor still shows its own details.
    if (taskid == 0 || (task.State() == GameTaskState::TaskOver && API().TaskMgr->IsEndOfTask(taskid))) {
        ObjAllComplete->SetActive(true);
        ObjTaskBox->SetActive(false);
        return;
    }
    ObjAllComplete->SetActive(false);
    ObjTaskBox->SetActive(true);
    Lan::Show(TextTaskName, TaskCell(taskid, TABGameTask::ShowName));
    ShowAward(taskid);
    GameLog("当前显示任务: {}", taskid);

    // The walk below writes these only for some kinds of condition, so without the reset a panel
    // filled again would keep the previous task's destination.
    goLevelStr.clear();
    goEventStr.clear();
    haveCompleteTaskType = false;
    bool wantGo = false;
    std::string description;
    task.ForAllCondition([&](int, TaskConditionType type, const std::string& sys, int needed, int done) {
        // The walk gives the needed amount before the done amount, while the line takes them the
        // other way round.
        CreateNewCondition()->SetCondition(type, sys, done, needed, 0, false);
        wantGo = wantGo || LeadsToAdventure(type);
        // A later condition overwrites the event of an earlier one: a kill condition followed by
        // an event condition leads to that event's own key, and the reverse order leads to the
        // event named in the task's row.
        if (wantGo) {
            if (type == TaskConditionType::击杀怪物) goEventStr = TaskCell(taskid, TABGameTask::GiveEvent);
            if (type == TaskConditionType::完成事件) goEventStr = sys;
            if (type == TaskConditionType::完成事件类型) haveCompleteTaskType = true;
        }
        if (std::string des = GetTaskDes(taskid); !des.empty()) description = std::move(des);
    });
    // Left empty when no condition leads to the adventure; the click handler then returns at once,
    // in step with the hidden button.
    if (wantGo) goLevelStr = TaskCell(taskid, TABGameTask::Chapter);
    ShowGoBtnState(wantGo);
    SetTaskDes(description);
}

void TaskMainUI::ShowGoBtnState(bool isShow) { goBtnObj->SetActive(isShow); }

void TaskMainUI::ShowAward(int taskId) {
    // The old cells go before the check for an empty award, so that a task without one keeps none
    // of them.
    awardParentObj->DestroyChildren();
    const std::string award = TaskCell(taskId, TABGameTask::Award);
    awardParentObj->SetActive(!award.empty());
    // The heading goes with the cells: a task that gives only gold and experience shows no award area at all.
    dropParentObj->SetActive(!award.empty());
    if (award.empty()) return;
    for (const CommonDropVo& entry : GSDBCommonDropList::ConvertFromString(CellText(award))) {
        // A companion has no item picture: she shows her card, as the award panel shows her.
        if (entry.Kind == DropKind::Helper) {
            const auto card = TaskDialogViewAwardPanel::MakeHelperCard(
                awardParentObj, TaskDialogViewAwardPanel::HelperFromTable(ToInt(entry.SKey)));
            // The scale works out at 0.56: a card 200 wide comes to 112, the same as a cell of 160
            // at 0.7.
            if (card) card->Object().SetLocalScale(kCardScale);
            continue;
        }
        const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(awardParentObj);
        if (!cell) continue;
        // The cell gets the upper amount of the entry.
        cell->SetDataDropResult({entry.Kind, ToInt(entry.SKey), entry.Max});
        cell->ScaleItem(kAwardScale);
        cell->Object().SetActive(true);
    }
}

void TaskMainUI::SetTaskDes(const std::string& des) {
    Lan::Show(taskDesText, des);
    // Without a description the award area takes the other height: with the default values it
    // stands at -100 instead of -245.
    dropParentObj->SetLocalPosition(Vec3(0, des.empty() ? noneDesPosY : normalPosY, 0));
}

std::string TaskMainUI::GetTaskDes(int task) { return task < 1 ? "" : TaskCell(task, TABGameTask::Des); }

Ref<TaskConditionUI> TaskMainUI::CreateNewCondition() {
    const auto line = Clone(*PrefabCondition, TFConditions);
    line->Object().SetName("Condition");
    line->Object().SetActive(true);
    return line;
}

void TaskMainUI::OnClearAllCondition() { TFConditions->DestroyChildren(); }

void TaskMainUI::ClickGoBtn() {
    if (goLevelStr.empty()) return;
    API().ViewMgr->Close(ViewList::TaskView, ViewParams::NotCloseOher());
    // A condition on a type of event names no single event, so it opens the chapter's entrance and
    // takes precedence over any event key that was also stored.
    if (haveCompleteTaskType) {
        API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", MainViewEntranceType::单一关卡, "SysName",
                                goLevelStr, "StartChapter", 0, "EndChapter", 0, "EventKind", GameEventKind::怪物,
                                "ShowNameID", std::string());
        return;
    }
    const auto event = API().GameEventMgr->MakeEventDataByChapterAndEvent(ToInt(goLevelStr), goEventStr);
    if (event) {
        API().NotifyMgr->Notify(NotifyKeys::OnJumpEvent, "IsTask", 1, "EventData", *event);
    } else {
        // When no event can be made from the chapter and the key, the jump is still announced, but
        // without "EventData"; a receiver has to allow for that.
        API().NotifyMgr->Notify(NotifyKeys::OnJumpEvent, "IsTask", 1);
    }
}

// ---- The screen

void TaskView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(taskUI);
}

void TaskView::OnParams(const ViewParams&) {
    DestroyOnHide = true;
    taskUI->SetTaskStatus(API().TaskMgr->CurTask());
}

}  // namespace QZ::Game
