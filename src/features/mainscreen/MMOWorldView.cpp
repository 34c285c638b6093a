/*
 * Runs the screen over the world scene: it offers the idle fight's award and leads to the other
 * parts of the game. Showing it registers for the time notice, decides whether the award button
 * and the music start, and begins a delayed offer of the seven days screen. Ways out that may have
 * to load the main scene run on the application object, so they can finish after this screen has
 * gone. The award claim runs on the screen itself, because it changes the screen's button
 * afterwards.
 */
#include "features/mainscreen/MMOWorldView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "battle/scene/world/MMOWorldBossUI.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/params/RewardParams.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MMOWorldView);

namespace {

// The highest power still refused, compared with <=, so 50,000 is the first that enters. The
// bottom bar states the same limit as 50,000 compared with <; change both together, and the
// message text with them.
constexpr int kEmpirePower = 49'999;

// The story's chapter group; the on-hook award comes with the third.
int TaskChapterGroup() { return API().TaskMgr->TaskChapterGroup(); }

}  // namespace

bool MMOWorldView::OnHookReady(std::string_view start, QZBase::DateTime now) {
    const auto began = QZBase::DateTime::Parse(start);
    // Exactly ten minutes is enough: a start at 12:00:00 is ready at 12:10:00 but not at 12:09:59.
    // A start later than `now` gives a negative span and is not ready either.
    return began && now - *began >= QZBase::FromSeconds(kOnHookMinutes * 60);
}

void MMOWorldView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ObjGetBtn);
    HANDLERS(Uix_OnClickGetAwardBtn, Uix_OnOpenCountryView, Uix_OnClickOpenOfflineView, Uix_OnClickEmailBtn,
             Uix_OnClickActivityBtn, Uix_OnClickEnterMainView);
}

void MMOWorldView::OnParams(const ViewParams&) {
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    // The bars' special buttons belong to the adventure screen; here they would cover the entrances on the right.
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
    API().NotifyMgr->Reg(NotifyKeys::OnMMOWorldViewGetTime, {this, &MMOWorldView::OnGetTime});
    // Started on the application object, not on this view, as it waits before it opens anything.
    API().StartRoutine(OpenSevenDaysView());
    // Hidden first, so that a button left over from an earlier showing does not survive when one
    // of the checks below fails.
    ObjGetBtn->SetActive(false);
    // With no start time, or before the third chapter group, the checks are skipped: the button
    // stays hidden and the music still plays.
    if (TaskChapterGroup() > 2) {
        mOnHookSt = API().MyUser->OnHookStartTime;
        if (!mOnHookSt.empty()) {
            // An unreadable start, or one not ten minutes old, leaves the music as it was.
            if (!OnHookReady(mOnHookSt, API().GetSvrTime())) return;
            ObjGetBtn->SetActive(true);
        }
    }
    API().AudioMgr->PlayBackGround("背景音乐_主体界面_01登录");
}

void MMOWorldView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnMMOWorldViewGetTime, {this, &MMOWorldView::OnGetTime});
}

// Rechecks the award when the start time is reported while the screen is open. It can only show
// the button; hiding is left to OnParams and to a successful claim.
void MMOWorldView::OnGetTime() {
    if (TaskChapterGroup() < 3) return;
    mOnHookSt = API().MyUser->OnHookStartTime;
    if (OnHookReady(mOnHookSt, API().GetSvrTime())) ObjGetBtn->SetActive(true);
}

void MMOWorldView::StartShowBossAndPlayer(std::vector<MMOUserFightLog> otherList) {
    // Without the widget the list is simply dropped.
    if (mmoWorldBossUI) StartRoutine(mmoWorldBossUI->TryInitWorldBossShow(std::move(otherList)));
}

void MMOWorldView::Uix_OnClickGetAwardBtn() {
    if (TaskChapterGroup() > 2) StartRoutine(TryGetOnHookAward());
}

Routine MMOWorldView::TryGetOnHookAward() {
    // Copied before the wait, so the award screen gets the start the claim was made for, whatever
    // the user record holds afterwards.
    const std::string start = API().MyUser->OnHookStartTime;
    std::optional<AwardResultData> result;
    co_await API().MyUser->OnGetOnHookAward([&result](const std::optional<AwardResultData>& award) { result = award; });
    // A claim without a result changes nothing: the button stays, and the player can press again.
    if (!result) co_return;
    API().NotifyMgr->Notify(NotifyKeys::OnMMOWorldViewAwardState);
    ObjGetBtn->SetActive(false);
    API().ViewMgr->Open(ViewList::OnHookAwardView,
                        ViewParams::NotCloseOher(OnHookAwardViewParams{.AwrdResult = result, .OStime = start}));
}

void MMOWorldView::Uix_OnOpenCountryView() {
    const int lock = Tables().GetParameter<int>("各功能开放等级_帝国");
    if (API().MyUser->Level < lock) return API().SysMessage_Red(Lan::Marked("%N级解锁帝国", "%N", lock));
    if (API().MyUser->Power <= kEmpirePower) return API().SysMessage_Red("5万战斗力解锁");
    API().StartRoutine(SwitchCountryView());
}

// Static, so it uses nothing of the view while the scene loads. Outside the world scene there is
// no load, and the empire opens at once.
Routine MMOWorldView::SwitchCountryView() {
    if (GameSceneManager::IsScene(SceneDef::WorldScene)) {
        GameEnterData data = GameEnterData::Normal();
        data.ShowUIEffect = true;
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, {}, {}, data);
    }
    API().ViewMgr->Open(ViewList::CountryView, ViewParams::CloseOther());
}

void MMOWorldView::Uix_OnClickOpenOfflineView() {
    // A negative limit is raised to 0.
    const int lock = std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_躺赢寻宝"), 0);
    if (API().MyUser->Level < lock) return API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", lock));
    API().ViewMgr->Open(ViewList::OfflineTreasureTipView, ViewParams::NotCloseOher());
}

// Both the mail button and the activity button lead to the activity tips.
void MMOWorldView::Uix_OnClickEmailBtn() { Uix_OnClickActivityBtn(); }

void MMOWorldView::Uix_OnClickActivityBtn() {
    API().ViewMgr->Open(ViewList::ActivityTipsView, ViewParams::NotCloseOher());
}

void MMOWorldView::Uix_OnClickEnterMainView() { API().StartRoutine(OpenMainView()); }

Routine MMOWorldView::OpenMainView() {
    if (GameSceneManager::IsScene(SceneDef::WorldScene))
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, {}, {}, GameEnterData::Normal());
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
}

// Runs on the application object: the screen may be gone after the wait, and then it offers nothing.
Routine MMOWorldView::OpenSevenDaysView() {
    // Becomes null once the view is destroyed, which is why it is tested right after the wait and
    // before any member is read.
    const Ref<MMOWorldView> self = this;
    if (API().MyUser->Level < std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_七日签到"), 0)) co_return;
    co_await platform::Seconds{0.5f};
    if (!self) co_return;
    const auto& days = API().MyUser->USevenDay;
    // Despite its name, the flag is true once the offer has been made, so one view offers the
    // screen at most once.
    if (!days || mIsFirstOpen) co_return;
    const int day = days->GetCurDay(API().GetSvrTime());
    if (day < 0 || days->GetDayState(day) == UserSevenDays::STATE_GET) co_return;
    // Set only after all the checks, so a showing that had nothing to offer leaves a later one
    // free to try again.
    mIsFirstOpen = true;
    API().ViewMgr->Open(ViewList::SevenDaysView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
