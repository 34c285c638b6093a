/*
 * Turns an event record into a bounded sweep request, and a reset offer into a confirmed callback.
 * When the sweep box opens, OnParams asks RemainingSweeps what today still allows and passes that
 * count with the record to the main panel, which makes it the slider's range and starts the
 * request on click. The reset box holds a callback and an event id until OK hands the id over or a
 * close drops the callback. Both boxes read the player's holdings through HeldOf.
 */
#include "features/events/SweepEventTipView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "battle/records/DungeonResultRecords.h"
#include "features/events/GameEventManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/records/BagItem.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZBagItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {

REGISTER_COMPONENT(SweepEventTipViewItemBox);
REGISTER_COMPONENT(SweepEventMainPanel);
REGISTER_COMPONENT(SweepEventTipView);
REGISTER_COMPONENT(EventResetTipView);

namespace {

constexpr Color kPureRed{1, 0, 0, 1};
constexpr Color kPureGreen{0, 1, 0, 1};

// Gold and diamonds are counted on the player, not in the bag.
int HeldOf(int itemId) {
    const MyUserData& user = *API().MyUser;
    if (itemId == SpecialItem::GoldID()) return user.CurGold;
    if (itemId == SpecialItem::DiamondID()) return user.CurDiamond;
    const auto stack = user.ItemBag.GetItemByItemID(itemId);
    return stack ? stack->Count : 0;
}

int TicketsHeld() { return HeldOf(QZBase::StringEx::ToInt(SweepEventTipViewItemBox::kTicket)); }

// Packs the day of GetSvrTime into one number that can be compared with a stored YMD: month 3, day
// 7 adds 307 to the year times 10000.
int TodayYMD() {
    const DateTime now = API().GetSvrTime();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

}  // namespace

// ---- The ticket

void SweepEventTipViewItemBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RtfSel);
}

// Reuses a cell already under this object and instantiates one only when there is none, so opening
// the box again doesn't pile up cells. If that fails, nothing is stored and OnSelItemChange isn't
// called.
void SweepEventTipViewItemBox::OnInitShow() {
    const int id = QZBase::StringEx::ToInt(kTicket);
    const SweepEventTipViewAddItem ticket{
        .ItemSys = kTicket, .ItemID = id, .HasCount = TicketsHeld(), .BItem = BagItem{id, TicketsHeld()}};
    Ref<QZBagItem> cell = Object().GetInChildren<QZBagItem>();
    if (!cell) cell = API().LoadMgr->Instantiate<QZBagItem>(Object());
    if (!cell) return;
    cell->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(ticket.BItem)));
    CurSellItem = cell;
    cell->MarkWith(RtfSel);
    cell->Object().SetActive(true);
    OnSelItemChange();
}

// ---- The panel

void SweepEventMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, TextBuyCount, Slider, ItemBox);
    HANDLERS(Uix_OnClickSweepEvent, Uix_ClickGoResetTimes);
}

void SweepEventMainPanel::OnWake() {
    if (Slider) Slider->OnValChg = {this, &SweepEventMainPanel::OnSliderValueChange};
}

void SweepEventMainPanel::OnInitData(const UserGameEventData& record, int count) {
    mUserGameEventData = record;
    // The 20 that RemainingSweeps gives an unlimited event is cut to 15 here, and 0 leaves a range
    // on which the sweep button does nothing.
    const int most = std::clamp(count, 0, kMaxSweeps);
    const int held = TicketsHeld();
    mBagCount = held;
    if (Slider) {
        Slider->SetSliderMinMax(0, static_cast<float>(most));
        // With 10 sweeps left, 3 tickets start the slider at 3 and 25 tickets start it at 10.
        // mBagCount keeps the uncut number for the check on click.
        Slider->SetValue(static_cast<float>(std::min(held, most)));
    }
    if (ItemBox) ItemBox->OnInitShow();
    OnRefrashSelCount();
}

int SweepEventMainPanel::SelectedCount() const { return Slider ? static_cast<int>(Slider->Value()) : 0; }

void SweepEventMainPanel::OnSliderValueChange(float) const { OnRefrashSelCount(); }

void SweepEventMainPanel::OnRefrashSelCount() const {
    if (!TextBuyCount) return;
    TextBuyCount->SetText(
        Lan::Marked("扫荡次数：$p$", "$p$", "<color=#F9DB13>" + std::to_string(SelectedCount()) + "</color>"));
}

// A selection of zero returns silently; too few tickets or a full equipment bag shows a red
// message. The ticket test is needed because the slider can be dragged past the tickets held, up
// to the day's limit.
void SweepEventMainPanel::Uix_OnClickSweepEvent() {
    if (!mUserGameEventData) return;
    const int count = SelectedCount();
    if (count <= 0) return;
    if (mBagCount < count) return API().SysMessage_Red(Lan::Str("扫荡券数量不足"));
    if (!API().MyUser->IsCanDropNewEquip()) return API().SysMessage_Red(Lan::Str("装备背包已满，清理一下吧！"));
    API().StartRoutine(TrySweep(*mUserGameEventData, count));
}

// Static and given its own copy of the record, so the request doesn't depend on the panel, whose
// box onAwards closes.
Routine SweepEventMainPanel::TrySweep(UserGameEventData record, int count) {
    const auto onAwards = [](const AwardResultData& awards) {
        API().ViewMgr->Open(ViewList::DungeonResultView,
                            ViewParams::NotCloseOher(DungeonResultData{
                                .AwardData = awards, .Title = Lan::Translated("扫荡结束"), .DunFlag = 0}));
        API().ViewMgr->Close(ViewList::SweepEventTipView);
    };
    co_await API().GameEventMgr->OnTrySweepEvent(record, count, onAwards);
}

void SweepEventMainPanel::Uix_ClickGoResetTimes() {
    if (mUserGameEventData) API().StartRoutine(API().GameEventMgr->TryDoClnEvent(mUserGameEventData));
    API().ViewMgr->Close(ViewList::SweepEventTipView);
}

// ---- The sweep box

void SweepEventTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, TextTip, resetBtnObj);
    HANDLERS(Uix_OnCloseThisView, Uix_ClickGoResetTimes);
}

void SweepEventTipView::Uix_ClickGoResetTimes() {
    if (MainPanel) MainPanel->Uix_ClickGoResetTimes();
}

// Base entries plus extras make the day's allowance: DayCount 2 and 1 extra give 3, and 1 entry
// used leaves 2. A negative extra count adds nothing, and an allowance below 1 means no limit.
// OnParams shows the reset button exactly when the tip comes back non-empty.
int SweepEventTipView::RemainingSweeps(const UserGameEventData& record, std::string& tip) {
    tip.clear();
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(record.EventID);
    GameEventManager& events = *API().GameEventMgr;
    const int allowed = gesi.DayCount + std::max(0, events.GetExtraEventCount(gesi.SKey));
    if (allowed < 1) return kUnlimitedSweeps;
    auto& counts = events.UserEventDailyCount();
    // Counts of another day are no longer the player's.
    if (!counts || counts->YMD != TodayYMD()) return allowed;
    const int remaining = allowed - counts->GetCount(record.EventID);
    if (remaining > 0) return remaining;
    tip = Lan::Marked("本秘境今日挑战次数($num$)已用完，重置后可再扫荡", "$num$", gesi.DayCount);
    return 0;
}

void SweepEventTipView::OnParams(const ViewParams& vp) {
    const auto* record = vp.GetData<UserGameEventData>();
    if (!record) return;
    std::string tip;
    const int count = RemainingSweeps(*record, tip);
    if (TextTip) TextTip->SetText(tip);
    if (resetBtnObj) resetBtnObj->SetActive(!tip.empty());
    if (MainPanel) MainPanel->OnInitData(*record, count);
}

// ---- The purchase box

void EventResetTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(costCountText, ResetTimesText, awardItem);
    HANDLERS(Uix_OnOK, Uix_OnCancel, Uix_OnClose);
}

void EventResetTipView::OnParams(const ViewParams& vp) {
    const auto* info = vp.GetData<EventResetInfo>();
    if (awardItem) awardItem->Object().SetActive(info != nullptr);
    if (!info) return;
    mActionCallBack = info->CallBack;
    eventId = info->eventId;
    if (costCountText) {
        costCountText->SetText("x" + std::to_string(info->costCount));
        // Holding exactly the cost shows green, as with 5 held for a cost of 5. The colour only
        // informs, since Uix_OnOK calls back either way.
        costCountText->SetColor(HeldOf(info->itemId) < info->costCount ? kPureRed : kPureGreen);
    }
    if (ResetTimesText) ResetTimesText->SetText(Lan::Marked("剩余重置次数：%N%", "%N%", info->resetLeftTimes));
    if (awardItem) {
        awardItem->ShowItemCount = false;
        awardItem->SetDataDropResult({.Kind = DropKind::Item, .ID = info->itemId, .Count = 1});
        // Taking data clears the cell, which hides it.
        awardItem->Object().SetActive(true);
    }
}

void EventResetTipView::Uix_OnOK() {
    // The callback is moved out before it runs, so a second click finds nothing to call and an
    // offer is answered at most once.
    const Handler<int> callback = std::exchange(mActionCallBack, {});
    if (callback) callback(eventId);
    API().ViewMgr->Close(ViewList::EventResetTipView);
}

void EventResetTipView::Uix_OnCancel() { API().ViewMgr->Close(ViewList::EventResetTipView); }

void EventResetTipView::Uix_OnClose() { API().ViewMgr->Close(ViewList::EventResetTipView); }

void EventResetTipView::OnClose() {
    API().ViewMgr->Close(ViewList::EventResetTipView);
    // A box closed without OK drops its callback uncalled, so none is left over for the next
    // offer.
    mActionCallBack = {};
}

}  // namespace QZ::Game
