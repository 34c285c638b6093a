/*
 * Plays the current task's dialog and follows that task from state to state. Each notice about the
 * task enters OnUpdateCurTask, which chooses between playing the start or end column, starting the
 * first fight, leaving for the main view and asking for the next task. A tap, a choice or the
 * countdown moves the dialog on through ShowNextDialog into PrepareDialog, which sets portrait,
 * backdrop and words; they share mDialogsIndex and mLoadAndLockDialog. After the last line,
 * SkipToOverDialog leads to the end button or the award panel. The view's routines that run
 * through API() hold a Ref to it and test that after a wait, since the view may be gone by then.
 */
#include "features/story/TaskDialogView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "features/events/GameEventManager.h"
#include "features/story/TaskDialogViewAwardPanel.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/events/NotifyWait.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "player/records/UserGameEventData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/figures/DialogViewRes.h"
#include "ui/figures/DialogViewResShow.h"
#include "ui/figures/SkeloManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

REGISTER_COMPONENT(TaskDialogView);

namespace {

using QZBase::StringEx::ToInt;

// In an entry's picture field this means the player's own half-body picture, which PrepareDialog
// looks up by the user's Work.
constexpr char kRolePicture[] = "$role$";
constexpr char kUser[] = "$User$";
// Stands for a comma inside a text; ShowLine turns it back before anything else reads the text.
constexpr char kComma[] = "$%";
constexpr char kChoice[] = ":;";
constexpr char kNickColour[] = "<color=#fcb109>";
constexpr char kNoBreakSpace[] = "\u00A0";
// Parked here once a countdown has run out, so that it does not fire again.
constexpr float kCountdownSpent = 9999;
// Like the value above, this lies over kAutoNextSeconds and so hides the marker. A float this
// large has a spacing of 1, so taking off a frame's fraction of a second rounds back to the same
// number: the countdown truly stands still until PrepareDialog sets it to 60 again.
constexpr float kCountdownStopped = 9999999;
// Helper rows with fewer columns than this are passed over before their icon is read.
constexpr std::size_t kHelperColumns = 23;
// Sera's figure stands off centre, so she is moved and her mask is narrower.
constexpr char kSeraIcon[] = "0704";
constexpr float kSeraX = -68;
constexpr float kLegacySkeloLift = 120;
const Vec2 kSeraMask{790, 840};
const Vec2 kSkeloMask{1000, 840};
// How long after an answered acceptance its push may still be on its way.
constexpr float kAcceptNewsSeconds = 1;

std::string Coloured(std::string_view nick) { return kNickColour + std::string(nick) + "</color>"; }

GameTaskManager& Tasks() { return *API().TaskMgr; }

}  // namespace

// ---- Dialog entries

TaskDialogView::DialogEntry TaskDialogView::SplitEntry(std::string_view entry) {
    const std::vector<std::string> fields = Split(entry, ",");
    // A field that is not there reads as empty: "p,k" gives picture "p", key "k" and no backdrop,
    // which PrepareDialog takes as keeping the present one.
    const auto field = [&fields](std::size_t k) { return k < fields.size() ? fields[k] : std::string(); };
    return {.Picture = field(0), .DialogKey = field(1), .BackGround = field(2)};
}

// An empty cell gives an empty list, which callers take as a task without dialog.
std::vector<std::string> TaskDialogView::DialogEntries(int taskid, TabColumn column) {
    const std::string cell = TableDef::GetTableString(TableDef::GAMETASK, taskid, column);
    if (cell.empty()) return {};
    return Split(cell, "|");
}

bool TaskDialogView::IsChoiceText(std::string_view text) {
    // Only the first mark counts: "a:;b" has it at 1 and is a choice, while ":;a:;b" has it at 0
    // and is not.
    const auto at = text.find(kChoice);
    return at != std::string_view::npos && at > 0;
}

// Reads the line ahead without showing it, so that the countdown and the skip button can stop at a
// choice. The third field holds the words, as in ShowLine.
bool TaskDialogView::IsChoiceEntry(std::string_view entry) {
    if (entry.empty() || Split(entry, ",").size() < 3) return false;
    const auto line = Tasks().ReadDialogContent(SplitEntry(entry).DialogKey);
    return line && line->size() >= 3 && IsChoiceText((*line)[2]);
}

// For "a/b/0704" the third part is "0704", which matches the row whose icon cell reads "x:0704".
// The visitor cannot end the scan, so where rows share a key the last one visited is returned.
std::pair<int, std::string> TaskDialogView::FindHelperByPicture(std::string_view picture) {
    const std::vector<std::string> parts = Split(picture, "/");
    std::pair<int, std::string> found{-1, ""};
    if (parts.size() < 3) return found;
    const std::string& candidate = parts[2];
    Tables().ForAllTable(
        TableDef::HELPER,
        [&](int id, const TabRow& row) {
            if (row.size() < kHelperColumns) return;
            const std::vector<std::string> icon = Split(CellToString(CellAt(row, TABHelper::Icon)), ":");
            if (icon.size() >= 2 && icon[1] == candidate) found = {id, icon[1]};
        },
        true);
    return found;
}

// ---- The screen

void TaskDialogView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PanelDialog, PanelAward, ImgBackGround, ImgHalfBody, TxtName, TxtDialog, BtnOver, dialogObj, clickBgObj,
           BtnSkip, TextTip, TFSelRoot, TFAutoNext, skeloParent, skeloMask, ResUI);
    HANDLERS(Uix_ClickNextDialog, Uix_BtnSelAndNextDialog, Uix_SkipDialog, Uix_OverDialog, Uix_OnGetAwardAndOverTask);
}

void TaskDialogView::OnWake() {
    BaseView::OnWake();
    API().NotifyMgr->Notify(NotifyKeys::OnDisableMainEventCamera);
    Lan::Show(TextTip, "点击对话框继续");
    couldClickGetAward = true;
    couldClickNextDialog = true;
    ResUI->CheckCreateCamera();
}

void TaskDialogView::OnParams(const ViewParams&) {
    // The adventure page takes over the scenery's root as it is announced, while the dialog is being made over it,
    // and hides it as the dialog closes the page: the dialog would stand before an empty back.
    if (ResUI->resShow) ResUI->resShow->Object().Parent()->SetActive(true);
    CoverScreenWithScenery();
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateCurTask, {this, &TaskDialogView::OnUpdateCurTask});
    // The notice tells of later changes; the state that the task is in at opening is handled by
    // this direct call.
    OnUpdateCurTask();
}

void TaskDialogView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateCurTask, {this, &TaskDialogView::OnUpdateCurTask});
}

void TaskDialogView::OnUpdateCurTask() {
    BtnOver->SetActive(false);
    TextTip->Object().SetActive(true);
    const GameTaskStatus& task = Tasks().CurTask();
    // An id of 0 means that there is no current task, so there is no state to read and one is
    // asked for.
    if (task.TaskID == 0) {
        API().StartRoutine(Tasks().AutoGetTask());
        return;
    }
    // Kept as a snapshot: the taps that end a dialog go by the state for which it was played.
    mCurState = task.State();
    switch (mCurState) {
        case GameTaskState::WaitPickUp:
            API().NotifyMgr->Notify(NotifyKeys::OnForceUpdateCurTask);
            PanelDialog->SetShow(true);
            PanelAward->SetShow(false);
            ImgBackGround->Object().SetActive(false);
            PlayDialog(task.TaskID, TABGameTask::DialogStart);
            // Without lines, ShowNextDialog passes through SkipToOverDialog(false) to
            // Uix_OverDialog and accepts the task at once, so the box and its controls go first.
            if (mDialogs.empty()) HideDialogControls();
            // One before the first entry, because ShowNextDialog steps forward before it reads.
            // The negative index also lets a new dialog start while the choices of the last one
            // are still up.
            mDialogsIndex = -1;
            ShowNextDialog(false);
            break;
        case GameTaskState::WaitComplete:
            HideDialogControls();
            // The chapter for the first fight comes from the task's own row. Any other task leaves
            // for the main view, as there is no dialog to play until its targets are reached.
            if (task.TaskID == kOpeningTaskID) {
                StarInitTaskFight(
                    ToInt(TableDef::GetTableString(TableDef::GAMETASK, task.TaskID, TABGameTask::Chapter)));
            } else {
                Uix_OnCloseThisView();
            }
            break;
        case GameTaskState::WaitAward:
            PanelDialog->SetShow(true);
            PanelAward->SetShow(false);
            ImgBackGround->Object().SetActive(false);
            // A task whose end column is empty goes from ShowNextDialog straight to the award
            // panel.
            PlayDialog(task.TaskID, TABGameTask::DialogEnd);
            if (!mLoadAndLockDialog) {
                mDialogsIndex = -1;
                ShowNextDialog(false);
            }
            break;
        case GameTaskState::TaskOver:
            if (Tasks().IsEndOfTask(task.TaskID)) return Uix_OnCloseThisView();
            API().StartRoutine(Tasks().AutoGetTask());
            break;
    }
}

// The scenery's picture has the design's size, which a taller or wider screen would show framed in ink.
void TaskDialogView::CoverScreenWithScenery() const {
    const Vec2 screen = Object().Size();
    const Vec2 picture = ResUI->Object().Size();
    // Guards the divisions below against a picture without a size.
    if (picture.x <= 0 || picture.y <= 0) return;
    // One scale for both axes keeps the proportions, and the larger ratio covers both sides. A
    // picture of 1000 by 500 on a screen of 1200 by 1000 gives max(1, 1.2, 2) = 2, with the extra
    // width hanging over the edges. It is never shrunk.
    ResUI->Object().SetLocalScale(std::max({1.0f, screen.x / picture.x, screen.y / picture.y}));
}

// A dialog with lines shows its box again, should an earlier step of this opening have hidden it.
void TaskDialogView::PlayDialog(int taskid, TabColumn column) {
    // Only loads the lines and shows the box; the caller then sets the index and calls
    // ShowNextDialog.
    mDialogs = DialogEntries(taskid, column);
    if (mDialogs.empty()) return;
    dialogObj->SetActive(true);
    clickBgObj->SetActive(true);
    BtnSkip->SetActive(true);
}

void TaskDialogView::HideDialogControls() {
    dialogObj->SetActive(false);
    clickBgObj->SetActive(false);
    BtnSkip->SetActive(false);
    TextTip->Object().SetActive(false);
    BtnOver->SetActive(false);
}

void TaskDialogView::ShowNextDialog(bool force) {
    // The guards come before the index moves, so a refused call loses no line. While the choices
    // are up, a tap on the box or the countdown is refused, and only a choice taken, which comes
    // with force, goes on.
    if (mLoadAndLockDialog) return;
    if (!force && mDialogsIndex >= 0 && TFSelRoot->IsActive()) return;
    if (mDialogs.empty()) return SkipToOverDialog(false);
    ++mDialogsIndex;
    // With three entries the index runs 0, 1, 2; the next step makes it 3 and ends the dialog.
    if (mDialogsIndex >= std::ssize(mDialogs)) return SkipToOverDialog(true);
    API().StartRoutine(PrepareDialog(mDialogs[mDialogsIndex]));
}

void TaskDialogView::SkipToOverDialog(bool showokbtn) {
    // An award dialog ends on the award panel whichever way it was left. A pick-up dialog played
    // to its end waits for a tap on the end button, while one that was skipped or had no lines is
    // accepted right away.
    if (mCurState == GameTaskState::WaitAward) return ShowAwardPanel();
    if (!showokbtn) return Uix_OverDialog();
    BtnOver->SetActive(true);
    BtnSkip->SetActive(false);
    TextTip->Object().SetActive(false);
    // A dialog may end on its choices; the end button takes their place, and the words chosen stand as the line, so
    // that the speaker's plate is not left over an empty box.
    if (TFSelRoot->IsActive() && !mChosen.empty()) {
        TxtDialog->SetText(mChosen);
        TxtDialog->Object().SetActive(true);
    }
    TFSelRoot->SetActive(false);
}

void TaskDialogView::ShowAwardPanel() {
    // Filled before it is shown. Calling this again for the same task is harmless, as the panel
    // ignores an id that it already shows.
    PanelAward->SetTaskAwardShow(&Tasks().CurTask());
    PanelAward->SetShow(true);
    PanelDialog->SetShow(false);
    ImgBackGround->Object().SetActive(true);
}

// ---- Preparing a line

Routine TaskDialogView::PrepareDialog(std::string entry) {
    const Ref<TaskDialogView> self = this;
    // Holds back ShowNextDialog until this line stands. Each way out must release the lock, the
    // one for an empty entry included, or no later line could come.
    mLoadAndLockDialog = true;
    mAutoNextDialogSec = kAutoNextSeconds;
    TxtName->SetText("");
    TxtDialog->SetText("");
    if (entry.empty()) {
        mLoadAndLockDialog = false;
        co_return;
    }
    DialogEntry parts = SplitEntry(entry);
    // Replaced before the search below, which needs the real picture name.
    if (parts.Picture == kRolePicture) parts.Picture = DEFUserWork::GetDefWorkHalfBody(API().MyUser->Work);
    const auto [helperId, iconKey] = FindHelperByPicture(parts.Picture);

    // An empty key keeps the backdrop, and the one on display is not applied again.
    std::string backdrop;
    if (!parts.BackGround.empty() && parts.BackGround != curCombineResources) {
        curCombineResources = parts.BackGround;
        backdrop = parts.BackGround;
    }

    // The figure goes when another companion speaks or none does, and stays while the same one
    // goes on. Setting lastHelperId back to -1 is also what lets ShowHalfBody show its picture
    // after the load.
    if (lastHelperId != helperId && lastHelperId != -1) {
        if (skeloHelperobj) skeloHelperobj->Destroy();
        skeloHelperobj = nullptr;
        lastHelperId = -1;
    }
    CheckAddSkelo(helperId, iconKey, parts.Picture);

    if (!backdrop.empty()) {
        ++mBackdropLoads;
        // Not awaited, so the words do not wait for the backdrop.
        API().StartRoutine(ResUI->LoadResCombine(backdrop));
    }
    // Without a line of at least three fields, the name and text stay blank as set above, and the
    // player can still tap on.
    if (const auto line = Tasks().ReadDialogContent(parts.DialogKey); line && line->size() >= 3) ShowLine(*line);
    if (self) mLoadAndLockDialog = false;
    co_return;
}

void TaskDialogView::CheckAddSkelo(int helperId, const std::string& iconKey, const std::string& picture) {
    // Speakers who are no companion, and companions without an animated figure, are shown as a
    // still half-body picture instead.
    const int offset = helperId == -1 ? SkeloManager::kNoSkelo : SkeloManager::HelperIsHaveSkelo(iconKey);
    if (offset == SkeloManager::kNoSkelo) {
        API().StartRoutine(ShowHalfBody(picture));
        return;
    }
    const int model = ParseInt(iconKey).value_or(0);
    // Loaded only when none is there: PrepareDialog has already removed the figure of any other
    // companion.
    if (!skeloHelperobj) skeloHelperobj = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(model), skeloParent);
    if (skeloHelperobj) {
        const float x = iconKey == kSeraIcon ? kSeraX : 0;
        // New figures stand at 0. For the others the offset counts from the lift: an offset of 150
        // gives 150 - 120 = 30.
        const float y = SkeloManager::IsNewHelperSkelo(model) ? 0 : static_cast<float>(offset) - kLegacySkeloLift;
        skeloHelperobj->SetLocalPosition(Vec3(x, y, 0));
        skeloHelperobj->SetLocalScale(1);
        skeloHelperobj->SetActive(true);
        skeloMask->Object().SetSize(iconKey == kSeraIcon ? kSeraMask : kSkeloMask);
    }
    ImgHalfBody->Object().SetActive(false);
    // Marks the animated figure as the speaker, which also makes a half-body load still under way
    // give up its result.
    lastHelperId = helperId;
}

Routine TaskDialogView::ShowHalfBody(std::string picture) {
    const Ref<TaskDialogView> self = this;
    // The same picture needs no second load, but it may have been hidden for an animated figure in
    // between.
    if (picture == mNextHalfPath) {
        ImgHalfBody->Object().SetActive(!picture.empty());
        co_return;
    }
    mNextHalfPath = picture;
    if (picture.empty()) {
        ImgHalfBody->Object().SetActive(false);
        co_return;
    }
    std::shared_ptr<Sprite> sprite;
    // The callback writes to a local of this coroutine, which lives on in its frame during the
    // wait.
    co_await LoadManager::AsyncLoadHalfBody(picture,
                                            [&sprite](std::shared_ptr<Sprite> loaded) { sprite = std::move(loaded); });
    // A later line may have chosen another speaker meanwhile.
    if (!self || mNextHalfPath != picture || lastHelperId != -1) co_return;
    // A failed load hides the image, so that the previous speaker's picture does not stand beside
    // the new name.
    if (!sprite) {
        ImgHalfBody->Object().SetActive(false);
        co_return;
    }
    ImageEx::SetHalfBodySprite(ImgHalfBody, sprite);
    ImgHalfBody->SetNativeSize();
    ImgHalfBody->Object().SetActive(true);
}

Ref<SceneObject> TaskDialogView::NamePlate() {
    if (!mObjNameParent) mObjNameParent = TxtName->Object().Parent();
    return mObjNameParent;
}

void TaskDialogView::ShowLine(const std::vector<std::string>& line) {
    const std::string& nick = API().MyUser->Nick;
    const std::string name = line[1] == kUser ? Coloured(nick) : line[1];
    TxtName->SetText(name);
    // A line without a speaker, such as narration, shows no empty plate.
    if (const auto plate = NamePlate()) plate->SetActive(!name.empty());

    const std::string text = ReplaceAll(line[2], kComma, ",");
    if (IsChoiceText(text)) return ShowChoices(text);
    // The spaces in the nick become no-break ones, so that a line break does not split the name.
    TxtDialog->SetText(ReplaceAll(text, kUser, Coloured(ReplaceAll(nick, " ", kNoBreakSpace))));
    TxtDialog->Object().SetActive(true);
    TFSelRoot->SetActive(false);
    // A line of choices hides the skip button, so a plain line has to bring it back.
    BtnSkip->SetActive(true);
}

void TaskDialogView::ShowChoices(const std::string& text) {
    // "Yes:;No" becomes "Yes,No" and then two labels, so a comma in the text parts labels too.
    // Buttons without a label are hidden, and labels beyond the last button are not shown.
    const std::vector<std::string> labels = Split(ReplaceAll(text, kChoice, ","), ",");
    const auto buttons = TFSelRoot->Children();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const bool shown = k < labels.size();
        if (shown) {
            if (const auto label = buttons[k]->GetInChildren<Text>()) label->SetText(labels[k]);
        }
        buttons[k]->SetActive(shown);
    }
    // The active row is itself the sign that a choice is pending: ShowNextDialog and OnUpdate both
    // test it.
    TFSelRoot->SetActive(true);
    TxtDialog->Object().SetActive(false);
    BtnSkip->SetActive(false);
}

// ---- Advancing

void TaskDialogView::OnUpdate() {
    BaseView::OnUpdate();
    mAutoNextDialogSec -= Time::Delta();
    const bool marker = mAutoNextDialogSec <= kAutoNextSeconds && !TFSelRoot->IsActive() && !BtnOver->IsActive();
    TFAutoNext->SetActive(marker);
    if (marker) {
        const float seconds = std::abs(mAutoNextDialogSec);
        // The fraction of the seconds runs through half a sine wave, one hop a second: with 12.5
        // seconds left f is 0.5 and the marker stands at its full 20, at 12 it is back at 0.
        const float f = seconds - std::floor(seconds);
        TFAutoNext->SetAnchoredPosition(
            {TFAutoNext->AnchoredPosition().x, kMarkerBounce * std::sin(std::numbers::pi_v<float> * f)});
    }
    if (mAutoNextDialogSec > 0) return;
    // Parked before the step, since ShowNextDialog may prepare a line and set the countdown to 60
    // again; parking afterwards would undo that.
    mAutoNextDialogSec = kCountdownSpent;
    if (CanAutoAdvance()) {
        ShowNextDialog(false);
    } else {
        // The next entry is a choice, so the dialog waits for the player's tap to bring it up.
        mAutoNextDialogSec = kCountdownStopped;
    }
}

bool TaskDialogView::CanAutoAdvance() const {
    const int next = mDialogsIndex + 1;
    // Stepping past the last entry is allowed, so the countdown can also end a dialog: with three
    // entries and the index at 2, next is 3.
    if (next < 0 || next >= std::ssize(mDialogs)) return true;
    return !IsChoiceEntry(mDialogs[next]);
}

void TaskDialogView::Uix_ClickNextDialog() {
    if (!couldClickNextDialog) return;
    // Taps within a tenth of a second count as one, so that a double tap does not pass over a
    // line.
    couldClickNextDialog = false;
    ShowNextDialog(false);
    StartRoutine(ReleaseClickGuard());
}

Routine TaskDialogView::ReleaseClickGuard() {
    co_await Seconds{kClickGuardSeconds};
    couldClickNextDialog = true;
}

void TaskDialogView::Uix_BtnSelAndNextDialog() {
    // Read before moving on, while the buttons still carry these labels; SkipToOverDialog may need
    // the words if this choice ends the dialog.
    mChosen = ChoiceUnderPointer();
    ShowNextDialog(true);
}

// Every choice shares one handler: the one taken is the one that the pointer is on.
std::string TaskDialogView::ChoiceUnderPointer() const {
    for (const auto& button : TFSelRoot->Children()) {
        // Hidden buttons are left out, as they may still hold the label of an earlier choice.
        if (!button->IsActive() || !platform::ContainsScreenPoint(*button, platform::Pointer::Position())) continue;
        if (const auto label = button->GetInChildren<Text>()) return label->GetText();
    }
    return {};
}

void TaskDialogView::Uix_SkipDialog() {
    // Skipping stops at the next choice, which the player must still make. From index 1 with a
    // choice at 4, entries 2 and 3 are passed over, and the dialog goes on from 4.
    for (int k = mDialogsIndex + 1; k < std::ssize(mDialogs); ++k) {
        if (!IsChoiceEntry(mDialogs[k])) continue;
        mDialogsIndex = k;
        API().StartRoutine(PrepareDialog(mDialogs[k]));
        return;
    }
    SkipToOverDialog(false);
}

void TaskDialogView::Uix_OverDialog() {
    if (mCurState == GameTaskState::WaitAward) return ShowAwardPanel();
    if (mCurState != GameTaskState::WaitPickUp) return;
    // Accepted once: the new state comes by push.
    BtnOver->SetActive(false);
    API().StartRoutine(AcceptTask());
}

// An acceptance that brought no news, its reply and the push after it lost with the link, gives the end button back:
// a dialog without lines would stand with nothing to tap, and the tap asks again, bringing the link back first.
Routine TaskDialogView::AcceptTask() {
    const Ref<TaskDialogView> self = this;
    // The id is taken before the wait, since the current task may be another one afterwards. The
    // lambda reads the task afresh at each call.
    const int task = Tasks().CurTask().TaskID;
    const auto unaccepted = [task] {
        return Tasks().CurTask().TaskID == task && Tasks().CurTask().State() == GameTaskState::WaitPickUp;
    };
    co_await Tasks().PickUpCurTask();
    if (self && unaccepted()) {
        // Ends with the notice or after the time given, whichever comes first.
        NotifyWaitWithTime updated(NotifyKeys::OnUpdateCurTask, kAcceptNewsSeconds);
        co_await updated;
    }
    if (self && unaccepted() && mCurState == GameTaskState::WaitPickUp) BtnOver->SetActive(true);
}

// A failed claim gives the button back, so that the player may try again in this opening; so does a successful one,
// since the next task's award is claimed on the same screen. Once the award is claimed, the button still shows only
// while the next task has not come, its ask lost with its reply, and a tap asks for it again.
void TaskDialogView::Uix_OnGetAwardAndOverTask() {
    if (!couldClickGetAward) return;
    if (Tasks().CurTask().State() == GameTaskState::TaskOver) return OnUpdateCurTask();
    // Closed before the claim starts, so that a second tap cannot send another one while it runs.
    couldClickGetAward = false;
    API().StartRoutine(ClaimAward());
}

Routine TaskDialogView::ClaimAward() {
    const Ref<TaskDialogView> self = this;
    co_await Tasks().GetTaskAward();
    if (self) couldClickGetAward = true;
}

void TaskDialogView::Uix_OnCloseThisView() {
    dialogObj->SetActive(false);
    clickBgObj->SetActive(false);
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
}

// ---- The first fight

void TaskDialogView::StarInitTaskFight(int chapterId) { StartRoutine(InitTaskFight(chapterId)); }

Routine TaskDialogView::InitTaskFight(int chapterId) {
    const Ref<TaskDialogView> self = this;
    // Emptied first, so that the result of an earlier try is not taken for this one. OnEventMade
    // fills it during the wait, and if it is still empty afterwards, no event was made.
    mFirstFight.reset();
    co_await API().GameEventMgr->TryMakeEventDataClient(chapterId, {this, &TaskDialogView::OnEventMade});
    if (!self) co_return;
    if (mFirstFight) {
        co_await API().GameEventMgr->TryDoClnEvent(mFirstFight);
        co_return;
    }
    API().SysMessage_Red(Lan::Format("获取章节： {0} 的事件数据失败！！！", chapterId));
    Uix_OnCloseThisView();
}

void TaskDialogView::OnEventMade(const UserGameEventData& made) { mFirstFight = made; }

}  // namespace QZ::Game
