/*
 * Keeps the bars that frame the other screens: the player's figures and special buttons at the
 * top, the page buttons at the bottom. While shown it listens to a table of notices and redraws
 * the parts they concern from the user record, so it holds no copy of money, level or power. Which
 * bars appear is decided by the topmost open screen below it that states a wish, and is worked out
 * again whenever a screen opens. Page buttons switch screens and, where needed, scenes, in
 * routines that may outlive them. Activity answers are fetched in two stoppable routines, one for
 * the growth activities and one for the first recharge.
 */
#include "features/mainscreen/MainUIBarView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "features/mail/EmailManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/Tween.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interactive.h"
#include "platform/ui/Text.h"
#include "player/ActivityManager.h"
#include "player/HelperLevelUp.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/DropResult.h"
#include "ui/params/ActivityParams.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainUIBarViewButton);
REGISTER_COMPONENT(MainUIBarView);

namespace {

constexpr std::string_view kClickSound = "事件音效_01界面按钮_点击1";
// The least power that enters, compared with <. MMOWorldView keeps the same limit as 49,999
// compared with <=.
constexpr int kEmpirePower = 50'000;
constexpr float kAwardSpacing = 30;
// A drop of fewer flies as one icon from where it was got.
constexpr int kMostSingleIcons = 5;

GameEnterData WithEffect() {
    GameEnterData data = GameEnterData::Normal();
    data.ShowUIEffect = true;
    return data;
}

// Of two screens of one draw order, the one opened later lies over the other: the list of open screens keeps the
// order in which the screens are registered, not that in which they opened.
bool DrawnOver(const BaseView& view, const BaseView& other) {
    const SceneObject& a = view.Object();
    const SceneObject& b = other.Object();
    // Sibling places can only be compared under one parent. Under different parents this answers
    // true, so DecidingView takes the view that comes later in its list.
    if (a.Parent() != b.Parent()) return true;
    return a.SiblingIndex() > b.SiblingIndex();
}

// The screens over which the special buttons stay. SwitchView sends the answer either way, so
// opening a page outside this list hides them.
bool OpensSpecialButtons(std::string_view key) {
    using namespace ViewList;
    for (const std::string_view shown : {ViewList::MainView, TaskView, EmailView, OfflineTreasureTipView,
                                         FirstRechargeView, SevenDaysView, ActivityWealView})
        if (key == shown) return true;
    return false;
}

bool StopsAutoFight(std::string_view key) {
    using namespace ViewList;
    for (const std::string_view stops :
         {HelperBagView, ShopView, CountryView, RoleInfoView, HeadSetTipView, UpgradeRoleTipsView, TaskDialogView})
        if (key == stops) return true;
    return false;
}

}  // namespace

// ---- The page buttons

void MainUIBarViewButton::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ViewName, CloseOther, TextBtnName, selectBg);
}

void MainUIBarViewButton::SetIsSelected(bool selected) {
    // An unchanged state stops here, so the repeated calls from RefreshSelButton do not restart
    // the scaling or the caption check.
    if (selected == mIsSelected) return;
    mIsSelected = selected;
    mIsScaleding = true;
    // The bottom bar is hidden under screens that want none; its caption is checked again when it shows.
    if (ViewName == ViewList::MainView && Object().IsActiveInTree()) StartRoutine(CheckBtnName());
}

// Covers the case that SetIsSelected skips: a routine is not started on an inactive button, so a
// caption that fell out of date while the bar was hidden is corrected here.
void MainUIBarViewButton::OnEnable() {
    if (ViewName == ViewList::MainView) StartRoutine(CheckBtnName());
}

// Sets only the background. SetIsSelected leaves it alone, so the caller has to call both, as
// RefreshSelButton does.
void MainUIBarViewButton::SetSelectState() const {
    if (selectBg) selectBg->SetActive(mIsSelected);
}

void MainUIBarViewButton::OnUpdate() {
    if (!mIsScaleding) return;
    const float target = mIsSelected ? kSelectedScale : kNormalScale;
    const auto* interactive = Object().Peek<Interactive>();
    // Each frame covers 40% of the distance left, so the steps shrink and the target would never
    // quite be reached. From 0.80 towards 0.90, for example, the first step gives 0.84 and the
    // next 0.864.
    const float x = Object().LocalScale().x + (target - Object().LocalScale().x) * 0.4f;
    // Close enough counts as arrived, with one threshold for growing and one for shrinking. If the
    // scale constants change, these must stay just short of them on the right side, or the scaling
    // jumps or does not end.
    const bool arrived = mIsSelected ? x >= 0.84f : x <= 0.81f;
    // A button that cannot be pressed skips the animation and takes its final size at once.
    if (arrived || (interactive && !interactive->IsInteractable())) {
        Object().SetLocalScale(target);
        mIsScaleding = false;
        return;
    }
    Object().SetLocalScale(x);
}

void MainUIBarViewButton::OnPointerClick(const PointerEvent&) {
    if (ViewName.empty()) return;
    API().AudioMgr->PlayEffect(kClickSound);
    // Pressing the page already shown does nothing, except on the adventure button, where it
    // switches between the adventure and the world. This runs on the application object, as the
    // scene change may take the button with it.
    if (ViewName == ViewList::CurMainView()) {
        if (ViewName == ViewList::MainView) API().StartRoutine(OnSwitchWorld());
        return;
    }
    const MyUserData& user = *API().MyUser;
    if (ViewName == ViewList::OfflineTreasureTipView) {
        // A negative limit is raised to 0. The check is the same as on the world screen, so both
        // ways into the treasure hunt open at one level.
        const int lock = std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_躺赢寻宝"), 0);
        if (user.Level < lock) return API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", lock));
    }
    if (ViewName == ViewList::CountryView) {
        const int lock = Tables().GetParameter<int>("各功能开放等级_帝国");
        if (user.Level < lock) return API().SysMessage_Red(Lan::Marked("%N级解锁帝国", "%N", lock));
        if (user.Power < kEmpirePower) return API().SysMessage_Red("5万战斗力解锁");
    }
    StartRoutine(SwitchView());
}

// It may run on the application object, past the button's life: what it opens is taken before the wait.
Routine MainUIBarViewButton::SwitchView() {
    const std::string view = ViewName;
    const bool closeOther = CloseOther;
    if (GameSceneManager::IsScene(SceneDef::WorldScene))
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, {}, {}, WithEffect());
    if (view == ViewList::MainView) API().AudioMgr->PlayBackGround(kAdventureMusic);
    if (view != ViewList::HelperBagView) API().NotifyMgr->Notify(NotifyKeys::OnMainViewClearHelperBgIndex);
    API().ViewMgr->Open(view, closeOther ? ViewParams::CloseOther() : ViewParams::NotCloseOher());
    // Sent after the opening, so the page's own choice for the special buttons is the last word,
    // even if the opened screen sent a notice of its own.
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", OpensSpecialButtons(view));
}

// From the world it goes back through SwitchView. From anywhere else it loads the world scene and
// opens the world screen from the hook passed to the load.
Routine MainUIBarViewButton::OnSwitchWorld() {
    if (GameSceneManager::IsScene(SceneDef::WorldScene)) co_return co_await SwitchView();
    co_await API().SceneMgr->AsyncLoadScene(
        SceneDef::WorldScene, [] { return BeforeSwitchToMMOWorld(); }, {}, WithEffect());
}

// Uses nothing of the button, which may be gone by the time the scene loads.
Routine MainUIBarViewButton::BeforeSwitchToMMOWorld() {
    // Has to be set before the next line, since opening with CloseOther is what hides the main
    // view. With no main view open there is nothing to mark.
    if (const auto main = API().ViewMgr->GetOpenViewByKey(ViewList::MainView)) main->DestroyOnHide = true;
    API().ViewMgr->Open(ViewList::MMOWorldView, ViewParams::CloseOther());
    co_return;
}

Routine MainUIBarViewButton::CheckBtnName() {
    // Waits for the end of the frame, so the caption is read after any scene or selection change
    // made in the same frame.
    co_await platform::EndOfFrame{};
    CheckMainViewBtnShow();
}

void MainUIBarViewButton::CheckMainViewBtnShow() const {
    if (ViewName != ViewList::MainView || !TextBtnName) return;
    const bool inWorld = GameSceneManager::IsScene(SceneDef::WorldScene);
    // The town caption appears only when the adventure page is selected outside the world scene;
    // in the world, or on another page, it reads as the adventure.
    Lan::Show(TextBtnName, !inWorld && mIsSelected ? "回城" : "冒险");
}

void MainUIBarViewButton::OnSwitchToScene(const std::string&) const { CheckMainViewBtnShow(); }

// ---- The bars

MainUIBarView::BarsShown MainUIBarView::ShownFor(NeedMainUIBarKind kind) {
    switch (kind) {
        case NeedMainUIBarKind::OnlyTop:
            return {.Top = true, .Bottom = false};
        case NeedMainUIBarKind::OnlyBottom:
            return {.Top = false, .Bottom = true};
        case NeedMainUIBarKind::HideTopAndBottom:
            return {.Top = false, .Bottom = false};
        default:
            // Also reached with Null, which DecidingKind gives when no open screen states a wish.
            // The bars then follow the defaults of BarsShown.
            return {};
    }
}

// Picks the highest screen below the bar that cares about the bars. With the bar at order 10 and
// screens at 0, 5 (Ignore) and 12, the one at 0 decides: 12 lies above the bar and 5 has no wish.
// Gives null when none is left.
Ref<BaseView> MainUIBarView::DecidingView(const std::vector<Ref<BaseView>>& openViews, int ownOrder) {
    Ref<BaseView> deciding;
    for (const auto& view : openViews) {
        if (!view || view->DrawOrder >= ownOrder || view->DrawOrder < 0) continue;
        if (view->GetNeedMainUIBarKind() == NeedMainUIBarKind::Ignore) continue;
        const bool higher = !deciding || view->DrawOrder > deciding->DrawOrder;
        // Equal draw orders are settled by DrawnOver, as the list order does not tell which screen
        // lies on top.
        if (higher || (view->DrawOrder == deciding->DrawOrder && DrawnOver(*view, *deciding))) deciding = view;
    }
    return deciding;
}

BaseView::NeedMainUIBarKind MainUIBarView::DecidingKind(const std::vector<Ref<BaseView>>& openViews, int ownOrder) {
    const Ref<BaseView> deciding = DecidingView(openViews, ownOrder);
    return deciding ? deciding->GetNeedMainUIBarKind() : NeedMainUIBarKind::Null;
}

float MainUIBarView::ExpFill(std::int64_t exp, int level) {
    std::int64_t need = TableDef::GetTableInt(TableDef::LEVELEXP, level, TABLevelExp::Exp);
    // Keeps the divisor at 1 or more, so a level whose entry is 0 or negative does not divide by
    // zero.
    if (need < 2) need = 1;
    // Divided as doubles, since whole numbers would give 0 until the level is full: 50 of 200
    // gives 0.25. Experience beyond the need, say 250 of 200, is held at 1.
    return std::clamp(static_cast<float>(static_cast<double>(exp) / static_cast<double>(need)), 0.f, 1.f);
}

void MainUIBarView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextName, TextGold, TextDiamond, TextPower, TextLevel, isOpenChangeFrame, headFrameImage, ImgMyHead, ImgWork,
           ImgExp, MainUIBarViewAwardPanel, BtnArr, ObjTop, ObjBottom, ObjHelperTip, ObjShopTip, specialBtnParent,
           emailRedPointObj, wealActivityBtnObj, wealActivityRedPointObj, firstRechargeBtnObj, firstRechargeRedPointObj,
           ObjTestBtn);
    HANDLERS(Uix_OpenHeadSetView, Uix_OnClickFirstRechargeBtn, Uix_OnClickWealBtn, Uix_OnClickSettingBtn, Uix_AddGold,
             Uix_AddDiamond, Uix_OpenTestUpperView);
}

void MainUIBarView::OnStart() {
    BaseView::OnStart();
    const int minutes = Tables().GetParameter<int>("援助强化提示刷新间隔");
    // In minutes. A missing or zero interval takes the default, because 0 would make OnUpdate
    // refresh the hint every frame.
    mTotalTime = minutes < 1 ? kDefaultHelperTipMinutes : minutes;
}

void MainUIBarView::OnUpdate() {
    PlaceSpecialButtons();
    mHelperTipSeconds += Time::Delta();
    // The interval is turned into seconds here: 5 minutes wait for 300 seconds.
    if (mHelperTipSeconds < static_cast<float>(mTotalTime) * 60) return;
    mHelperTipSeconds = 0;
    RefreshHelperTip();
}

void MainUIBarView::PlaceSpecialButtons() {
    if (!specialBtnParent || !specialBtnParent->IsActive()) return;
    // Every frame, as the page below changes without a screen opening: the adventure's stand-alone card comes and goes.
    if (!mSpecialTop) mSpecialTop = specialBtnParent->AnchoredPosition().y;
    const Ref<BaseView> below = DecidingView(API().ViewMgr->GetOpenViewList(), DrawOrder);
    // With a remembered top of -100 and a page top of 40 the buttons go to -140. Without a
    // deciding screen they return to -100.
    const float y = *mSpecialTop - (below ? below->PageTop() : 0);
    // Written only when it differs, as this runs every frame and the place rarely changes.
    if (specialBtnParent->AnchoredPosition().y != y)
        specialBtnParent->SetAnchoredPosition({specialBtnParent->AnchoredPosition().x, y});
}

void MainUIBarView::RefreshHelperTip() { ObjHelperTip->SetActive(HelperLevelUp::AnyCanLevelUp(*API().MyUser)); }

// The one table of notices and their methods. OnParams registers from it and OnHideParams takes
// back from it, so an entry added here is covered on both sides. It must give the same pairs at
// each call.
std::vector<std::pair<std::string_view, NotifyHandler>> MainUIBarView::Handlers() {
    return {
        {NotifyKeys::OnViewOpen, {this, &MainUIBarView::OnViewOpened}},
        {NotifyKeys::OnUpdateUserMoney, {this, &MainUIBarView::RefreshMoney}},
        {NotifyKeys::OnUpdateExp, {this, &MainUIBarView::RefreshLevel}},
        {NotifyKeys::OnUpdateLevel, {this, &MainUIBarView::RefreshLevel}},
        // The whole record, as a login again after a lost link brings it.
        {NotifyKeys::OnUserInfoUpdate, {this, &MainUIBarView::RefreshAll}},
        {NotifyKeys::OnUpdateUserPower, {this, &MainUIBarView::RefreshPower}},
        {NotifyKeys::OnMainUIBarViewChangeSelButton, {this, &MainUIBarView::RefreshSelButton}},
        {NotifyKeys::OnMainUIBarRefreshShowPart, {this, &MainUIBarView::RefreshAll}},
        {NotifyKeys::OnMainUIBarViewGetAward, {this, &MainUIBarView::OnGetAward}},
        {NotifyKeys::OnMainUIBarViewGetAwardCommon, {this, &MainUIBarView::OnGetAwardCommon}},
        {NotifyKeys::OnMainUIBarViewGetDropResult, {this, &MainUIBarView::OnGetDropResult}},
        {NotifyKeys::OnMainUIBarViewShowHeadGetItem, {this, &MainUIBarView::ShowHeadGetItem}},
        {NotifyKeys::OnMainUIBarViewRefrashHeadShow, {this, &MainUIBarView::RefreshHead}},
        {NotifyKeys::OnMainUIBarViewHideBottom, {this, &MainUIBarView::HideBottom}},
        {NotifyKeys::OnMainUIBarViewShowBottom, {this, &MainUIBarView::ShowBottom}},
        {NotifyKeys::OnSelectChangeHeadFrame, {this, &MainUIBarView::OnSelectChangeHeadFrame}},
        {NotifyKeys::OnSetMainSpecialBtnShow, {this, &MainUIBarView::OnSetMainSpecialBtnShow}},
        {NotifyKeys::OnRefreshMailRedState, {this, &MainUIBarView::OnRefreshMailRedState}},
        {NotifyKeys::OnRefreshActivityOpen, {this, &MainUIBarView::RefreshActivityOpen}},
        {NotifyKeys::OnRefreshActivityRedState, {this, &MainUIBarView::RefreshActivityRed}},
        {NotifyKeys::OnResetNickSuccessRefresh, {this, &MainUIBarView::RefreshName}},
        {NotifyKeys::OnRefreshShopRedPoint, {this, &MainUIBarView::RefreshActivityRed}},
        {NotifyKeys::OnRefreshFirstRechargeOpen, {this, &MainUIBarView::RefreshFirstRecharge}},
        {NotifyKeys::OnDisableFirstRechargeBtn, {this, &MainUIBarView::DisableFirstRecharge}},
    };
}

void MainUIBarView::OnParams(const ViewParams&) {
    mHeadTaken = true;
    for (auto& [key, handler] : Handlers()) API().NotifyMgr->Reg(key, handler);
    // Both bars are switched on while they are filled; ApplyBarKind at the end hides those that
    // the screen below does not want.
    ObjTop->SetActive(true);
    ObjBottom->SetActive(true);
    ObjTestBtn->SetActive(GlobalAPI::IsInnerDebug());
    RefreshSelButton();
    RefreshAll();
    // Only the first showing refreshes the helper hint at once; after that the timer in OnUpdate
    // does it.
    if (std::exchange(mIsFirstOpen, false)) RefreshHelperTip();
    // Asked for after the handlers are registered, so that a notice sent during the call reaches
    // the dot.
    API().EmailMgr->CheckUpdateMailRedState();
    RefreshActivityOpen();
    ApplyBarKind();
}

void MainUIBarView::OnHideParams(const ViewParams&) {
    for (const auto& [key, handler] : Handlers()) API().NotifyMgr->UnReg(key, handler);
    // Both fetches end by writing to the bar's buttons and dots, so they are not left running once
    // it is hidden.
    mActivityFetch.Stop();
    mFirstRechargeFetch.Stop();
}

void MainUIBarView::OnViewOpened(const NotifyParams& event) {
    // A notice without a screen name gives an empty key, which matches none of the special cases
    // but still refreshes the bars.
    const std::string key = event.GetParams<std::string>("View").value_or("");
    if (key == ViewList::ShopView) RefreshActivityRed();
    if (StopsAutoFight(key)) API().SetMgr->SetIsAutoFight(false, "no");
    RefreshAll();
    ApplyBarKind();
}

void MainUIBarView::ApplyBarKind() {
    // Worked out from the full list of open screens, not from the one just opened, which may
    // itself be set to Ignore or lie above the bar.
    const BarsShown shown = ShownFor(DecidingKind(API().ViewMgr->GetOpenViewList(), DrawOrder));
    ObjTop->SetActive(shown.Top);
    ObjBottom->SetActive(shown.Bottom);
}

bool MainUIBarView::TopShown() const { return ObjTop->IsActive(); }
bool MainUIBarView::BottomShown() const { return ObjBottom->IsActive(); }

void MainUIBarView::RefreshMoney() {
    TextGold->SetText(std::to_string(API().MyUser->CurGold));
    TextDiamond->SetText(std::to_string(API().MyUser->CurDiamond));
}

void MainUIBarView::RefreshLevel() {
    const MyUserData& user = *API().MyUser;
    TextLevel->SetText("Lv." + std::to_string(user.Level));
    ImgExp->SetFillAmount(ExpFill(user.CurExp, user.Level));
}

void MainUIBarView::RefreshPower() { TextPower->SetText(std::to_string(API().MyUser->Power)); }

void MainUIBarView::RefreshSelButton() {
    for (const auto& button : BtnArr) {
        // Compared with the current main page, not with the last screen opened, so a tip over a
        // page does not move the selection.
        button->SetIsSelected(button->ViewName == ViewList::CurMainView());
        button->SetSelectState();
    }
}

void MainUIBarView::RefreshName() { TextName->SetText(API().MyUser->Nick); }

void MainUIBarView::RefreshHead() {
    const MyUserData& user = *API().MyUser;
    RefreshName();
    IconManager& icons = *API().IconMgr;
    ImgMyHead->SetSprite(icons.GetHeadImg(static_cast<int>(user.Work), user.HeadIcon));
    SetHeadFrame(user.HeadFrame);
    ImgWork->SetSprite(icons.GetComAtlasImg(DEFUserWork::GetWorkImg(user.Work)));
}

void MainUIBarView::RefreshAll() {
    RefreshHead();
    RefreshMoney();
    RefreshLevel();
    RefreshPower();
}

void MainUIBarView::SetHeadFrame(std::string frame) {
    // Without the switch or the image, frames are not drawn at all.
    if (!isOpenChangeFrame || !headFrameImage) return;
    headFrameImage->SetSprite(API().IconMgr->GetHeadFrameImg(frame));
    // Comes after the sprite is set, since the native size is that of the sprite.
    headFrameImage->SetNativeSize();
}

// Shows a chosen frame without writing it to the user record, so the next RefreshHead brings back
// the frame stored there.
void MainUIBarView::OnSelectChangeHeadFrame(const NotifyParams& event) {
    const auto frame = event.GetParams<std::string>("HeadFrame");
    if (!frame || !isOpenChangeFrame || *frame == curShowFrame) return;
    SetHeadFrame(*frame);
}

void MainUIBarView::OnSetMainSpecialBtnShow(const NotifyParams& event) {
    const auto show = event.GetParams<bool>("IsShow");
    if (!show || !specialBtnParent) return;
    specialBtnParent->SetActive(*show);
    // The dot is brought up to date when the buttons appear. Hiding them needs no refresh.
    if (*show) RefreshActivityRed();
}

void MainUIBarView::OnRefreshMailRedState(const NotifyParams& event) {
    if (const auto red = event.GetParams<bool>("MailRedState"); red && emailRedPointObj)
        emailRedPointObj->SetActive(*red);
}

void MainUIBarView::OnGetAward(const NotifyParams& event) {
    const auto pos = event.GetParams<Vec3>("pos");
    const auto startPos = event.GetParams<Vec3>("startPos");
    const auto endPos = event.GetParams<Vec3>("endPos");
    const auto count = event.GetParams<int>("count");
    const auto path = event.GetParams<std::string>("path");
    const auto target = event.GetParams<std::string>("target");
    // All six values are required, and a notice that lacks one is dropped whole. Only the parent
    // may be absent, and is then passed as null.
    if (!pos || !startPos || !endPos || !count || !path || !target) return;
    const Ref<SceneObject> parent = event.GetParams<Ref<SceneObject>>("parent").value_or(nullptr);
    MainUIBarViewAwardPanel->SetAwardPanel(*count, *pos, *startPos, *endPos, *path, *target, kAwardSpacing, parent);
}

void MainUIBarView::OnGetAwardCommon(const NotifyParams& event) {
    const auto kind = event.GetParams<DropKind>("DropKind");
    const auto id = event.GetParams<int>("ID");
    const auto count = event.GetParams<int>("count");
    if (!kind || !id || !count) return;
    // Only a count of exactly 1 takes the single form; the count itself is not passed on in either
    // case.
    if (*count == 1) return MainUIBarViewAwardPanel->SetSingleAwardPanel(*kind, *id);
    MainUIBarViewAwardPanel->SetAllAwardPanel(*kind, *id);
}

void MainUIBarView::OnGetDropResult(const NotifyParams& event) {
    const auto drop = event.GetParams<DropResult>("DR");
    if (!drop) return;
    const std::string target = event.GetParams<std::string>("Target").value_or("");
    // Without a target the drop is shown like a common award, with no flight and no pulse of the
    // head.
    if (target.empty()) {
        if (drop->Count == 1) return MainUIBarViewAwardPanel->SetSingleAwardPanel(drop->Kind, drop->ID);
        return MainUIBarViewAwardPanel->SetAllAwardPanel(drop->Kind, drop->ID);
    }
    const Handler<> pulse{this, &MainUIBarView::ShowHeadGetItem};
    // With a target, 5 or more use the form for many, while 1 to 4 fly as one icon from the given
    // start.
    if (drop->Count >= kMostSingleIcons) return MainUIBarViewAwardPanel->SetAllDropResult(*drop, target, pulse);
    // A notice without a start place lets the icon begin off the screen.
    const Vec3 start = event.GetParams<Vec3>("SPos").value_or(
        Vec3(MainUIBarViewAwardPanelUI::kOffScreen, MainUIBarViewAwardPanelUI::kOffScreen, 0));
    MainUIBarViewAwardPanel->SetDropResult(*drop, start, target, pulse);
}

// Swells the head to 1.2 and back, 0.2 seconds each way. Calls during a pulse are only counted, so
// two animations never fight over the scale.
void MainUIBarView::ShowHeadGetItem() {
    if (mHeadPulsing) {
        ++mTweenerHeadCount;
        return;
    }
    mHeadPulsing = true;
    const Tween pulse = Tween::Sequence(ImgMyHead->Object());
    pulse.Append(Tween::Scale(ImgMyHead->Object(), Vec3(1.2f), 0.2f));
    pulse.Append(Tween::Scale(ImgMyHead->Object(), Vec3(1), 0.2f)).OnComplete([this] {
        mHeadPulsing = false;
        // However many calls came in, they are answered by one more pulse: three arrivals during a
        // pulse set the count to 3, which is cleared here and starts a single new one. The busy
        // flag must be cleared first, or that call would only count itself.
        if (std::exchange(mTweenerHeadCount, 0) > 0) ShowHeadGetItem();
    });
}

// Holds only until the next screen opens or the bar is shown again, as ApplyBarKind then sets the
// bar anew.
void MainUIBarView::HideBottom() { ObjBottom->SetActive(false); }
void MainUIBarView::ShowBottom() { ObjBottom->SetActive(true); }

void MainUIBarView::RefreshActivityOpen() {
    const bool open = API().MyUser->Level >= Tables().GetParameter<int>("各功能开放等级_活动_福利");
    if (wealActivityBtnObj) wealActivityBtnObj->SetActive(open);
    // Below the gate nothing is fetched, and the first recharge button keeps the state it had.
    if (!open) return;
    // An earlier fetch is stopped before the new one takes its handle; otherwise the older could
    // no longer be stopped and both would write to the bar.
    mActivityFetch.Stop();
    mActivityFetch = StartRoutine(FetchActivities());
    RefreshFirstRecharge();
}

void MainUIBarView::RefreshFirstRecharge() {
    mFirstRechargeFetch.Stop();
    mFirstRechargeFetch = StartRoutine(FetchFirstRecharge());
}

// Every day of the first recharge is claimed: the button goes, and its screen with it.
void MainUIBarView::DisableFirstRecharge() {
    // Stopped first, because an answer still on its way could show the button again after it was
    // hidden here.
    mFirstRechargeFetch.Stop();
    firstRechargeBtnObj->SetActive(false);
    API().ViewMgr->Close(ViewList::FirstRechargeView);
}

// The three requests run one after another, and the dots are refreshed once, when the last has
// ended.
Routine MainUIBarView::FetchActivities() {
    MyUserData& user = *API().MyUser;
    co_await user.OnGetGrowthActivityData({});
    co_await user.OnGetLevelActivityData({});
    co_await user.OnGetPowerActivityData({});
    RefreshActivityRed();
}

Routine MainUIBarView::FetchFirstRecharge() {
    // Stays empty if no answer is delivered, and SetFirstRechargeState then hides both the button
    // and its dot.
    std::optional<FirstRechargeData> data;
    co_await API().MyUser->OnGetFirstRechargeActivityData(
        [&data](const std::optional<FirstRechargeData>& answer) { data = answer; });
    SetFirstRechargeState(data);
}

MainUIBarView::FirstRechargeLook MainUIBarView::FirstRechargeShown(const std::optional<FirstRechargeData>& data) {
    // No data, or all three days claimed, leaves both the button and the dot off.
    if (!data || data->awardState == "1_1_1") return {};
    const auto days = Split(data->awardState, "_");
    // The day is held to 0 to 3 and then to the number of entries, so the search below never runs
    // past the end of a short state text.
    const std::size_t claimable = std::min<std::size_t>(std::clamp(data->curDay, 0, 3), days.size());
    const bool waiting = std::any_of(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(claimable),
                                     [](const std::string& day) { return day == "0"; });
    // The button shows while a day is unclaimed, but the dot also needs the recharge and a reached
    // day still at "0". With "1_0_0" on day 2 the second entry is waiting and the dot shows; on
    // day 1 only the claimed first entry is looked at and it does not.
    return {.Button = true, .RedSpot = data->isRecharged == 1 && waiting};
}

void MainUIBarView::SetFirstRechargeState(const std::optional<FirstRechargeData>& data) {
    const FirstRechargeLook look = FirstRechargeShown(data);
    firstRechargeBtnObj->SetActive(look.Button);
    firstRechargeRedPointObj->SetActive(look.RedSpot);
}

void MainUIBarView::RefreshActivityRed() {
    // One state drives both the activity dot and the shop's, so the two cannot differ.
    const bool red = API().ActivityMgr->GetAllActivityRedState();
    if (wealActivityRedPointObj) wealActivityRedPointObj->SetActive(red);
    if (ObjShopTip) ObjShopTip->SetActive(red);
}

// The line is asked for again first: its day may have turned since the bar last showed.
void MainUIBarView::Uix_OnClickFirstRechargeBtn() {
    if (GameSceneManager::IsInMatch()) return;
    mFirstRechargeFetch.Stop();
    // Kept in the same handle as the plain fetch, so hiding the bar or disabling the button also
    // cancels an opening that is still waiting.
    mFirstRechargeFetch = StartRoutine(OpenFirstRecharge());
}

Routine MainUIBarView::OpenFirstRecharge() {
    co_await FetchFirstRecharge();
    // The button's state doubles as the answer: the fetch just awaited hides it when nothing is
    // left to claim, and the screen then stays closed.
    if (firstRechargeBtnObj->IsActive()) API().ViewMgr->Open(ViewList::FirstRechargeView, ViewParams::NotCloseOher());
}

void MainUIBarView::Uix_OnClickWealBtn() {
    if (GameSceneManager::IsInMatch()) return;
    API().ViewMgr->Open(ViewList::ActivityWealView, ViewParams::NotCloseOher(ActivityWealViewParams{}));
}

void MainUIBarView::Uix_OpenHeadSetView() {
    using namespace ViewList;
    if (GameSceneManager::IsInMatch()) return;
    // These screens must be finished first, so the press is ignored without a message while one of
    // them is open.
    for (const std::string_view blocking : {OpenChestEventView, CommonGetAwardView, BlackShopView})
        if (API().ViewMgr->IsViewOpen(blocking)) return;
    API().ViewMgr->Open(HeadSetTipView, ViewParams::NotCloseOher());
}

void MainUIBarView::Uix_OnClickSettingBtn() {
    using namespace ViewList;
    if (GameSceneManager::IsInMatch()) return;
    // A shorter list than for the head: the common award screen does not hold back the settings.
    for (const std::string_view blocking : {OpenChestEventView, BlackShopView})
        if (API().ViewMgr->IsViewOpen(blocking)) return;
    API().ViewMgr->Open(FunctionBtnsView, ViewParams::CloseOther());
}

void MainUIBarView::Uix_AddGold() { API().SysMessage_Green("点击增加金币"); }
void MainUIBarView::Uix_AddDiamond() { API().SysMessage_Green("点击增加钻石"); }

void MainUIBarView::Uix_OpenTestUpperView() {
    // OnParams already hides the test button outside inner debug; the check is repeated here, so
    // the handler does nothing even if it is called another way.
    if (GlobalAPI::IsInnerDebug()) API().ViewMgr->Open(ViewList::UpgradeRoleTipsView, ViewParams::CloseOther());
}

Routine MainUIBarView::AsyncOpenSettingView() {
    if (GameSceneManager::IsScene(SceneDef::WorldScene)) {
        // From the world scene the main view is opened by the hook handed to the load, so it must
        // not be opened again afterwards. Elsewhere the same routine is run directly.
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, [this] { return OpenSettingViewBeforeLoading(); });
        co_return;
    }
    co_await OpenSettingViewBeforeLoading();
}

Routine MainUIBarView::OpenSettingViewBeforeLoading() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepset")));
    co_return;
}

}  // namespace QZ::Game
