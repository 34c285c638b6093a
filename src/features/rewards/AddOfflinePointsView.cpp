#include "features/rewards/AddOfflinePointsView.h"

#include <algorithm>
#include <memory>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/QZBagItem.h"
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

int StockOf(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack ? stack->Count : 0;
}

std::string Filled(std::string_view pattern, int value) {
    return ReplaceAll(Lan::Translated(pattern), "$p$", std::to_string(value));
}

}  // namespace

// ---- The items

std::vector<AddOfflinePointsViewAddPointsItem> AddOfflinePointsItemBox::ReadConfig(
    const std::vector<std::string>& entries) {
    std::vector<AddOfflinePointsViewAddPointsItem> items;
    for (std::size_t index = 0; index + 1 < entries.size(); index += 2) {
        const int id = QZBase::StringEx::ToInt(entries[index]);
        if (std::ranges::find(items, id, &AddOfflinePointsViewAddPointsItem::ItemID) != items.end()) continue;
        items.push_back({.ItemSys = entries[index],
                         .ItemID = id,
                         .AddPhysical = ParseInt(entries[index + 1]).value_or(1),
                         .BItem = BagItem{id, 0}});
    }
    return items;
}

void AddOfflinePointsItemBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RtfSel);
}

void AddOfflinePointsItemBox::OnInitShow() {
    const auto entries = Tables().GetParameter<std::vector<std::string>>(kConfig);
    if (!entries) LogInfo("没有配置增加寻宝点数物品");
    mCfgList = ReadConfig(entries.value_or(std::vector<std::string>{}));
    mDic.clear();
    for (auto& item : mCfgList) {
        item.BItem.Count = StockOf(item.ItemID);
        mDic.emplace(item.ItemID, item);
    }
    const auto cells = ShowCells(Object(), mCfgList, {this, &AddOfflinePointsItemBox::OnCellClick});
    OnClickItem(cells.empty() ? nullptr : cells.front());
}

std::vector<Ref<QZBagItem>> AddOfflinePointsItemBox::ShowCells(
    SceneObject& parent, const std::vector<AddOfflinePointsViewAddPointsItem>& items,
    const Handler<QZGridItem&>& click) {
    std::vector<Ref<QZBagItem>> cells;
    GetComponentsInChildrenDirect(parent, cells);
    std::vector<Ref<QZBagItem>> shown;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<QZBagItem>(parent);
            if (!made) break;
            cells.push_back(made);
        }
        const auto& cell = cells[index];
        cell->OnInitItemData(
            std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(items[index].BItem)));
        cell->BindClickAction = click;
        cell->Object().SetActive(true);
        shown.push_back(cell);
    }
    for (std::size_t index = shown.size(); index < cells.size(); ++index) cells[index]->Object().SetActive(false);
    return shown;
}

void AddOfflinePointsItemBox::OnCellClick(QZGridItem& cell) { OnClickItem(cell.Object().Get<QZBagItem>()); }

void AddOfflinePointsItemBox::OnClickItem(const Ref<QZBagItem>& cell) {
    if (cell) {
        CurSelItem = cell;
        if (RtfSel) {
            RtfSel->SetParent(cell->Object());
            RtfSel->SetAnchoredPosition(Vec2(0));
            RtfSel->SetAsFirstSibling();
            RtfSel->SetActive(true);
        }
    }
    OnSelItemChange();
}

void AddOfflinePointsItemBox::GetCurSelItemID(int& id, int& count) const {
    id = 0;
    count = 0;
    const auto data = CurSelItem ? CurSelItem->GetData<QZItemData>() : nullptr;
    if (!data || !data->Item) return;
    id = data->Item->ItemID;
    count = data->Item->Count;
}

int AddOfflinePointsItemBox::GetAddPhysical(int itemid) const {
    const auto found = mDic.find(itemid);
    return found == mDic.end() ? 0 : found->second.AddPhysical;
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
    if (ItemBox) ItemBox->OnInitShow();
    OnUpdateUserMoney();
    const int daily = Tables().GetParameter<int>("躺赢寻宝_每日发放寻宝点数");
    if (TextRecovery) TextRecovery->SetText(Filled("每天自动恢复$p$点数", daily < 1 ? kDefaultDailyPoints : daily));
    if (Slider) Slider->SetValue(1);
}

void AddOfflinePointsMainPanel::OnUpdateUserMoney() const {
    const auto& hunt = API().MyUser->UserOfflineTreasureData;
    if (!TextCur) return;
    TextCur->SetText(Filled("拥有点数：$p$", hunt ? hunt->CurTreasurePoints : 0) +
                     Filled("(上限$p$)", Tables().GetParameter<int>("躺赢寻宝_最高累计寻宝点数")));
}

int AddOfflinePointsMainPanel::SelectedStock() const {
    int id = 0;
    int stock = 0;
    if (ItemBox) ItemBox->GetCurSelItemID(id, stock);
    return std::min(stock, kMostItems);
}

void AddOfflinePointsMainPanel::GetSelectItemAndCount(int& itemid, int& count) const {
    itemid = 0;
    count = 0;
    int id = 0;
    int stock = 0;
    if (ItemBox) ItemBox->GetCurSelItemID(id, stock);
    if (id == 0 || stock <= 0 || !Slider) return;
    itemid = id;
    count = std::min(static_cast<int>(Slider->Value()), kMostItems);
}

void AddOfflinePointsMainPanel::OnSliderValueChange(float) const { OnRefreshSelCount(); }

void AddOfflinePointsMainPanel::OnSelItemChange() const {
    const int stock = SelectedStock();
    if (Slider) {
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
    const int count = std::min(std::min(stock, kMostItems), Slider ? static_cast<int>(Slider->Value()) : 0);
    const int points = id == 0 ? 0 : std::max(count, 0) * ItemBox->GetAddPhysical(id);
    if (TextBuyCount)
        TextBuyCount->SetText(
            ReplaceAll(Lan::Translated("增加点数：$p$"), "$p$", kPointsColour + std::to_string(points) + kColourEnd));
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
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserMoney, {this, &AddOfflinePointsView::OnUpdateUserMoney});
}

void AddOfflinePointsView::OnUpdateUserMoney(const NotifyParams&) {
    if (MainPanel) MainPanel->OnUpdateUserMoney();
}

void AddOfflinePointsView::Uix_Buy() {
    int item = 0;
    int count = 0;
    if (MainPanel) MainPanel->GetSelectItemAndCount(item, count);
    if (item == 0 || count <= 0) return;
    LogInfo("购买：{}:{}", item, count);
    API().StartRoutine(TryAddOTreasurePointsByItem(item, count));
    Uix_OnCloseThisView();
}

Routine AddOfflinePointsView::TryAddOTreasurePointsByItem(int itemid, int count) {
    co_await API().MyUser->OnAddOTreasurePointsByItem(itemid, count, {});
}

}  // namespace QZ::Game
