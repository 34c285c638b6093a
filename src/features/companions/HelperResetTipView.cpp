/*
 * Asks for confirmation of a companion's reset and reports the answer through the callback that
 * came with the parameters. OnParams stores the callback, id and level, then builds the cost cells
 * and the refund cell. Building the costs also settles costEnough, which Uix_OnOK reads when the
 * player confirms. Nothing is charged here: the view only passes the id on and closes itself.
 */
#include "features/companions/HelperResetTipView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/records/HelperCardGroup.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperResetTipView);

namespace Costs = HelperGrowthCosts;

void HelperResetTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(desText, getAwardItem, costItemRoot);
    HANDLERS(Uix_OnOK, Uix_OnCancel, Uix_OnClose);
}

void HelperResetTipView::OnViewStart() {
    helperDefaultCostLevel = Costs::DefaultCostLevel();
    reGetRatio = Costs::ResetRefundRatio();
    // The ratio is a whole number of percent, so 80 takes the place of the mark in front of the %
    // sign and reads 80%.
    desText->SetText(Lan::Marked("重塑后，佣兵等级降为1级，并返还#C#%升级消耗材料", "#C#", reGetRatio));
}

void HelperResetTipView::OnParams(const ViewParams& vp) {
    DestroyOnHide = true;
    const auto* info = vp.GetData<HelperResetInfo>();
    // In a fresh view without this data costEnough keeps its initial false, so OK can only report
    // a shortage.
    if (info) {
        mActionCallBack = info->CallBack;
        helperId = info->helperId;
        helperLevel = info->helperLevel;
        SetCostItemInfo();
        SetGetItemInfo();
    }
    getAwardItem->Object().SetActive(info != nullptr);
}

void HelperResetTipView::SetCostItemInfo() {
    // Starts true and is only ever lowered in the loop, so one short entry blocks OK however many
    // others are covered. A group without entries costs nothing and passes.
    costEnough = true;
    const MyUserData& user = *API().MyUser;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(Costs::kResetCostGroup).ItemList) {
        if (entry.ID == 0 || entry.Count == 0) continue;
        if (const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(costItemRoot)) {
            cell->SetDataDropResult({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
            cell->Object().SetActive(true);
        }
        if (!user.CheckCurrencyAndItemEnough(entry.ID, entry.Count)) costEnough = false;
    }
}

void HelperResetTipView::SetGetItemInfo() const {
    getAwardItem->SetDataDropResult({DropKind::Item, Costs::kResetRefundItem, GetCostLevel(helperLevel)});
}

int HelperResetTipView::GetCostLevel(int level) const { return Costs::ResetRefund(level); }

void HelperResetTipView::Uix_OnOK() {
    if (!costEnough) return API().SysMessage_Red(Lan::Str("材料不足"));
    // The callback is moved out before it runs, which leaves the member null. A second press, or a
    // callback that leads back into this view, cannot run it twice.
    if (auto callback = std::exchange(mActionCallBack, nullptr)) callback(helperId);
    API().ViewMgr->Close(ViewList::HelperResetTipView, ViewParams::NotCloseOher());
}

void HelperResetTipView::Uix_OnCancel() {
    API().ViewMgr->Close(ViewList::HelperResetTipView, ViewParams::NotCloseOher());
}

void HelperResetTipView::OnClose() {
    API().ViewMgr->Close(ViewList::HelperResetTipView, ViewParams::NotCloseOher());
    BaseView::OnClose();
    mActionCallBack = nullptr;
}

}  // namespace QZ::Game
