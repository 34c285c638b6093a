/*
 * Drives the tip of a smeltable gem through two button states. Init fills it in state Open; a
 * click there checks the stock and starts a routine that asks the server to smelt, hides the old
 * award cells for reuse and reveals the new ones. The state becomes Confirm after the reveal, and
 * from then on the button and the close click both start the flight that ends by closing the view.
 * Bag updates meanwhile only refresh the stock shown.
 */
#include "features/equipment/DynSuitEffectItemTipView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(DynSuitEffectAwardItem);
REGISTER_COMPONENT(DynSuitEffectItemTipMainPanel);
REGISTER_COMPONENT(DynSuitEffectItemTipView);

namespace {

int StockOf(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack ? stack->Count : 0;
}

}  // namespace

void DynSuitEffectItemTipMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextDes, TextTips, TextBtn, RTFItemRoot, TmplAwardItem, AwardRoot, GetAwardPanel, OpenButtonObj,
           MaskObj, clickBg);
    HANDLERS(Uix_OnClickOpenBtn);
}

void DynSuitEffectItemTipMainPanel::Init(const DynSuitEffectItemParams& vp) {
    // A confirmed smelt hid both; the next opening shows them again.
    Object().SetActive(true);
    clickBg->SetActive(true);
    GetAwardPanel->SetActive(false);
    MaskObj->SetActive(false);
    if (!vp.BagItem) return;
    mItemID = vp.BagItemID();
    // The last script entry sets the price. Without scripts the cost is 0 and the button is
    // hidden, so that it can't start a smelt that costs nothing.
    const auto& scripts = ItemStaticInfo::Get(mItemID).ScriptDBList;
    mCostCount = scripts.empty() ? 0 : scripts.back().NeedCount;
    TextTips->Object().SetActive(!scripts.empty());
    OpenButtonObj->SetActive(!scripts.empty());
    mShowName = TableDef::GetTableString(TableDef::ITEM, mItemID, TABItem::ShowName);
    Lan::SetLanguageText(TextName, mShowName);
    Lan::SetLanguageText(TextDes, TableDef::GetTableString(TableDef::ITEM, mItemID, TABItem::Des));
    ShowItem(vp.BagItem->Count);
    StopInitAnims();
    // A flight left from the last opening ends by closing this view, and hiding the view doesn't
    // stop it. Left running, it would shut the tip that has just been opened.
    mFlyAnimRoutine.Stop();
    TextTips->SetText(Lan::Marked("每次熔炼消耗%COUNT%个", "%COUNT%", mCostCount));
    SetState(BtnState::Open);
}

void DynSuitEffectItemTipMainPanel::ShowItem(int count) {
    if (!CurAwardItem) CurAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(RTFItemRoot);
    if (!CurAwardItem) return;
    CurAwardItem->Object().SetLocalPosition(Vec3(0));
    CurAwardItem->Object().SetName("Item");
    CurAwardItem->SetDataDropResult({DropKind::Item, mItemID, count});
    CurAwardItem->Object().SetActive(true);
}

// The bag is asked again by id, and a gem no longer in it counts as 0, so the cell stays in place
// after the last one is spent.
void DynSuitEffectItemTipMainPanel::OnUserBagUpdate() { ShowItem(StockOf(mItemID)); }

void DynSuitEffectItemTipMainPanel::SetState(BtnState state) {
    mBtnState = state;
    Lan::Show(TextBtn, state == BtnState::Open ? kOpenText : kConfirmText);
}

void DynSuitEffectItemTipMainPanel::Uix_OnClickOpenBtn() {
    if (mBtnState == BtnState::Confirm) {
        Object().SetActive(false);
        clickBg->SetActive(false);
        // A flight under way is not started again, since CloseView can start one too.
        if (mFlyAnimRoutine.IsDone()) mFlyAnimRoutine = API().StartRoutine(PlayFlyHeadAnim());
        return;
    }
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(mItemID);
    // With a cost of 5, a stock of 4 ends here with a message and sends nothing, while a stock of
    // 5 goes on.
    if (!stack || stack->Count < mCostCount) {
        return API().SysMessage_Green(mShowName.empty()
                                          ? Lan::Translated("物品不足")
                                          : Lan::Marked("$name$不足", "$name$", Lan::Translated(mShowName)));
    }
    mInitRoutine = API().StartRoutine(TryOpenDynSuitEffectItem(mCostCount));
}

Routine DynSuitEffectItemTipMainPanel::TryOpenDynSuitEffectItem(int count) {
    const Ref<DynSuitEffectItemTipMainPanel> self = this;
    // The callback writes through a reference into this routine's own frame, which lives on across
    // the wait. If it is still empty afterwards, no result came and the tip stays as it was.
    std::optional<AwardResultData> award;
    co_await API().MyUser->OpenDynSuitEffectItem(mItemID, count,
                                                 [&award](const std::optional<AwardResultData>& got) { award = got; });
    // The panel can be gone by the end of the wait, so self is tested before any member is
    // touched.
    if (!self || !award) co_return;
    std::vector<Ref<DynSuitEffectAwardItem>> reuse = Clear();
    GetAwardPanel->SetActive(true);
    MaskObj->SetActive(true);
    mAllCell.clear();
    co_await InitAwardItem(RevealedAwardCell::Entries(*award), std::move(reuse));
}

Routine DynSuitEffectItemTipMainPanel::InitAwardItem(std::vector<EventItem> entries,
                                                     std::vector<Ref<DynSuitEffectAwardItem>> reuse) {
    const Ref<DynSuitEffectItemTipMainPanel> self = this;
    co_await RevealCellsInTurn(self, &DynSuitEffectItemTipMainPanel::mAllCell, TmplAwardItem, AwardRoot,
                               std::move(reuse), std::move(entries));
    if (!self) co_return;
    MaskObj->SetActive(false);
    SetState(BtnState::Confirm);
}

Routine DynSuitEffectItemTipMainPanel::PlayFlyHeadAnim() {
    const Ref<DynSuitEffectItemTipMainPanel> self = this;
    GetAwardPanel->SetActive(false);
    const std::vector<Ref<DynSuitEffectAwardItem>> cells = mAllCell;
    for (const auto& cell : cells) {
        if (cell) cell->PlayFlyHeadAnim();
    }
    co_await Seconds{kFlySeconds};
    // The close stands outside this test, so the view is closed even if the panel has gone during
    // the wait.
    if (self) SetState(BtnState::Open);
    API().ViewMgr->Close(ViewList::DynSuitEffectItemTipView, ViewParams::NotCloseOher());
}

std::vector<Ref<DynSuitEffectAwardItem>> DynSuitEffectItemTipMainPanel::Clear() const {
    return HideCells<DynSuitEffectAwardItem>(AwardRoot);
}

void DynSuitEffectItemTipMainPanel::CloseView() {
    // Open also covers a reveal still running, as Confirm is set only after it. Closing then drops
    // the rest of the reveal, without a flight.
    if (mBtnState == BtnState::Open) {
        StopInitAnims();
        return API().ViewMgr->Close(ViewList::DynSuitEffectItemTipView, ViewParams::NotCloseOher());
    }
    if (mFlyAnimRoutine.IsDone()) mFlyAnimRoutine = API().StartRoutine(PlayFlyHeadAnim());
}

void DynSuitEffectItemTipMainPanel::StopInitAnims() { mInitRoutine.Stop(); }

void DynSuitEffectItemTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_OnCloseThisView);
}

void DynSuitEffectItemTipView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &DynSuitEffectItemTipView::OnUserBagUpdate});
    if (const auto* params = vp.GetData<DynSuitEffectItemParams>()) MainPanel->Init(*params);
}

void DynSuitEffectItemTipView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &DynSuitEffectItemTipView::OnUserBagUpdate});
    MainPanel->StopInitAnims();
}

void DynSuitEffectItemTipView::OnUserBagUpdate(const NotifyParams&) { MainPanel->OnUserBagUpdate(); }

void DynSuitEffectItemTipView::Uix_OnCloseThisView() { MainPanel->CloseView(); }

}  // namespace QZ::Game
