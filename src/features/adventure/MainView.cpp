/*
 * Runs the adventure screen: an opening text picks the page, the current task's state may take
 * over from that choice, and notifications keep the result up to date while the screen shows.
 * Either the carousel or the stand-alone event card is visible, and whoever hides one has to bring
 * back the other. Opening registers the handlers and hiding removes them, except for two that stay
 * until the screen is destroyed. While shown, each update also drives the automatic fight, which
 * slides from page to page until it meets an event that it may enter.
 */
#include "features/adventure/MainView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "features/adventure/MainViewHomeCenterUI.h"
#include "features/adventure/MainViewLockScreenUI.h"
#include "features/adventure/MainViewMainPanel.h"
#include "features/adventure/cards/MainViewEventPageUI.h"
#include "features/adventure/cards/MainViewEventSinglePanel.h"
#include "features/events/GameEventManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainView);

namespace {

// The chapter key under which the stand-alone card looks for its tower event.
constexpr std::string_view kTowerChapter = "主事件_110爬塔_第110章";

// The mark goes along with the pattern because the callers' texts use different ones, "%lv%" and
// "%N".
void ShowLocked(std::string_view pattern, std::string_view placeholder, int level) {
    API().SysMessage_Red(Lan::Marked(pattern, placeholder, level));
}

// 0 stands for no current task; the callers test for it before they look anything up.
int CurTaskID() { return API().TaskMgr->GetCurTaskID(); }

// Empty when the row names no chapter, which the callers treat as a table error and not as a page
// to show.
std::string TaskChapter(int task) { return TableDef::GetTableString(TableDef::GAMETASK, task, TABGameTask::Chapter); }

void LogTaskWithoutChapter(int task) {
    GameLogError("表配置错误:任务没有指定关卡:{}{}", task,
                 TableDef::GetTableString(TableDef::GAMETASK, task, TABGameTask::SKey));
}

// The items' icons, a moment after the first opening, whose frames it would otherwise share the processors with.
Routine ReadItemIconsAhead() {
    co_await platform::Seconds{0.5f};
    // The manager is tested after the wait, since it may have gone during that half second.
    if (API().IconMgr) API().IconMgr->ReadAtlasAhead("itemicon");
}

}  // namespace

// Only exact words count. Any other text, the empty one included, ends at Home, so a misspelt word
// moves the carousel to the home page without an error.
MainView::PageChoice MainView::ChoiceOf(std::string_view parameter) {
    if (parameter == "keepeventnochg") return PageChoice::EventNoChange;
    if (parameter == "keepevent") return PageChoice::EventThenNext;
    if (parameter == "notchg") return PageChoice::NoChange;
    if (parameter == "keepset") return PageChoice::Buttons;
    return PageChoice::Home;
}

bool MainView::IsAutoFightKind(GameEventKind kind) {
    using enum GameEventKind;
    return kind == 怪物 || kind == BOSS || kind == 宝箱 || kind == 爬塔;
}

bool MainView::PassesAutoFightFlags(std::string_view flagCell, const SettingComListString& chosen) {
    if (chosen.IsEmpty()) return true;
    const std::string flag = Lan::Translated(flagCell);
    // Only the part before the first colon is compared: "A:3" is looked up as "A". Without a
    // colon, find gives npos and substr keeps the whole text. The translated text needs its own
    // named string, because the view points into it.
    return chosen.Has(std::string_view(flag).substr(0, flag.find(':')));
}

void MainView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, ScreenLock, EventSinglePanel, ObjTaskLock, ObjAutoFightLock, RTFImgOne, RTFImgTwo, RTFImgThree);
    OPTIONAL_FIELDS(ObjTopBlack, RTFImgParent);
    HANDLERS(Uix_OnOpenEmail, Uix_OnOpenSet, Uix_OnOpenSound, Uix_OnOpenUserCtrl, Uix_OnOpenSrcGift, Uix_OnOpenAch,
             Uix_OnOpenAlchemyBoxView, Uix_OnOpenLadder, Uix_OnOpenSkillTempleView, Uix_OnClickConstellationBtn,
             Uix_OnClickOpenPotencyView, Uix_OnClickOfflieBtn, Uix_OnClickPVPBtn, Uix_OnOpenChapterSelectPanel,
             Uix_OnTipsNotOpen, Uix_CloseSinglePanel, Uix_CloseChapterSelectPanel, Uix_SwitchToTask);
}

BaseView::NeedMainUIBarKind MainView::GetNeedMainUIBarKind() const {
    // The panel is tested because the bar kind may be asked for before the fields are filled in.
    if (IsSinglePanelShown() || (MainPanel && !MainPanel->IsShowMainUIBarBottom)) return NeedMainUIBarKind::OnlyTop;
    return NeedMainUIBarKind::Null;
}

float MainView::PageTop() const {
    if (IsSinglePanelShown()) return 0;
    // Centres the page: a view 200 units taller than it starts the page at 100. A view shorter
    // than the page gives 0, never a negative top.
    return std::max(0.f, (Object().Size().y - MainViewMainPanel::kPageHeight) / 2);
}

bool MainView::IsSinglePanelShown() const { return EventSinglePanel && EventSinglePanel->IsActive(); }

// Null when the panel is unset, has no child called "Card", or that child lacks the component, so
// each caller has to test the result.
Ref<MainViewEventSinglePanel> MainView::SingleCard() const {
    const auto card = EventSinglePanel ? EventSinglePanel->Find("Card") : nullptr;
    return card ? card->Get<MainViewEventSinglePanel>() : nullptr;
}

// ---- Opening and hiding

void MainView::OnParams(const ViewParams& vp) {
    const MyUserData& user = *API().MyUser;
    if (mIsFirstOpen) {
        // Built once in the life of this view; later openings only refresh the home buttons, and
        // only when needed.
        MainPanel->OnBuildPanel();
        // The skill temple and the invitation screen, reached from here, find their icons read, and so do this
        // screen's cards, whose costs and awards show items. Not at start-up: a process of battles alone would then
        // hold them, among the battles' own pictures.
        API().IconMgr->ReadAtlasAhead("skillicon");
        API().StartRoutine(ReadItemIconsAhead());
    } else if (user.Level != mLastOpenLv) {
        // Level notifications do not reach this screen while it is hidden, so a level gained
        // elsewhere is noticed here by comparing with the last one seen.
        MainPanel->RefrashHomUIBtns();
    }
    MainPanel->SetScrollTipState();
    MainPanel->PlayWeatherEffForHomeUI();
    mIsFirstOpen = false;
    mLastOpenLv = user.Level;
    GlobalAPI::NetStep = GameNetStep::WithUserCount;

    const std::string* text = vp.GetData<std::string>();
    // An opening without a text is treated like an empty one and goes to Home.
    const PageChoice choice = ChoiceOf(text ? *text : "");
    // Back from a battle's result, whose jingle stopped the music, the page that shows plays its own again.
    MainPanel->PlayPageMusic(choice == PageChoice::EventNoChange || choice == PageChoice::EventThenNext);
    bool cardTookOver = false;
    if (choice == PageChoice::EventNoChange || choice == PageChoice::EventThenNext) {
        // The stand-alone card keeps its active state through OnHideParams, which is how a return
        // from its event finds it still up.
        if (IsSinglePanelShown()) {
            MainPanel->Object().SetActive(false);
            const auto card = SingleCard();
            // Asks for another event of the kind and chapter that the card already had. If there
            // is none, the carousel takes over below.
            cardTookOver = card && card->SetEvent(card->GEventKind(), card->ChapterSys());
            // AutoSelPanel, which otherwise starts this guide trigger, is not called on this path.
            if (cardTookOver) API().StartRoutine(API().GuideMgr->OpenViewTrigger(std::string(ViewList::MainView)));
        }
        if (!cardTookOver) {
            EventSinglePanel->SetActive(false);
            MainPanel->Object().SetActive(true);
            AutoSelPanel(choice, true);
        }
    } else {
        // Only the card has to go, as OnHideParams has already made the carousel active again.
        EventSinglePanel->SetActive(false);
        AutoSelPanel(choice, true);
    }

    // Registered after the page is chosen, so that a notification raised during the choice reaches
    // none of these handlers, apart from the two that stay registered.
    RegNotifications(true);
    if (ObjCameraRoot) ObjCameraRoot->SetActive(true);
    MainPanel->ShowOrHideEventCamera(true);
    // AutoSelPanel refreshes the task display itself; when the card took over it was skipped, so
    // the refresh is made up for here.
    if (cardTookOver) MainPanel->CheckRefreshTask();
    // Cleared even if the automatic fight is on: the next update then sees an inactive lock, shows
    // it again and starts the text animation afresh.
    ObjAutoFightLock->SetActive(false);
    StopAutoFightText();
    RefreshCostShow();
    MainPanel->SetAIBtnStateByAIState();
    API().StartRoutine(OpenSevenDaysView());
    API().StartRoutine(CheckAutoOpenPVP3V3());
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", true);
}

void MainView::OnHideParams(const ViewParams&) {
    RegNotifications(false);
    if (ObjCameraRoot) ObjCameraRoot->SetActive(false);
    API().AudioMgr->StopWeather();
    DestroyEffOnViewClose();
    // The carousel may be inactive under the stand-alone card. It is put back here so that the
    // next opening can rely on it.
    MainPanel->Object().SetActive(true);
    MainPanel->ShowOrHideEventCamera(false);
}

void MainView::OnDestroy() {
    // Only the two lasting registrations are left to remove here, and the manager may already be
    // gone at shutdown.
    if (API().NotifyMgr) {
        API().NotifyMgr->UnReg(NotifyKeys::OnForceUpdateCurTask, {this, &MainView::OnForceUpdateCurTask});
        API().NotifyMgr->UnReg(NotifyKeys::OnMainViewClearHelperBgIndex, {this, &MainView::ClearHelperBgIndex});
    }
    // Both routines work on this view's objects and must not outlive it.
    mRoutine.Stop();
    randomWeatherRoutine.Stop();
    BaseView::OnDestroy();
}

// "OnForceUpdateCurTask" is raised by the task dialog while it covers this screen, and the main bar resets the
// companion screen's page whenever it switches screens, so both stay while hidden.
void MainView::RegNotifications(bool reg) {
    NotifyManager& bus = *API().NotifyMgr;
    // One list serves both directions, so a handler added here is also removed on hiding. A
    // handler registered outside the list needs its own UnReg.
    const std::pair<std::string_view, NotifyHandler> handlers[] = {
        {NotifyKeys::OnUpdataRandomEvent, {this, &MainView::OnUpdataRandomEvent}},
        {NotifyKeys::OnUpdateCurTask, {this, &MainView::OnUpdateCurTask}},
        {NotifyKeys::OnLockMainViewDrag, {this, &MainView::OnLockMainViewDrag}},
        {NotifyKeys::OnMainViewSwitchPanel, {this, &MainView::OnMainViewSwitchPanel}},
        {NotifyKeys::OnRegMainViewCameraRoot, {this, &MainView::OnRegMainViewCameraRoot}},
        {NotifyKeys::OnUpdateUserMoney, {this, &MainView::OnUpdateUserMoney}},
        {NotifyKeys::OnMainViewStartGuide, {this, &MainView::OnMainViewStartGuide}},
        {NotifyKeys::OnMainViewAutoDragLeft, {this, &MainView::OnMainViewAutoDragLeft}},
        {NotifyKeys::OnEventChestOpened, {this, &MainView::OnEventChestOpened}},
        {NotifyKeys::OnMainViewOpenTaskDialog, {this, &MainView::OnMainViewOpenTaskDialog}},
        {NotifyKeys::OnToChangeRandomWeather, {this, &MainView::OnToChangeRandomWeather}},
        {NotifyKeys::OnMainUIBarViewOnClickBtn, {this, &MainView::OnMainUIBarViewOnClickBtn}},
        {NotifyKeys::OnMainViewSelectChapterID, {this, &MainView::OnMainViewSelectChapterID}},
        {NotifyKeys::OnMainViewEntranceClick, {this, &MainView::OnMainViewEntranceClick}},
        {NotifyKeys::OnGameEventChgPVPTeam, {this, &MainView::OnGameEventChgPVPTeam}},
        {NotifyKeys::OnUpdateLevel, {this, &MainView::OnUpdateLevel}},
        {NotifyKeys::OnMainViewClickAIBtn, {this, &MainView::OnMainViewClickAIBtn}},
        {NotifyKeys::OnMainViewCheckBtnEffectShow, {this, &MainView::CheckMainBtnEffectShow}},
        {NotifyKeys::OnMainViewStopAIFight, {this, &MainView::OnMainViewStopAIFight}},
        {NotifyKeys::OnOperationGuide, {this, &MainView::OnOperationGuide}},
        {NotifyKeys::OnJumpEvent, {this, &MainView::OnJumpEvent}},
        {NotifyKeys::OnEnterTowerEventUI, {this, &MainView::OnEnterTowerEventUI}},
        // A screen that opens over this one tells no change of the list; one that closes does.
        {NotifyKeys::OnViewOpen, {this, &MainView::ShowCardButtonsUnlessAnAwardStands}},
    };
    for (const auto& [key, handler] : handlers) {
        if (reg) {
            bus.Reg(key, handler);
        } else {
            bus.UnReg(key, handler);
        }
    }
    if (!reg) return;
    bus.Reg(NotifyKeys::OnForceUpdateCurTask, {this, &MainView::OnForceUpdateCurTask});
    bus.Reg(NotifyKeys::OnMainViewClearHelperBgIndex, {this, &MainView::ClearHelperBgIndex});
}

// ---- The page and the task flow

void MainView::AutoSelPanel(PageChoice tochapter, bool istriggerguide) {
    // Starts from an unlocked page; CheckAutoHandleTask locks it again if a dialog is due.
    SetTaskLockObject(false);
    MainPanel->CheckRefreshTask();
    // Set to 0 first, so that without a task no old number is left behind.
    const int previous = std::exchange(mCurShowTaskID, 0);
    const int task = CurTaskID();
    if (task == 0) return;
    mCurShowTaskID = task;
    // A forced chapter lasts only as long as its task: going from task 12 to 13 drops it, while
    // opening the page again on 12 keeps it.
    if (task != previous) mForceChapterID = 0;
    // When the task flow has taken charge, neither the guide nor the requested page may interfere
    // with it.
    if (CheckAutoHandleTask()) return;
    if (istriggerguide) API().StartRoutine(API().GuideMgr->OpenViewTrigger(std::string(ViewList::MainView)));
    // With a forced chapter, the event pages keep what they show instead of being given the task's
    // own chapter.
    if (mForceChapterID == 0) {
        const std::string chapter = TaskChapter(task);
        if (chapter.empty()) {
            LogTaskWithoutChapter(task);
            // Without a chapter there is nothing to give the event pages, so the carousel goes to
            // its chapter page and a task is requested again.
            OnScrollToChapterNow();
            OnAutoGetTask();
            return;
        }
        MainPanel->OnInitAsChapter(chapter, false);
    }
    // EventThenNext is EventNoChange followed by one slide to the left. NoChange leaves the
    // carousel where it stands, although the chapter above has been set.
    switch (tochapter) {
        case PageChoice::Home:
            MainPanel->SetCurShowAsChapter(true, true, false);
            break;
        case PageChoice::EventNoChange:
            MainPanel->SetCurShowAsChapter(false, true, false);
            break;
        case PageChoice::EventThenNext:
            MainPanel->SetCurShowAsChapter(false, true, false);
            MainPanel->AutoDragLeft();
            break;
        case PageChoice::Buttons:
            MainPanel->SetCurShowAsChapter(false, true, true);
            break;
        case PageChoice::NoChange:
            break;
    }
}

// True means that the task flow has acted and the caller must stop; false leaves the page to the
// caller. Most branches only start a routine, so the task has usually not changed yet when this
// returns.
bool MainView::CheckAutoHandleTask() {
    const int task = CurTaskID();
    if (task == 0) {
        GameLogError("当前没有任务,尝试获取任务:");
        OnAutoGetTask();
        return true;
    }
    // Only logged: a task without a chapter can still be handed in or completed below.
    if (TaskChapter(task).empty()) LogTaskWithoutChapter(task);
    const GameTaskStatus& status = API().TaskMgr->CurTask();
    switch (status.State()) {
        case GameTaskState::WaitAward:
            SetTaskLockObject(true);
            // While the card-drawing screen is open the page underneath stays where it is, but the
            // dialog is still started.
            if (!API().ViewMgr->IsViewOpen(ViewList::DrawCardEventView)) OnScrollToChapterNow();
            API().StartRoutine(DelayOpenTaskDialogView(task));
            return true;
        case GameTaskState::WaitPickUp:
            SetTaskLockObject(true);
            OnScrollToChapterNow();
            API().StartRoutine(DelayOpenTaskDialogView(task));
            return true;
        case GameTaskState::TaskOver:
            // After the last task there is nothing to fetch, so the page is shown as usual.
            if (API().TaskMgr->IsEndOfTask(task)) return false;
            API().StartRoutine(AutoGetNextTask());
            return true;
        default: {
            const MyUserData& user = *API().MyUser;
            // Targets may already be met when a task is looked at, for instance one that asks for
            // a level the player has. Such a task is completed at once, without waiting for a
            // further event.
            const bool reached = status.CheckTaskTargetOver(
                [&user](int, TaskConditionType type, const std::string& sys, int needed, int done) {
                    return user.SpecialTaskConditionCheck(type, sys, needed, done);
                });
            if (!reached) return false;
            API().StartRoutine(TryCompleteTask());
            return true;
        }
    }
}

void MainView::OnAutoGetTask() { API().StartRoutine(API().TaskMgr->AutoGetTask()); }

// Showing the lock also starts the routine that hides it, so callers need not unlock the page
// themselves.
void MainView::SetTaskLockObject(bool show) {
    ObjTaskLock->SetActive(show);
    if (show) API().StartRoutine(DelayHideTaskLockObject());
}

void MainView::OnScrollToChapterNow() { MainPanel->SetCurShowAsChapter(true, true, false); }

// Leaves mCurShowTaskID alone, so that a forced update that follows still recognises the task as
// new.
void MainView::OnUpdateCurTask() {
    if (CurTaskID() == 0) {
        API().SysMessage_Red("闯关中断");
        GameLogError("闯关中断");
        return;
    }
    MainPanel->CheckRefreshTask();
    // A forced chapter stays on the event pages when the task changes its state.
    if (CheckAutoHandleTask() || mForceChapterID != 0) return;
    // A task taken without its dialog never passes the dialog's forced update, which gives the event pages their
    // chapter; without this they would stay empty until the page is opened again.
    const std::string chapter = TaskChapter(CurTaskID());
    if (!chapter.empty()) MainPanel->OnInitAsChapter(chapter, false);
}

void MainView::OnForceUpdateCurTask() {
    const int task = CurTaskID();
    if (task == 0) return;
    MainPanel->CheckRefreshTask();
    // The new number is stored before the chapter is looked up. Going from task 12 to 13 gives
    // true once; a repeated notification for 13 gives false.
    const bool changed = task != std::exchange(mCurShowTaskID, task);
    const std::string chapter = TaskChapter(task);
    if (chapter.empty()) return;
    MainPanel->OnInitAsChapter(chapter, changed);
    MainPanel->SetCurShowAsChapter(true, true, false);
}

void MainView::OnMainViewOpenTaskDialog() {
    if (API().TaskMgr->CurTask().State() == GameTaskState::WaitAward) API().StartRoutine(DelayOpenTaskDialogView());
}

// ---- The automatic fight

void MainView::OnUpdate() {
    BaseView::OnUpdate();
    // A hidden screen must not enter events, even if the automatic fight is still switched on.
    if (IsShow) CheckIsAutoFight();
}

// A chain of gates run at each update: the first one that does not let the fight go on returns,
// and the next update tries again. Nothing here waits.
void MainView::CheckIsAutoFight() {
    SettingManager& settings = *API().SetMgr;
    if (!settings.IsAutoFight()) {
        // Acts only on the change from on to off, so the dots are not reset at every update.
        if (ObjAutoFightLock->IsActive()) {
            ObjAutoFightLock->SetActive(false);
            StopAutoFightText();
        }
        return;
    }
    // The lock's active state doubles as the memory that the animation is running; without this
    // test it would restart at every update.
    if (!ObjAutoFightLock->IsActive()) {
        ObjAutoFightLock->SetActive(true);
        mRoutine.Stop();
        mRoutine = API().StartRoutine(AutoFightTextAnim());
    }
    // A stage that has nothing left to deal draws nothing, and the draws' own watch would never end the fight.
    API().GameEventMgr->RunAutoFightWatchdog();
    // Read a second time because the watchdog may just have ended the fight.
    if (!settings.IsAutoFight()) return;
    // No second entry begins while one is pending, and a page is not judged while it is still
    // moving.
    if (mIsDelayAutoEnterFight || MainPanel->IsScrolling()) return;
    // Leaves the player time to see the card: 0.5 seconds after a scroll nothing happens yet, from
    // 0.8 on the card is judged.
    if (TotalSeconds(DateTime::Now() - MainPanel->LastScrollOverTime) < kAutoFightRestSeconds) return;
    const Ref<SceneObject> page = MainPanel->TryGetCurShowEventUI();
    // No event page is in front, as on the home page, so the carousel slides on towards one.
    if (!page) return MainPanel->AutoDragLeft();
    const auto card = page->Get<MainViewEventPageUI>();
    if (!card || !card->CurEventData()) {
        // An empty page is left only for one that has a card. With both empty the fight waits here
        // instead of sliding back and forth.
        if (HoldsACard(OtherEventPage(page))) return MainPanel->AutoDragLeft();
        return GameLog("当前空数据 等待！！！");
    }
    const RowReader row(TableDef::GAMEEVENT, card->CurEventData()->EventID);
    // Both tests must pass: the kind has to be one that can be fought automatically, and the flag
    // has to be among the player's choices.
    if (!IsAutoFightKind(row.Enum<GameEventKind>(TABGameEvent::EventKind)) ||
        !PassesAutoFightFlags(row.Str(TABGameEvent::AutoFightFlag), settings.AutoFightFlag)) {
        // It passes over a card only onto another: a page that has none would leave the player before an empty frame
        // until the watch above ends the fight, with the card that it could not enter gone.
        if (HoldsACard(OtherEventPage(page))) MainPanel->AutoDragLeft();
        return;
    }
    API().StartRoutine(TryDelayAutoEnterFight(page));
}

Ref<SceneObject> MainView::OtherEventPage(const Ref<SceneObject>& page) const {
    // Any argument other than EventUI1, null included, gives EventUI1.
    return page == MainPanel->EventUI1 ? MainPanel->EventUI2 : MainPanel->EventUI1;
}

bool MainView::HoldsACard(const Ref<SceneObject>& page) {
    const auto card = MainViewMainPanel::EventPage(page);
    return card && card->CurEventData();
}

void MainView::StopAutoFightText() {
    // Stopping the routine leaves the dots as they were at that moment, so they are hidden one by
    // one afterwards.
    mRoutine.Stop();
    for (const auto& dot : {RTFImgOne, RTFImgTwo, RTFImgThree})
        if (dot) dot->SetActive(false);
}

void MainView::RefreshCostShow() {
    MainPanel->OnUpdateUserMoney();
    // The card is refreshed whether or not it is showing, so its costs are right when it comes up.
    if (const auto card = SingleCard()) card->OnUpdateUserMoney();
}

// ---- Notifications

void MainView::OnUpdataRandomEvent(const NotifyParams& params) {
    // A notification without a chapter number is ignored.
    if (const auto chapter = params.GetParams<int>("ChapterID"))
        API().StartRoutine(OnRefreshEventByChapterUI(*chapter));
}

void MainView::OnLockMainViewDrag(const NotifyParams& params) {
    const float value = params.GetData<float>().value_or(0);
    ScreenLock->Lock(value);
}

void MainView::OnMainViewSwitchPanel() { MainPanel->AutoSwitchChapterOrEvent(); }

void MainView::OnRegMainViewCameraRoot(const NotifyParams& params) {
    const auto root = params.GetData<Ref<SceneObject>>();
    // Without the comparison, a root that registers twice would be destroyed by the next line and
    // then kept as the current one.
    if (!root || *root == ObjCameraRoot) return;
    if (ObjCameraRoot) ObjCameraRoot->Destroy();
    ObjCameraRoot = *root;
}

void MainView::OnMainViewStartGuide(const NotifyParams& params) {
    MainPanel->SetGuideAnim(params.GetData<int>().value_or(0));
}

// Opens the model only on the carousel's current page; while the stand-alone card is up, this
// handler leaves it alone.
void MainView::OnEventChestOpened() {
    if (const auto card =
            IsSinglePanelShown() ? nullptr : MainViewMainPanel::EventPage(MainPanel->TryGetCurShowEventUI()))
        card->OpenModel();
}

void MainView::OnMainViewAutoDragLeft() {
    if (!IsSinglePanelShown()) return MainPanel->AutoDragLeft();
    const auto card = SingleCard();
    // With the stand-alone card up, moving on means another event of the same kind and chapter. If
    // the card is missing, the default values do no harm: ShowSinglePanelEvent finds no card
    // either and brings the carousel back.
    ShowSinglePanelEvent(card ? card->GEventKind() : GameEventKind{}, card ? card->ChapterSys() : "");
}

void MainView::OnEnterTowerEventUI() {
    ShowSinglePanelEvent(GameEventKind::爬塔, std::string(kTowerChapter));
    // Comes after the attempt, because the bottom bar depends on whether the card stayed up.
    CheckMainBtnEffectShow();
}

bool MainView::ShowSinglePanelEvent(GameEventKind kind, const std::string& chaptersys) {
    MainPanel->Object().SetActive(false);
    EventSinglePanel->SetActive(true);
    const auto card = SingleCard();
    const bool made = card && card->SetEvent(kind, chaptersys);
    if (made) return true;
    // The card hides itself when its chapter has no such event; the carousel must not stay hidden with it.
    EventSinglePanel->SetActive(false);
    MainPanel->Object().SetActive(true);
    return false;
}

void MainView::OnGameEventChgPVPTeam(const NotifyParams& params) { MainPanel->OnGameEventChgPVPTeam(params); }

void MainView::OnUpdateLevel() {
    MainPanel->RefrashHomUIBtns();
    // Remembered here too, so that the next opening does not refresh the buttons again for the
    // same level.
    mLastOpenLv = API().MyUser->Level;
}

void MainView::OnMainViewClickAIBtn(const NotifyParams& params) {
    MainPanel->SetAIBtnState(params.GetData<bool>().value_or(false));
}

void MainView::OnMainViewStopAIFight() { MainPanel->SetAIBtnStateByAIState(); }

void MainView::CheckMainBtnEffectShow() {
    // The chapter selection switches off only the button effects; the bottom bar below depends on
    // the card and the panel's flag.
    const bool show = !API().ViewMgr->IsViewOpen(ViewList::MainChapterSelectView) && !IsSinglePanelShown();
    if (MainPanel->HomeUI) MainPanel->HomeUI->SetShowBtnEffect(show);
    if (MainPanel->BtnUI) MainPanel->BtnUI->SetShowBtnEffect(show);
    if (IsSinglePanelShown()) {
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewHideBottom);
    } else if (MainPanel->IsShowMainUIBarBottom) {
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewShowBottom);
    }
}

void MainView::OnViewListChange(int index, const std::vector<Ref<BaseView>>&) {
    ShowCardButtonsUnlessAnAwardStands();
    // Index 0 or 1 works the effects and the bar out afresh. From 2 on the effects simply go off
    // and the bar is left as it is.
    if (index < 2) return CheckMainBtnEffectShow();
    if (MainPanel->HomeUI) MainPanel->HomeUI->SetShowBtnEffect(false);
    if (MainPanel->BtnUI) MainPanel->BtnUI->SetShowBtnEffect(false);
}

void MainView::ShowCardButtonsUnlessAnAwardStands() {
    const bool show = !API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView);
    const auto apply = [show](MainViewEventCard& card) {
        // SetActive is called only on a real change, since this runs at every opening of a screen
        // and every change of the list.
        if (card.RTFEnterBtn && card.RTFEnterBtn->IsActive() != show) card.RTFEnterBtn->SetActive(show);
    };
    if (MainPanel) MainPanel->ForEventPages(apply);
    if (const auto single = SingleCard()) apply(*single);
}

void MainView::DestroyEffOnViewClose() const {
    API().UIEffMgr->DestroyEffectAndPrefab({"UI-08orangespace_lock", "UI-09purplespace_lock", "UI-10bluespace_lock",
                                            "UI-11redspace_lock", "UI-12greenspace_lock"});
}

bool MainView::IsShowSignIn() const {
    const auto& days = API().MyUser->USevenDay;
    if (!days) return false;
    const int day = days->GetCurDay(API().GetSvrTime());
    // The sign is tested first, so GetDayState is never asked for a negative day. Without a
    // fetched week the answer is false as well.
    return day >= 0 && days->GetDayState(day) != UserSevenDays::STATE_GET;
}

// ---- Buttons that open other screens

void MainView::Uix_OnOpenEmail() { API().ViewMgr->Open(ViewList::EmailView, ViewParams::NotCloseOher()); }

void MainView::Uix_OnOpenSet() { API().ViewMgr->Open(ViewList::ComSetView, ViewParams::NotCloseOher()); }

void MainView::Uix_OnOpenSound() { API().ViewMgr->Open(ViewList::AudioSetTipView, ViewParams::NotCloseOher()); }

void MainView::Uix_OnOpenUserCtrl() { API().ViewMgr->Open(ViewList::BindAccView, ViewParams::NotCloseOher()); }

void MainView::Uix_OnOpenSrcGift() { API().ViewMgr->Open(ViewList::SrcInfoView, ViewParams::NotCloseOher()); }

void MainView::Uix_OnOpenAch() {
    const int lock = Tables().GetParameter<int>("各功能开放等级_自动开团");
    // The level itself is enough: with a limit of 30, level 29 gets the message and level 30 opens
    // the screen.
    if (API().MyUser->Level < lock) return ShowLocked("%lv%级解锁3v3", "%lv%", lock);
    API().ViewMgr->Open(ViewList::PVP3V3View, ViewParams::NotCloseOher());
}

void MainView::Uix_OnOpenLadder() { API().ViewMgr->Open(ViewList::LadderView, ViewParams::CloseOther()); }

void MainView::Uix_OnOpenAlchemyBoxView() {
    // A negative limit becomes 0, so it locks nobody out and never appears in the message.
    const int lock = std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_炼金盒"), 0);
    if (API().MyUser->Level < lock) return ShowLocked("%N级解锁", "%N", lock);
    API().ViewMgr->Open(ViewList::AlchemyBoxView, ViewParams::CloseOther());
}

}  // namespace QZ::Game
