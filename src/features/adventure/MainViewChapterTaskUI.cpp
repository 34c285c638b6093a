/*
 * Turns a task's state into the text, widths and visibility of a box of condition lines, and a
 * list of chapter states into five numbered cells. Task data enters through SetTaskStatus, which
 * empties the box and then either shows the completed state or clones one line per condition and
 * hands it the numbers. Each line measures its own words and sizes itself before its followers are
 * placed. The strip is separate from the box: its cells take their number and open state at once
 * but reach their size over several updates.
 */
#include "features/adventure/MainViewChapterTaskUI.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/TableDef.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewChapterTaskConditionUI);
REGISTER_COMPONENT(MainViewChapterTaskUI);
REGISTER_COMPONENT(MainViewChapterProcessCellUI);
REGISTER_COMPONENT(MainViewChapterProcess);

// ---- A condition line

void MainViewChapterTaskConditionUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextKind, TextCondition, TextProgress, UIKind, UIProgress, ObjTipBtn);
    OPTIONAL_FIELDS(ObjTipBtn1);
    HANDLERS(Uix_OnClickTask, Uix_ClickTaskExplainBtn);
}

std::string MainViewChapterTaskConditionUI::GetTaskDes(int task) {
    return task < 1 ? "" : TableDef::GetTableString(TableDef::GAMETASK, task, TABGameTask::Des);
}

// The order matters: the target gets its width first, since LineUpFromTheLeft positions it by half
// that width, and the followers are placed last, once the final texts are in. With an empty target
// text no layout is done, and widths and positions stay as they were.
void MainViewChapterTaskConditionUI::SetCondition(TaskConditionType type, const std::string& sys, int count,
                                                  int needcount, int taskid, bool showtip) {
    const Texts texts = TaskConditionLine::MakeTexts(type, sys, count, needcount);
    TextProgress->SetColor(texts.Complete ? mColorComplete : mColorNotComplete);
    if (!texts.Condition.empty()) {
        // A name longer than the line leaves shrinks in its box.
        const float width = QZText::GetFontLen(&TextCondition->GetFont(), TextCondition->FontSize(), texts.Condition);
        if (width > 0) TextCondition->Object().SetWidth(std::min(width, RoomForTheTarget(texts, showtip)));
        LineUpFromTheLeft(texts.Kind);
    }
    TextKind->SetText(texts.Kind);
    TextCondition->SetText(texts.Condition);
    TextProgress->SetText(texts.Progress);
    if (!texts.Condition.empty()) {
        if (UIKind) UIKind->SetPosFollow();
        if (UIProgress) UIProgress->SetPosFollow();
    }
    mTaskDes = GetTaskDes(taskid);
    // The button is switched only here, after the layout, so RoomForTheTarget goes by showtip and
    // not by whether the button is active.
    if (ObjTipBtn) ObjTipBtn->SetActive(showtip);
}

// Returns 0 for an empty verb or a failed measurement, which callers take as no verb and so no gap
// after it.
float MainViewChapterTaskConditionUI::KindWidth(const std::string& kind) const {
    const float measured = kind.empty() ? 0 : QZText::GetFontLen(&TextKind->GetFont(), TextKind->FontSize(), kind);
    return std::max(measured, 0.0f);
}

float MainViewChapterTaskConditionUI::RoomForTheTarget(const Texts& texts, bool showtip) const {
    const SceneObject& line = Object();
    const float lineWidth = line.Parent() ? line.Parent()->Size().x : line.Size().x;
    float end = lineWidth;
    if (showtip && ObjTipBtn) end = std::min(end, ObjTipBtn->AnchorMin().x * lineWidth + ObjTipBtn->OffsetMin().x);
    const float kindWidth = KindWidth(texts.Kind);
    const float kindGap = kindWidth > 0 && UIKind ? -UIKind->ExtureSize.x : 0;
    const float progressGap = UIProgress ? UIProgress->ExtureSize.x : 0;
    const float progress =
        std::max(QZText::GetFontLen(&TextProgress->GetFont(), TextProgress->FontSize(), texts.Progress), 0.0f);
    return std::max(end - kindWidth - kindGap - progressGap - progress, 0.0f);
}

// Under the task's name, left-aligned like it, the line reads verb, target and progress; the verb is as wide as
// its word, and its follower keeps the gap to the target.
void MainViewChapterTaskConditionUI::LineUpFromTheLeft(const std::string& kind) {
    const float kindWidth = KindWidth(kind);
    if (kindWidth > 0) TextKind->Object().SetWidth(kindWidth);
    const float gap = kindWidth > 0 && UIKind ? -UIKind->ExtureSize.x : 0;
    SceneObject& target = TextCondition->Object();
    // Half the target's width is added because the position is that of its middle: verb 60, gap 10
    // and width 230 give 60 + 10 + 115 = 185, so the target begins at 70.
    target.SetAnchoredPosition({kindWidth + gap + target.Size().x / 2, target.AnchoredPosition().y});
}

void MainViewChapterTaskConditionUI::Uix_OnClickTask() {
    API().ViewMgr->Open(ViewList::TaskView, ViewParams::NotCloseOher());
}

void MainViewChapterTaskConditionUI::Uix_ClickTaskExplainBtn() {
    // A task id below 1 or a task without a description leaves this empty, and the tap then does
    // nothing.
    if (mTaskDes.empty()) return;
    RuleTipsView::Show({.TitleStr = Lan::Str("提示"), .RuleStr = ReplaceAll(mTaskDes, "$rn$", "\n")});
}

// ---- The box

void MainViewChapterTaskUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTaskName, PrefabCondition, TFConditions, ObjTaskBox, ObjAllComplete);
    HANDLERS(Uix_OnClickTask);
}

void MainViewChapterTaskUI::SetTaskStatus(const GameTaskStatus* task) {
    OnClearAllCondition();
    // A finished task counts as complete only when it ends the story; otherwise it is still shown
    // in the box. The null test has to come first, as the rest reads the task.
    if (!task || task->TaskID == 0 ||
        (task->State() == GameTaskState::TaskOver && API().TaskMgr->IsEndOfTask(task->TaskID)))
        return ShowAllComplete();
    ObjAllComplete->SetActive(false);
    ObjTaskBox->SetActive(true);
    Lan::Show(TextTaskName, TableDef::GetTableString(TableDef::GAMETASK, task->TaskID, TABGameTask::ShowName));
    bool first = true;
    // The callback receives needed before done, while SetCondition takes done first, so the two
    // are swapped on the way. Only the first line gets the tip button, because the exchange yields
    // true once.
    task->ForAllCondition([&](int, TaskConditionType type, const std::string& sys, int needed, int done) {
        CreateNewCondition()->SetCondition(type, sys, done, needed, task->TaskID, std::exchange(first, false));
    });
}

void MainViewChapterTaskUI::ShowAllComplete() {
    OnClearAllCondition();
    ObjAllComplete->SetActive(true);
    ObjTaskBox->SetActive(false);
}

void MainViewChapterTaskUI::OnClearAllCondition() {
    TextTaskName->SetText("");
    // Removes everything under TFConditions, so PrefabCondition must not be kept there or later
    // lines would have nothing to clone.
    TFConditions->DestroyChildren();
}

Ref<MainViewChapterTaskConditionUI> MainViewChapterTaskUI::CreateNewCondition() {
    const auto line = Clone(*PrefabCondition, TFConditions);
    line->Object().SetName("Condition");
    // Makes the line visible even if the prefab itself is kept inactive.
    line->Object().SetActive(true);
    return line;
}

// ---- The chapter strip

void MainViewChapterProcessCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjOpen, TextChapter);
}

void MainViewChapterProcessCellUI::SetChapterID(int index, bool isopen) {
    mIsOpen = isopen;
    TextChapter->SetText(std::to_string(index));
    ObjOpen->SetActive(isopen);
}

// Sets only the target size; OnUpdate does the scaling, and a new call midway continues from the
// present size.
void MainViewChapterProcessCellUI::SetAsSelect(bool sel) {
    mIsCurrent = sel;
    mCurScale = Vec3(sel ? 1 : kNormalScale);
    mIsScaling = true;
}

void MainViewChapterProcessCellUI::OnUpdate() {
    if (!mIsScaling) return;
    // Each update covers 0.3 of the remaining distance, whatever time has passed. Growing from 0.8
    // to 1 goes 0.86, 0.902 and so on, until the ninth update comes within 0.01 and snaps to the
    // exact target.
    const Vec3 scale = Lerp(Object().LocalScale(), mCurScale, kScaleStep);
    if (std::abs(scale.x - mCurScale.x) <= kScaleDone) {
        Object().SetLocalScale(mCurScale);
        mIsScaling = false;
        return;
    }
    Object().SetLocalScale(scale);
}

void MainViewChapterProcess::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Cell1, Cell2, Cell3, Cell4, Cell5);
}

void MainViewChapterProcess::SetProcess(const std::vector<ChapterState>* list) {
    // This check makes the indexing below valid for all five cells; entries after the fifth are
    // ignored.
    if (!list || list->size() < 5) return SetErrorFirstChapter();
    const auto cells = Cells();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k]->SetChapterID((*list)[k].ChapterIndex, (*list)[k].IsOpen);
        cells[k]->SetAsSelect((*list)[k].IsCur);
    }
}

// The others keep the size they were going to.
void MainViewChapterProcess::SetErrorFirstChapter() {
    const auto cells = Cells();
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k]->SetChapterID(static_cast<int>(k) + 1, false);
    cells[0]->SetAsSelect(true);
}

void MainViewChapterTaskUI::Uix_OnClickTask() { API().ViewMgr->Open(ViewList::TaskView, ViewParams::NotCloseOher()); }

}  // namespace QZ::Game
