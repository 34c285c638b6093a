// The adventure page's entrances and chapter jumps, and the routines that its task flow and automatic fight start.
#include <algorithm>
#include <memory>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "features/adventure/MainView.h"
#include "features/adventure/MainViewMainPanel.h"
#include "features/adventure/cards/MainViewEventPageUI.h"
#include "features/battle/DungeonManager.h"
#include "features/events/GameEventManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/events/NotifyWait.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "player/records/UserGameEventData.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/params/ChapterListParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr int kSecretRealmFirst = 200;
constexpr int kSecretRealmLast = 300;

// The gate of a feature level: below it the red "%N级解锁" and false.
bool PassesLevel(std::string_view parameter) {
    const int lock = std::max(MyUserData::GetFunctionLimitLevel(parameter), 0);
    if (API().MyUser->Level >= lock) return true;
    API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", lock));
    return false;
}

void OpenClosing(std::string_view view) { API().ViewMgr->Open(view, ViewParams::CloseOther()); }

}  // namespace

// ---- Feature buttons

void MainView::Uix_OnOpenSkillTempleView() {
    if (PassesLevel("各功能开放等级_三路塔")) OpenClosing(ViewList::SkillTempleView);
}

void MainView::Uix_OnClickConstellationBtn() {
    if (!PassesLevel("各功能开放等级_星座")) return;
    if (API().MyUser->Power <= kConstellationPower) return API().SysMessage_Red("80万战斗力解锁");
    OpenClosing(ViewList::ConstellationView);
}

void MainView::Uix_OnClickOpenPotencyView() {
    if (!PassesLevel("各功能开放等级_潜能")) return;
    if (API().MyUser->Power <= kPotencyPower) return API().SysMessage_Red("24万战斗力解锁");
    OpenClosing(ViewList::PotencyView);
}

void MainView::Uix_OnClickOfflieBtn() {
    if (!PassesLevel("各功能开放等级_躺赢寻宝")) return;
    API().ViewMgr->Open(ViewList::OfflineTreasureTipView, ViewParams::NotCloseOher());
}

void MainView::Uix_OnClickPVPBtn() { API().ViewMgr->Open(ViewList::PVP3V3View, ViewParams::NotCloseOher()); }

void MainView::Uix_OnOpenChapterSelectPanel() {
    if (!PassesLevel("各功能开放等级_寻宝")) return;
    int start = Tables().GetParameter<int>("主界面入口按钮_秘境起始章节");
    int end = Tables().GetParameter<int>("主界面入口按钮_秘境结束章节");
    if (start < 1) start = kSecretRealmFirst;
    if (end < 1) end = kSecretRealmLast;
    OpenChapterSelectView(start, end, "秘境寻宝");
}

void MainView::Uix_OnTipsNotOpen() { API().SysMessage_Red("尚未开启"); }

void MainView::Uix_CloseSinglePanel() {
    EventSinglePanel->SetActive(false);
    MainPanel->Object().SetActive(true);
    CheckMainBtnEffectShow();
}

void MainView::Uix_CloseChapterSelectPanel() {
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    CheckMainBtnEffectShow();
}

void MainView::Uix_SwitchToTask() { API().StartRoutine(OnDelaySwitchToTask()); }

void MainView::OpenChapterSelectView(int startindex, int endindex, std::string shownameid) {
    API().ViewMgr->Open(ViewList::MainChapterSelectView,
                        ViewParams::NotCloseOher(ChapterSelectViewParams{
                            .startchapter = startindex, .endchapter = endindex, .shownameid = std::move(shownameid)}));
    CheckMainBtnEffectShow();
}

// ---- Notifications of the second half

void MainView::OnMainViewEntranceClick(const NotifyParams& params) {
    const auto type = params.GetParams<MainViewEntranceType>("Type");
    const auto sys = params.GetParams<std::string>("SysName");
    const auto start = params.GetParams<int>("StartChapter");
    const auto end = params.GetParams<int>("EndChapter");
    const auto kind = params.GetParams<GameEventKind>("EventKind");
    const auto nameId = params.GetParams<std::string>("ShowNameID");
    if (!type || !sys || !start || !end || !kind || !nameId) return;
    switch (*type) {
        case MainViewEntranceType::单一关卡:
            if (sys->empty()) return API().SysMessage_Red("尚未开放");
            API().StartRoutine(OnSelectChapterID(StringEx::ToInt(*sys)));
            return;
        case MainViewEntranceType::可选择关卡:
            return OpenChapterSelectView(*start, *end, *nameId);
        case MainViewEntranceType::单独界面事件类型:
            ShowSinglePanelEvent(*kind, *sys);
            return CheckMainBtnEffectShow();
        case MainViewEntranceType::打开界面:
            if (sys->empty()) return API().SysMessage_Red("尚未开放");
            return OpenClosing(*sys);
        default:
            return;
    }
}

void MainView::OnMainViewSelectChapterID(const NotifyParams& params) {
    const auto chapter = params.GetParams<int>("ChapterID");
    if (!chapter) return;
    API().StartRoutine(OnSelectChapterID(*chapter));
    Uix_CloseChapterSelectPanel();
}

void MainView::OnJumpEvent(const NotifyParams& params) {
    const auto isTask = params.GetParams<int>("IsTask");
    const auto data = params.GetParams<UserGameEventData>("EventData");
    if (!isTask || !data || data->EventID == 0) return;
    API().StartRoutine(OnJumpChapterEvent(*data, *isTask));
}

void MainView::OnOperationGuide(const NotifyParams& params) {
    const auto kind = params.GetParams<NoviceGuideOverKind>("GuideOverKind");
    if (!kind) return;
    if (*kind == NoviceGuideOverKind::右滑) MainPanel->AutoDragRight();
    if (*kind == NoviceGuideOverKind::左滑) OnMainViewAutoDragLeft();
}

void MainView::OnToChangeRandomWeather(const NotifyParams& params) {
    randomWeatherRoutine.Stop();
    randomWeatherRoutine =
        API().StartRoutine(MainPanel->OnToChangeRandomWeather(params.GetData<std::string>().value_or("")));
}

void MainView::OnMainUIBarViewOnClickBtn() { MainPanel->ScrollToSettingPanel(); }

// ---- Routines. They run on the application object, and each wait may outlive the screen: they check it after.

Routine MainView::TryDelayAutoEnterFight(Ref<SceneObject> eventui) {
    if (!eventui || mIsDelayAutoEnterFight) co_return;
    const Ref<MainView> self = this;
    mIsDelayAutoEnterFight = true;
    co_await platform::Seconds{kAutoEnterDelay};
    if (!self) co_return;
    // Only the card still in front is entered. A refused entry moves the carousel on during the wait, and the page that
    // it leaves is dealt the card after the new front one: entering that would fight the cards out of turn and bring
    // its spent card to the front after the battle, where the automatic fight would stand for good before a card whose
    // key it has entered already. The page in front is tried afresh once the carousel has come to rest.
    const bool inFront = !MainPanel->IsScrolling() && MainPanel->TryGetCurShowEventUI() == eventui;
    const auto card = inFront && eventui ? eventui->Get<MainViewEventPageUI>() : nullptr;
    // An entry whose reply was lost or unreadable may still have been taken, and its battle's start may have come
    // meanwhile: a second entry would take that battle's place, and leave its spent card in front of the carousel
    // once the one battle that ends has moved the carousel on by one.
    if (card && card->CurEventData() && !API().DungeonMgr->IsBattleUnderWay()) {
        const SettingManager& settings = *API().SetMgr;
        UserGameEventData& event = card->EditCurEventData();
        event.isAutoFight = settings.IsAutoFight() ? 1 : 0;
        event.isOpenSellSuit = settings.isOpenAutoSellNormalSuit ? 1 : 0;
        event.isOpenSellEquip = settings.isOpenAutoSellNormalEquip ? 1 : 0;
        mAutoEnterIsNew = false;
        co_await API().GameEventMgr->TryAutoFightEnter(event.RandomString, {this, &MainView::OnAutoEnterKey});
        if (!self) co_return;
        if (mAutoEnterIsNew && card && card->CurEventData()) {
            if (!API().SetMgr->IsAutoFight()) {
                API().GameEventMgr->ClearAutoEnterKey();
            } else if (API().GameEventMgr->CheckEventCostEnough(card->CurEventData()->EventID)) {
                card->Uix_TryEnterEvent();
            } else {
                OnMainViewAutoDragLeft();
            }
        }
    }
    mIsDelayAutoEnterFight = false;
}

Routine MainView::AutoFightTextAnim() {
    const Ref<MainView> self = this;
    const auto dots = {RTFImgOne, RTFImgTwo, RTFImgThree};
    const auto showAll = [&dots](bool shown) {
        for (const auto& dot : dots)
            if (dot) dot->SetActive(shown);
    };
    showAll(false);
    co_await platform::Seconds{kDotSeconds};
    while (self) {
        for (const auto& dot : dots) {
            if (!self) co_return;
            if (dot) dot->SetActive(true);
            co_await platform::Seconds{kDotSeconds};
        }
        if (!self) co_return;
        showAll(false);
        co_await platform::Seconds{kDotSeconds};
    }
}

Routine MainView::OnSelectChapterID(int chapterid) {
    if (!Tables().HasTab(TableDef::CHAPTER, chapterid)) {
        API().SysMessage_Red("尚未开放");
        co_return;
    }
    const Ref<MainView> self = this;
    mForceChapterID = chapterid;
    co_await MainPanel->OnRefreshEventByChapterUI(chapterid);
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    if (!self) co_return;
    CheckMainBtnEffectShow();
    co_await platform::Seconds{kSlideAfterJump};
    if (self) MainPanel->AutoDragLeft();
}

Routine MainView::OnJumpChapterEvent(UserGameEventData eData, int isTask) {
    const Ref<MainView> self = this;
    mForceChapterID = eData.ChapterID;
    // The pages dealt after the jumped-to card come from the chapter that the carousel shows, so it must be the
    // event's: otherwise a realm seen before a task's Go would deal the cards that follow the task's stage.
    co_await MainPanel->OnRefreshEventByChapterUI(eData.ChapterID);
    co_await MainPanel->OnRefreshJumpEvent(eData, isTask);
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    if (!self) co_return;
    CheckMainBtnEffectShow();
    co_await platform::Seconds{kSlideAfterJump};
    if (self) MainPanel->AutoDragLeft();
}

Routine MainView::OnDelaySwitchToTask() {
    const Ref<MainView> self = this;
    if (mForceChapterID != 0) {
        mForceChapterID = 0;
        AutoSelPanel(PageChoice::NoChange, false);
    }
    co_await platform::Seconds{kSlideAfterJump};
    if (self) MainPanel->AutoDragLeft();
}

Routine MainView::AutoGetNextTask() {
    SetTaskLockObject(true);
    co_await platform::Seconds{0.1f};
    OnAutoGetTask();
}

Routine MainView::TryCompleteTask() {
    const Ref<MainView> self = this;
    SetTaskLockObject(true);
    GameTaskManager& tasks = *API().TaskMgr;
    const int task = tasks.GetCurTaskID();
    // The new state comes by push, after the reply; a report that was not sent waits out the second, so that the
    // flow never turns round without a pause.
    NotifyWaitWithTime updated(NotifyKeys::OnUpdateCurTask, 1.0f);
    co_await tasks.AutoCompleteTask();
    if (!self) co_return;
    if (tasks.GetCurTaskID() == task && tasks.CurTask().State() != GameTaskState::WaitAward && updated.Keep())
        co_await updated;
    if (!self) co_return;
    if (task != 0 && tasks.GetCurTaskID() == task && tasks.CurTask().State() == GameTaskState::WaitAward) {
        SetTaskLockObject(true);
        co_await DelayOpenTaskDialogView(task);
    } else {
        // A report that the call layer refused at once, as a second one in flight, would bring the flow straight
        // back here; a frame's wait keeps that from recursing.
        co_await platform::NextFrame{};
        if (self) AutoSelPanel(PageChoice::NoChange, false);
    }
}

// The task is the current one, as it stood when the flow chose this step.
Routine MainView::DelayOpenTaskDialogView(int taskId) {
    if (API().ViewMgr->IsViewOpen(ViewList::TaskDialogView)) co_return;
    GameTaskManager& tasks = *API().TaskMgr;
    const GameTaskState state = tasks.GetCurTaskID() == taskId ? tasks.CurTask().State() : GameTaskState::WaitPickUp;
    const auto text = [taskId](TabColumn column) {
        return TableDef::GetTableString(TableDef::GAMETASK, taskId, column);
    };
    const auto number = [taskId](TabColumn column) {
        return TableDef::GetTableInt(TableDef::GAMETASK, taskId, column);
    };
    const bool noDialog = text(TABGameTask::DialogStart).empty();
    if (state == GameTaskState::WaitPickUp && noDialog) {
        API().StartRoutine(tasks.PickUpCurTask());
        co_return;
    }
    if (state == GameTaskState::WaitAward && noDialog && number(TABGameTask::AwardExp) < 1 &&
        number(TABGameTask::AwardGold) < 1 && text(TABGameTask::Award).empty()) {
        API().StartRoutine(tasks.GetTaskAward());
        co_return;
    }
    if (!API().ViewMgr->IsViewOpen(ViewList::DrawCardEventView)) API().StartRoutine(DelayOpenTaskDialogView());
}

Routine MainView::DelayOpenTaskDialogView() {
    co_await platform::EndOfFrame{};
    // The dialog closes the other screens: awards being shown, as those of a chest, are seen out first.
    while (API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView)) co_await platform::NextFrame{};
    API().SetMgr->SetIsAutoFight(false, "");
    API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::CloseOther());
}

Routine MainView::DelayHideTaskLockObject() {
    const Ref<SceneObject> lock = ObjTaskLock;
    co_await platform::Seconds{kTaskLockSeconds};
    if (lock) lock->SetActive(false);
}

Routine MainView::OnRefreshEventByChapterUI(int chapterid) {
    if (MainPanel) co_await MainPanel->OnRefreshEventByChapterUI(chapterid);
}

Routine MainView::OpenSevenDaysView() {
    if (Tables().GetParameter<int>("02功能开关_七日签到开关") != 1) co_return;
    if (API().MyUser->Level < std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_七日签到"), 0)) co_return;
    const Ref<MainView> self = this;
    co_await platform::Seconds{0.1f};
    if (!self || !IsShowSignIn() || !API().MyUser->USevenDay || !mSevenDayIsFirstOpen) co_return;
    mSevenDayIsFirstOpen = false;
    API().ViewMgr->Open(ViewList::SevenDaysView, ViewParams::NotCloseOher());
}

// Once a log-in, a role that reached the team fight's level and that no one asked yet gets a team made for it.
Routine MainView::CheckAutoOpenPVP3V3() {
    co_await platform::Seconds{0.5f};
    co_await API().GameEventMgr->CheckIsNeedAutoOpen();
    if (API().MyUser->EnterPVPState != AutoTeamFight::Wanted) co_return;
    API().MyUser->EnterPVPState = AutoTeamFight::Started;
    co_await TryAutoStartPVP3V3();
}

Routine MainView::TryAutoStartPVP3V3() {
    auto team = std::make_shared<std::optional<GameEventPVPTeam>>();
    const auto keep = [team](const std::optional<GameEventPVPTeam>& answer) { *team = answer; };
    co_await API().GameEventMgr->OnPVP3V3GetMyTeamInfo(keep);
    if (*team && !(*team)->TeamID.empty()) co_return;
    team->reset();
    co_await API().GameEventMgr->OnCreatePVPTeam("团战PVP基础门票_1档", 1, keep);
    if (!*team) API().MyUser->EnterPVPState = AutoTeamFight::Wanted;
}

}  // namespace QZ::Game
