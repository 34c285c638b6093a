/*
 * Lets the player trade bag items for treasure points. Opening the screen fills the item cells,
 * the slider and the texts; picking a cell resets the slider's range to the stock, and a new pick
 * or a slider move recomputes the points shown. Buying reads the pick and the count from the
 * panel, starts the exchange as a routine and closes the screen without waiting for it. While
 * open, the screen listens for the money notification to refresh the points owned.
 */
#include "features/rewards/AddOfflinePointsView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {

REGISTER_COMPONENT(AddOfflinePointsItemBox);
REGISTER_COMPONENT(AddOfflinePointsMainPanel);
REGISTER_COMPONENT(AddOfflinePointsView);

namespace {

constexpr char kPointsColour[] = "<color=#F9DB13>";
constexpr char kColourEnd[] = "</color>";

}  // namespace

// ---- The items

void AddOfflinePointsItemBox::OnInitShow() {
    const auto cells = Fill(kConfig, "没有配置增加寻宝点数物品");
    // Null stands for "no selection" when no cell was made, since front() of an empty list is
    // undefined.
    OnClickItem(cells.empty() ? nullptr : cells.front());
}

// ---- The panel

void AddOfflinePointsMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCur, TextRecovery, TextBuyCount, Slider, ItemBox);
}

void AddOfflinePointsMainPanel::OnWake() {
    if (Slider) Slider->OnValChg = {this, &AddOfflinePointsMainPanel::OnSliderValueChange};
    if (ItemBox) ItemBox->OnSelItemChange = {this, &AddOfflinePointsMainPanel::OnSelItemChange};
}

void AddOfflinePointsMainPanel::OnInitData() {
    // The items are filled before the slider is set to 1, so that a selection change raised here
    // has already set the range.
    if (ItemBox) ItemBox->OnInitShow();
    OnUpdateUserMoney();
    // A daily amount below 1, such as 0, is shown as the default 4000; from 1 up it is shown as
    // configured.
    const int daily = Tables().GetParameter<int>("躺赢寻宝_每日发放寻宝点数");
    if (TextRecovery)
        TextRecovery->SetText(Lan::Marked("每天自动恢复$p$点数", "$p$", daily < 1 ? kDefaultDailyPoints : daily));
    if (Slider) Slider->SetValue(1);
}

void AddOfflinePointsMainPanel::OnUpdateUserMoney() const {
    const auto& hunt = API().MyUser->UserOfflineTreasureData;
    if (!TextCur) return;
    TextCur->SetText(Lan::Marked("拥有点数：$p$", "$p$", hunt ? hunt->CurTreasurePoints : 0) +
                     Lan::Marked("(上限$p$)", "$p$", Tables().GetParameter<int>("躺赢寻宝_最高累计寻宝点数")));
}

void AddOfflinePointsMainPanel::GetSelectItemAndCount(int& itemid, int& count) const {
    itemid = 0;
    count = 0;
    if (ItemBox) ItemBox->GetSelectItemAndCount(Slider, itemid, count);
}

void AddOfflinePointsMainPanel::OnSliderValueChange(float) const { OnRefreshSelCount(); }

void AddOfflinePointsMainPanel::OnSelItemChange() const {
    const int stock = ItemBox ? ItemBox->SelectedStock() : 0;
    if (Slider) {
        // With stock the slider starts at 1, so a pick means at least one item; without stock it
        // is pinned to 0 and the points shown come to 0.
        if (stock > 0) {
            Slider->SetSliderMinMax(1, static_cast<float>(stock));
        } else {
            Slider->SetSliderMinMax(0, 0);
        }
    }
    OnRefreshSelCount();
}

void AddOfflinePointsMainPanel::OnRefreshSelCount() const {
    int id = 0;
    int stock = 0;
    if (ItemBox) ItemBox->GetCurSelItemID(id, stock);
    // The smallest of stock, cap and slider value counts: stock 5 and slider 3, with a cap above
    // both, give 3 items, and at 20 points each the text shows 60.
    const int count =
        std::min(std::min(stock, ConfiguredItemBox::kMostItems), Slider ? static_cast<int>(Slider->Value()) : 0);
    // The id leaves 0 only when ItemBox has filled it in, so testing the id also guards the
    // ItemBox call.
    const int points = id == 0 ? 0 : std::max(count, 0) * ItemBox->GetAddPhysical(id);
    if (TextBuyCount)
        TextBuyCount->SetText(Lan::Marked("增加点数：$p$", "$p$", kPointsColour + std::to_string(points) + kColourEnd));
}

// ---- The screen

void AddOfflinePointsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_Buy, Uix_OnCloseThisView);
}

void AddOfflinePointsView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserMoney, {this, &AddOfflinePointsView::OnUpdateUserMoney});
    if (MainPanel) MainPanel->OnInitData();
}

void AddOfflinePointsView::OnHideParams(const ViewParams&) {
    // Names the same object and method as the registration in OnParams, so that the two pair up.
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserMoney, {this, &AddOfflinePointsView::OnUpdateUserMoney});
}

void AddOfflinePointsView::OnUpdateUserMoney(const NotifyParams&) {
    if (MainPanel) MainPanel->OnUpdateUserMoney();
}

void AddOfflinePointsView::Uix_Buy() {
    int item = 0;
    int count = 0;
    if (MainPanel) MainPanel->GetSelectItemAndCount(item, count);
    // Without a picked item or with a count of 0 nothing is sent, and the screen stays open.
    if (item == 0 || count <= 0) return;
    LogInfo("购买：{}:{}", item, count);
    // The routine is static and takes its numbers by value, so it does not depend on this view,
    // which closes next.
    API().StartRoutine(TryAddOTreasurePointsByItem(item, count));
    Uix_OnCloseThisView();
}

Routine AddOfflinePointsView::TryAddOTreasurePointsByItem(int itemid, int count) {
    co_await API().MyUser->OnAddOTreasurePointsByItem(itemid, count, {});
}

}  // namespace QZ::Game
