/*
 * Opens one lucky bag at a time from its tip and turns the same button from opening to confirming
 * the award. A press asks the server for the contents, reveals them cell by cell and then sets the
 * Confirm state; the next press flies the icons and sets Open again. mBtnState decides what both
 * the button and closing do, while mOpening and mFly hold the running routines and turn away a
 * second press until they are done. The bag update event keeps the shown stock in step with the
 * player's bag.
 */
#include "features/rewards/LuckyBagTipView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(LuckyBagTipMainPanel);
REGISTER_COMPONENT(LuckyBagTipView);

namespace {

// An item the bag does not hold counts as a stock of zero.
int StockOf(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack ? stack->Count : 0;
}

}  // namespace

void LuckyBagTipMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextDes, TextBtn, RTFItemRoot, PrefabLuckyItem, AwardRoot, ObjGetAward, ObjMask, RTFPanel);
    OPTIONAL_FIELDS(CurAwardItem);
    HANDLERS(Uix_OnClickOpenBtn);
}

void LuckyBagTipMainPanel::SetLuckyMainPanel(const LuckyBagParams* params) {
    if (ObjGetAward) ObjGetAward->SetActive(false);
    if (ObjMask) ObjMask->SetActive(false);
    if (!params || !params->BagItem) return;
    mItemID = params->ItemID();
    mShowName = TableDef::GetTableString(TableDef::ITEM, mItemID, TABItem::ShowName);
    Lan::SetLanguageText(TextName, mShowName);
    Lan::SetLanguageText(TextDes, TableDef::GetTableString(TableDef::ITEM, mItemID, TABItem::Des));
    ShowBagItem(params->BagItem->Count);
    FitPanel(0);
    // A reveal left over from an earlier showing would set Confirm once it ended, so both routines
    // stop before the state goes back to Open.
    StopAll();
    SetState(BtnState::Open);
}

void LuckyBagTipMainPanel::ShowBagItem(int count) {
    // The item cell is an optional field: where none is bound, one is created here and reused by
    // later calls.
    if (!CurAwardItem && RTFItemRoot) CurAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(RTFItemRoot);
    if (!CurAwardItem) return;
    CurAwardItem->Object().SetLocalPosition(Vec3(0));
    CurAwardItem->Object().SetName("Item");
    CurAwardItem->SetDataDropResult({DropKind::Item, mItemID, count});
    CurAwardItem->Object().SetActive(true);
}

void LuckyBagTipMainPanel::FitPanel(int cells) {
    const auto* grid = AwardRoot ? AwardRoot->Peek<platform::GridLayout>() : nullptr;
    if (grid) mPanel.Fit(RTFPanel, AwardRoot, FittedBox::RowsHeight(*grid, std::max(1, cells)));
}

void LuckyBagTipMainPanel::RefrashItemCount() { ShowBagItem(StockOf(mItemID)); }

void LuckyBagTipMainPanel::SetState(BtnState state) {
    mBtnState = state;
    Lan::Show(TextBtn, state == BtnState::Open ? kOpenText : kConfirmText);
}

void LuckyBagTipMainPanel::Uix_OnClickOpenBtn() {
    const int gate = Tables().GetParameter<int>("00界面_02角色_福袋等级限制");
    // The level is checked before the state, so it holds for confirming too; with a gate of 10,
    // level 9 gets the message and level 10 passes.
    if (API().MyUser->Level < gate) return API().SysMessage_Green(Lan::Format("{0}级后可以使用", gate));
    if (mBtnState == BtnState::Confirm) {
        if (mFly.IsDone()) mFly = API().StartRoutine(PlayFlyHeadAnim());
        return;
    }
    // The state stays Open during the request and the reveal, so this check is what turns away a
    // second press meanwhile.
    if (!mOpening.IsDone()) return;
    if (StockOf(mItemID) < 1) {
        return API().SysMessage_Green(mShowName.empty()
                                          ? Lan::Translated("物品不足")
                                          : Lan::Marked("$name$不足", "$name$", Lan::Translated(mShowName)));
    }
    mOpening = API().StartRoutine(TryOpenLuckyBag(1));
}

Routine LuckyBagTipMainPanel::TryOpenLuckyBag(int count) {
    const Ref<LuckyBagTipMainPanel> self = this;
    std::optional<AwardResultData> award;
    // The callback writes into this routine's own variable. If it brings no award, the routine
    // ends with the button still on Open.
    co_await API().MyUser->OnOpenLuckyBag(mItemID, count,
                                          [&award](const std::optional<AwardResultData>& got) { award = got; });
    if (!self || !award) co_return;
    std::vector<Ref<LuckyAwardItem>> reuse = Clear();
    if (ObjGetAward) ObjGetAward->SetActive(true);
    if (ObjMask) ObjMask->SetActive(true);
    // The flight runs over mAllCell, so the cells of an earlier bag must be out before new ones
    // come in.
    mAllCell.clear();
    std::vector<EventItem> entries = RevealedAwardCell::Entries(*award);
    FitPanel(static_cast<int>(entries.size()));
    // Awaited rather than started by itself, so mOpening is not done until the reveal has ended.
    co_await InitLuckyAwardItem(std::move(entries), std::move(reuse));
}

Routine LuckyBagTipMainPanel::InitLuckyAwardItem(std::vector<EventItem> entries,
                                                 std::vector<Ref<LuckyAwardItem>> reuse) {
    const Ref<LuckyBagTipMainPanel> self = this;
    co_await RevealCellsInTurn(self, &LuckyBagTipMainPanel::mAllCell, PrefabLuckyItem, AwardRoot, std::move(reuse),
                               std::move(entries));
    if (!self) co_return;
    if (ObjMask) ObjMask->SetActive(false);
    SetState(BtnState::Confirm);
}

Routine LuckyBagTipMainPanel::PlayFlyHeadAnim() {
    const Ref<LuckyBagTipMainPanel> self = this;
    if (ObjGetAward) ObjGetAward->SetActive(false);
    const std::vector<Ref<LuckyAwardItem>> cells = mAllCell;
    for (const auto& cell : cells) {
        if (cell) cell->PlayFlyHeadAnim();
    }
    co_await Seconds{kFlySeconds};
    // Set after the flight time, so a press during the flight still finds Confirm and is dropped
    // because mFly is busy.
    if (self) SetState(BtnState::Open);
}

std::vector<Ref<LuckyAwardItem>> LuckyBagTipMainPanel::Clear() const { return HideCells<LuckyAwardItem>(AwardRoot); }

// In the Confirm state this starts the flight and leaves the view up; the flight ends in Open,
// from where the next call closes the view.
void LuckyBagTipMainPanel::CloseView() {
    if (mBtnState == BtnState::Open) return API().ViewMgr->Close(ViewList::LuckyBagTipView, ViewParams::NotCloseOher());
    if (mFly.IsDone()) mFly = API().StartRoutine(PlayFlyHeadAnim());
}

void LuckyBagTipMainPanel::StopOpening() { mOpening.Stop(); }
void LuckyBagTipMainPanel::StopFlying() { mFly.Stop(); }
void LuckyBagTipMainPanel::StopAll() {
    StopOpening();
    StopFlying();
}

void LuckyBagTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_OnCloseThisView);
}

void LuckyBagTipView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &LuckyBagTipView::OnUserBagUpdate});
    if (const auto* params = vp.GetData<LuckyBagParams>(); params && MainPanel) MainPanel->SetLuckyMainPanel(params);
}

void LuckyBagTipView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &LuckyBagTipView::OnUserBagUpdate});
    // A flight is left to run when the view hides, since its end is what brings the state back to
    // Open.
    if (MainPanel) MainPanel->StopOpening();
}

void LuckyBagTipView::OnUserBagUpdate(const NotifyParams&) {
    if (MainPanel) MainPanel->RefrashItemCount();
}

void LuckyBagTipView::Uix_OnCloseThisView() {
    if (!MainPanel) return BaseView::Uix_OnCloseThisView();
    // In the confirm state closing flies the awards first, so the stop must not cut that flight short.
    if (MainPanel->State() == LuckyBagTipMainPanel::BtnState::Confirm) return MainPanel->CloseView();
    // In the Open state an opening may still be waiting or revealing; it must not set Confirm
    // after the view has closed.
    MainPanel->StopAll();
    MainPanel->CloseView();
}

}  // namespace QZ::Game
