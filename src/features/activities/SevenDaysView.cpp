/*
 * Shows the seven sign-in gifts and claims today's. OnParams uses the player's stored week if it
 * was refreshed on the server's current date, and otherwise lets Refresh fetch one; both ways end
 * in ShowPanel, which fills the panel. Server time, not the device's, decides which day is today.
 * The single button claims or merely closes, depending on today's state, and a successful claim
 * opens the award view and closes this one.
 */
#include "features/activities/SevenDaysView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "player/ActivityManager.h"
#include "player/CommonAwardParams.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(SevenDaysAwardItem);
REGISTER_COMPONENT(SevenDaysMainPanel);
REGISTER_COMPONENT(SevenDaysView);

namespace {

// Indexes 0 to 3 go in the upper row and the rest in the lower.
constexpr int kUpperRow = 4;

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool SameDay(QZBase::DateTime a, QZBase::DateTime b) { return a.Date() == b.Date(); }

}  // namespace

void SevenDaysAwardItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, ImgGetState, AwardRoot);
}

void SevenDaysAwardItem::SetAwardItem(const DropResult& dr, int state, int day, int curday) {
    // The award cell is created on the first call and reused afterwards, so repeated calls don't
    // stack cells under AwardRoot.
    if (!mAwardItem) mAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(AwardRoot);
    if (mAwardItem) {
        mAwardItem->SetDataDropResult(dr);
        mAwardItem->Object().SetActive(true);
    }
    std::string stamp = "NoSighIn";
    // An unclaimed day is marked "get" only if it is today; past and future ones look alike. With
    // day 2 claimed and today 3, the days 2, 3 and 4 get "HaveSighIn", "get" and "NoSighIn". An
    // unknown state is logged and keeps the default stamp.
    if (state == UserSevenDays::STATE_NOTLOGIN || state == UserSevenDays::STATE_LOGIN) {
        stamp = day == curday ? "get" : "NoSighIn";
    } else if (state == UserSevenDays::STATE_GET) {
        stamp = "HaveSighIn";
    } else {
        GameLogWarning("领取状态有误");
    }
    if (ImgGetState) ImgGetState->SetSprite(API().IconMgr->GetComAtlasImg("sevendaysview:" + stamp));
    if (day >= 1 && day <= UserSevenDays::kDays) Lan::Show(TextTitle, fmt::format("第{}天", day));
}

void SevenDaysMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AwardItem, RTFAwardRootUp, RTFAwardRootDown, TextBtn);
}

void SevenDaysMainPanel::InitSevenDayMainPanel(const std::optional<UserSevenDays>& week) {
    if (!week) return;
    struct Reward {
        int day;
        DropResult drop;
    };
    std::vector<Reward> rewards;
    for (int day = 1; day <= UserSevenDays::kDays; ++day) {
        const auto& group = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(fmt::format("七日签到奖励_{}", day)));
        // A day without items gets no cell, and later days move up. That is why each reward
        // carries its own day number: if day 3 is empty, day 4 sits at index 2 but still shows its
        // own title and state.
        if (group.ItemList.empty()) continue;
        const ItemGroupVO& first = group.ItemList.front();
        rewards.push_back({day, {.Kind = static_cast<DropKind>(first.Kind), .ID = first.ID, .Count = first.Count}});
    }
    // The panel is filled anew at each showing; without this the cells of the last filling would
    // stay beside the new ones.
    for (const auto& row : {RTFAwardRootUp, RTFAwardRootDown})
        if (row) row->DestroyChildren();
    const int today = week->GetCurDay(API().GetSvrTime());
    Lan::Show(TextBtn, week->GetDayState(today) == UserSevenDays::STATE_GET ? "确  定" : "领  取");
    for (std::size_t index = 0; index < rewards.size() && index < UserSevenDays::kDays; ++index) {
        const Ref<SceneObject>& row = index < kUpperRow ? RTFAwardRootUp : RTFAwardRootDown;
        const auto item = API().LoadMgr->Instantiate<SevenDaysAwardItem>(row, AwardItem);
        if (!item) continue;
        item->Object().SetActive(true);
        const int day = rewards[index].day;
        item->SetAwardItem(rewards[index].drop, week->GetDayState(day), day, today);
    }
}

void SevenDaysView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, ObjMask);
    HANDLERS(Uix_OnClickGetAwardBtn, Uix_OnCloseThisView);
}

void SevenDaysView::OnParams(const ViewParams&) {
    // Hidden until a week is at hand, so the former content isn't seen while Refresh waits.
    if (MainPanel) MainPanel->Object().SetActive(false);
    mUserSevenDays = API().MyUser->USevenDay;
    if (mUserSevenDays && SameDay(mUserSevenDays->LastRefrashTime, API().GetSvrTime())) return ShowPanel();
    API().StartRoutine(Refresh());
}

void SevenDaysView::OnHideParams(const ViewParams&) {
    if (ObjMask) ObjMask->SetActive(false);
}

void SevenDaysView::ShowPanel() {
    if (!MainPanel) return;
    MainPanel->Object().SetActive(true);
    MainPanel->InitSevenDayMainPanel(mUserSevenDays);
}

// Runs on the application object; the screen may have closed before the week arrives.
Routine SevenDaysView::Refresh() {
    const Ref<SevenDaysView> self = this;
    // The outdated week is dropped before the wait. A press on the button in the meantime finds no
    // week and just closes the screen.
    mUserSevenDays.reset();
    std::optional<UserSevenDays> fresh;
    co_await API().MyUser->OnGet7DayInfo([&fresh](const std::optional<UserSevenDays>& week) { fresh = week; });
    if (!self) co_return;
    mUserSevenDays = fresh;
    ShowPanel();
}

void SevenDaysView::Uix_OnClickGetAwardBtn() {
    // -1 stands for no week. That, a negative day from GetCurDay and a gift already claimed today
    // all make the button close the screen.
    const int today = mUserSevenDays ? mUserSevenDays->GetCurDay(API().GetSvrTime()) : -1;
    if (!mUserSevenDays || today < 0 || mUserSevenDays->GetDayState(today) == UserSevenDays::STATE_GET)
        return API().ViewMgr->Close(ViewList::SevenDaysView);
    // Set for as long as a claim waits for its reply, so a second press doesn't send another.
    if (mClaiming) return;
    API().StartRoutine(Claim());
}

Routine SevenDaysView::Claim() {
    const Ref<SevenDaysView> self = this;
    mClaiming = true;
    std::optional<AwardResultData> awards;
    co_await API().MyUser->OnGiveToday7Day([&awards](const std::optional<AwardResultData>& got) { awards = got; });
    // Only this member needs the view to exist still. What follows goes through application
    // services, so the awards are shown even if the screen has closed meanwhile.
    if (self) mClaiming = false;
    // A failed claim has shown its message; the screen stays as it was.
    if (!awards) co_return;
    API().ViewMgr->Open(ViewList::CommonGetAwardView, ViewParams::NotCloseOher(CommonAwardParams{.Awards = awards}));
    // The red spot is updated before the notice goes out, so that whoever redraws on it finds the
    // new state.
    API().ActivityMgr->UpdateActivityRedSpot(static_cast<int>(ActivityId::SevenDay));
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshActivityRedState);
    API().ViewMgr->Close(ViewList::SevenDaysView);
}

}  // namespace QZ::Game
