/*
 * Runs two shop screens that fill sell cells with goods and the player's purchase limits. In
 * MoreShopView a tab sets the current index and key, and ShowUI redraws the currencies and tabs
 * and fetches the limits. The answer goes to the goods panel, which filters the group's goods,
 * reuses its cells and shows the shop's companion. A purchase fetches the limits again and
 * refreshes either the whole panel or one cell. BlackShopView takes its goods from the event in
 * its parameters and keeps its panel hidden until the limits have been answered.
 */
#include "features/shops/OtherShops.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/Tween.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MoreShopViewHelperPanelUI);
REGISTER_COMPONENT(MoreShopView);
REGISTER_COMPONENT(BlackShopViewMainPanelUI);
REGISTER_COMPONENT(BlackShopView);

namespace {

// The companion who keeps each shop, by its place in the list of shops.
const std::map<int, std::string> kSkeloIds = {{1, "0114"}, {2, "0716"}, {3, "1406"}, {4, "1506"}, {5, "0512"}};

// Changes the heading alone; the goods are still looked up under the original key.
std::string TitleOf(const std::string& key) {
    if (key == "公会商店") return "勋章商店";
    if (key == "援助商店") return "水晶商店";
    return key;
}

// A currency without a held amount is written as 0.
std::string HeldText(int currency) { return std::to_string(HeldOf(currency).value_or(0)); }

}  // namespace

// ---- The goods panel

void MoreShopViewHelperPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ShopItemRoot, TextShopName, skeloParent);
}

void MoreShopViewHelperPanelUI::OnWake() {
    // One row takes the cell and the gap below it: a cell of 200 with a spacing of 10 makes 210.
    // Without a grid the height keeps its former value.
    if (const auto* grid = ShopItemRoot ? ShopItemRoot->Peek<platform::GridLayout>() : nullptr)
        mRowHeight = grid->CellSize.y + grid->Spacing.y;
}

void MoreShopViewHelperPanelUI::OnDestroy() {
    // The panel owns the figures it loaded. An entry may already be empty, hence the check.
    for (auto& [id, skelo] : skeloObjDic) {
        if (skelo) skelo->Destroy();
    }
    skeloObjDic.clear();
    curShowSkeloId.clear();
}

// Shows one companion at a time and keeps loaded figures for the next visit. An index without a
// companion leaves the present figure standing.
void MoreShopViewHelperPanelUI::SetShowHelperSkelo(int index) {
    const auto found = kSkeloIds.find(index);
    if (found == kSkeloIds.end() || !skeloParent) return;
    const std::string& id = found->second;
    // The former figure is hidden only if another one follows; the same id is simply switched on
    // again below.
    if (!curShowSkeloId.empty() && curShowSkeloId != id) {
        if (const auto shown = skeloObjDic.find(curShowSkeloId); shown != skeloObjDic.end() && shown->second)
            shown->second->SetActive(false);
    }
    curShowSkeloId = id;
    // The scale sits on the shared parent, so it must be set on each change, also for a figure
    // taken from the cache.
    skeloParent->SetLocalScale(id == "1406" || id == "1506" ? 0.6f : id == "0716" ? 0.5f : 0.7f);
    if (const auto cached = skeloObjDic.find(id); cached != skeloObjDic.end() && cached->second) {
        cached->second->SetActive(true);
        return;
    }
    const Ref<SceneObject> skelo =
        LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(platform::ParseInt(id).value_or(0)), skeloParent);
    // A failed load is not cached, so the next visit to this shop tries again.
    if (!skelo) return;
    // The figures of this game all stand on their origin: only the narrow one steps aside.
    skelo->SetLocalPosition(id == "0716" ? Vec3(50, 0, 0) : Vec3(0, 0, 0));
    skelo->SetLocalScale(1.0f);
    skelo->SetActive(true);
    skeloObjDic[id] = skelo;
}

// Fills the cells with the goods of one shop and returns how many are shown. The index picks the
// companion and the key picks the goods, so the two must belong to the same shop.
int MoreShopViewHelperPanelUI::SetHelperShopPanel(int index, const std::string& key, const UserShopLimitData& limits) {
    if (key.empty()) return 0;
    SetShowHelperSkelo(index);
    if (TextShopName) Lan::Show(TextShopName, TitleOf(key));
    std::vector<Ref<ShopViewSellItemUI>> cells = SellCellsUnder(ShopItemRoot);
    const auto group = ShopItemCacheCenter::Ins().GetGroupList(key);
    if (group.empty()) {
        for (const auto& cell : cells) cell->Object().SetActive(false);
        return 0;
    }
    const QZBase::DateTime now = QZBase::DateTime::Now();
    const int level = API().MyUser->Level;
    std::vector<int> kept;
    for (const ShopItemCacheCenter::VO& goods : group) {
        // Goods not meant for the player's level or the present time are dropped before cells are
        // assigned, so they leave no gap.
        if (ShopItemStaticInfo::Get(goods.ShopItemID).IsShownOn(level, now)) kept.push_back(goods.ShopItemID);
    }
    // Cells are reused: with 5 goods and 8 cells, the last three are hidden.
    for (std::size_t i = kept.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
    int shown = static_cast<int>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Ref<ShopViewSellItemUI> cell = SellCellAt(cells, i, ShopItemRoot);
        // Stops at the first position without a cell; the root's height is then left as it was.
        if (!cell) return shown;
        cell->Object().SetActive(true);
        cell->SetSellItem(kept[i], &limits, false, std::nullopt, static_cast<int>(i));
        // SetSellItem may switch its own cell off. With 7 goods kept and one switched off, 6 count
        // towards the rows and the result.
        if (!cell->Object().IsActive()) --shown;
    }
    if (ShopItemRoot) ShopItemRoot->SetHeight(static_cast<float>(RowsOf(shown)) * mRowHeight);
    return shown;
}

void MoreShopViewHelperPanelUI::RefreshCells(const UserShopLimitData& limits) const {
    for (const auto& cell : SellCellsUnder(ShopItemRoot)) {
        // Hidden cells hold no goods of the current shop and are left alone.
        if (cell->Object().IsActive()) cell->RefrashShopItemData(&limits);
    }
}

// ---- The screen

void MoreShopView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MoreShopViewHelperPanel, TFGoldBtn, TFDiamondBtn, TFSocietyBtn, TFHelperBtn, TFRecommendBtn, TextGoldNum,
           TextDiamondNum, TextXZNum, TextSJNum, rectGold, rectDiamond, rectXZ, rectSJ, type1ParentObj, type2ParentObj,
           maxScale, minScale, mScaleTime);
    HANDLERS(Uix_OnClickGoldShop, Uix_OnClickDiamondShop, Uix_OnClickSocietyShop, Uix_OnClickHelperShop,
             Uix_OnClickRecommendShop, Uix_OnClickReturnBtn);
}

void MoreShopView::OnParams(const ViewParams& vp) {
    NotifyManager& bus = *API().NotifyMgr;
    // Registered before the payload is examined, so the removals in OnHideParams have their
    // counterparts even when this method returns early.
    bus.Reg(NotifyKeys::OnMoreShopViewBuyItem, {this, &MoreShopView::OnBuyItem});
    bus.Reg(NotifyKeys::OnUpdateUserMoney, {this, &MoreShopView::OnMoneyOrBag});
    bus.Reg(NotifyKeys::OnUserBagUpdate, {this, &MoreShopView::OnMoneyOrBag});
    if (!vp.Payload.has_value()) return;
    // A payload of 0 or of another type keeps the layout already set.
    if (const int* layout = vp.GetData<int>(); layout && *layout != 0) curShopType = *layout;
    if (type1ParentObj) type1ParentObj->SetActive(curShopType == 1);
    if (type2ParentObj) type2ParentObj->SetActive(curShopType == 2);
    // Layout 1 starts on the diamond shop at index 2, the other on the recommended shop at index
    // 5. The key must follow the index, because the fetch takes both.
    mCurSysIndex = curShopType == 1 ? 2 : 5;
    mCurShopSysSkey = kSysKeys[mCurSysIndex];
    ShowUI();
}

void MoreShopView::OnHideParams(const ViewParams&) {
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnMoreShopViewBuyItem, {this, &MoreShopView::OnBuyItem});
    bus.UnReg(NotifyKeys::OnUpdateUserMoney, {this, &MoreShopView::OnMoneyOrBag});
    bus.UnReg(NotifyKeys::OnUserBagUpdate, {this, &MoreShopView::OnMoneyOrBag});
    // Stops the tab's pending fetch, so its answer does not fill a hidden screen.
    mFetch.Stop();
}

void MoreShopView::SetCurrencyShow(int index) const {
    // Without a position the indicator stays where the scene placed it.
    const auto place = [](const Ref<SceneObject>& indicator, bool shown, std::optional<Vec2> at = std::nullopt) {
        if (!indicator) return;
        indicator->SetActive(shown);
        if (shown && at) indicator->SetAnchoredPosition(*at);
    };
    place(rectGold, index == 1 || index == 5);
    place(rectDiamond, index == 2);
    // Alone on its tab, this indicator takes the left place at -358; on tab 5 it stands in the
    // middle and the next one at 358.
    place(rectXZ, index == 3 || index == 5, index == 3 ? Vec2(-358, -70) : Vec2(0, -70));
    place(rectSJ, index == 4 || index == 5, index == 4 ? Vec2(-358, -70) : Vec2(358, -70));
}

void MoreShopView::WriteAmounts() const {
    if (TextGoldNum) TextGoldNum->SetText(HeldText(static_cast<int>(ShopCurrency::金币)));
    if (TextDiamondNum) TextDiamondNum->SetText(HeldText(static_cast<int>(ShopCurrency::钻石)));
    if (TextXZNum) TextXZNum->SetText(HeldText(static_cast<int>(ShopCurrency::挑战勋章)));
    if (TextSJNum) TextSJNum->SetText(HeldText(static_cast<int>(ShopCurrency::留念水晶)));
}

void MoreShopView::ShowUI() {
    SetCurrencyShow(mCurSysIndex);
    WriteAmounts();
    const std::pair<int, Ref<SceneObject>> tabs[] = {
        {1, TFGoldBtn}, {2, TFDiamondBtn}, {3, TFSocietyBtn}, {4, TFHelperBtn}, {5, TFRecommendBtn}};
    for (const auto& [index, tab] : tabs) {
        // Layout 1 has tab 2 alone, the other layout has tabs 1, 3, 4 and 5. Tabs of the other
        // layout are not animated.
        const bool inLayout = curShopType == 1 ? index == 2 : index != 2;
        if (!tab || !inLayout) continue;
        platform::Tween::Scale(*tab, Vec3(index == mCurSysIndex ? maxScale : minScale), mScaleTime);
    }
    // An answer still on its way for the former tab would overwrite the goods of the new one, so
    // that fetch is stopped first.
    mFetch.Stop();
    mFetch = StartRoutine(TryGetShopLimitData(mCurSysIndex, mCurShopSysSkey, nullptr));
}

void MoreShopView::DoClickFunction(int index) {
    // Shops start at index 1, so 0 is refused like an index past the keys. The open tab is refused
    // too, which spares a needless fetch.
    if (index == mCurSysIndex || index < 1 || index >= static_cast<int>(kSysKeys.size())) return;
    mCurSysIndex = index;
    mCurShopSysSkey = kSysKeys[index];
    ShowUI();
}

// Index and key are copies, so the answer is shown for the shop that was asked for even if the
// members change while it waits. The cell is empty when a tab starts the routine.
Routine MoreShopView::TryGetShopLimitData(int index, std::string key, Ref<ShopViewSellItemUI> cell) {
    std::optional<UserShopLimitData> got;
    co_await API().MyUser->OnGetShopLimit([&got](const std::optional<UserShopLimitData>& record) { got = record; });
    // Without a record the panel keeps its present goods.
    if (!got || !MoreShopViewHelperPanel) co_return;
    MoreShopViewHelperPanel->SetHelperShopPanel(index, key, *got);
    if (cell) cell->RefrashShopItemData(&*got);
}

// Refreshes the bought item's cell alone; the list of goods is not filtered again.
Routine MoreShopView::TryRefrashShopLimitData(Ref<ShopViewSellItemUI> cell) {
    std::optional<UserShopLimitData> got;
    co_await API().MyUser->OnGetShopLimit([&got](const std::optional<UserShopLimitData>& record) { got = record; });
    if (got && cell) cell->RefrashShopItemData(&*got);
}

void MoreShopView::OnBuyItem(const NotifyParams& params) {
    const auto cell = params.GetData<Ref<ShopViewSellItemUI>>();
    if (!cell || !*cell) return;
    // A purchase under a lasting limit builds the whole list again, while other purchases need
    // only their own cell brought up to date.
    if ((*cell)->LimitType() == LimitBuyType::ForeverLimit) {
        StartRoutine(TryGetShopLimitData(mCurSysIndex, mCurShopSysSkey, *cell));
    } else {
        StartRoutine(TryRefrashShopLimitData(*cell));
    }
}

void MoreShopView::Uix_OnClickReturnBtn() { API().ViewMgr->Open(ViewList::ShopView, ViewParams::CloseOther()); }

// ---- The black market

void BlackShopViewMainPanelUI::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(RTFShopItemRoot);
}

// Fills one cell for each id in the order given and hides the rest. The event goes along to each
// cell, and a position without a cell ends the filling.
void BlackShopViewMainPanelUI::SetBlackShopMainPanel(const std::vector<int>& ids, const UserGameEventData& event,
                                                     const UserShopLimitData& limits) const {
    std::vector<Ref<ShopViewSellItemUI>> cells = SellCellsUnder(RTFShopItemRoot);
    for (std::size_t i = ids.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Ref<ShopViewSellItemUI> cell = SellCellAt(cells, i, RTFShopItemRoot);
        if (!cell) return;
        cell->Object().SetActive(true);
        cell->SetSellItem(ids[i], &limits, true, event, static_cast<int>(i));
    }
}

void BlackShopView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(BlackShopViewMainPanel);
    HANDLERS(Uix_OnClickQuiteBtn);
}

void BlackShopView::OnParams(const ViewParams& vp) {
    const auto* event = vp.GetData<UserGameEventData>();
    // Without an event in the parameters the screen keeps its former state and fetches nothing.
    if (!event) return;
    // Copied, because the routine reads the event after this method has returned.
    mUserGameEventData = *event;
    const BlackMarketOffer offer = BlackMarketGoods(*event);
    mShopIdList = offer.Goods;
    if (!BlackShopViewMainPanel) return;
    // An offer that is not shown hides the goods root and needs no limits.
    if (!offer.Shown) {
        if (BlackShopViewMainPanel->RTFShopItemRoot) BlackShopViewMainPanel->RTFShopItemRoot->SetActive(false);
        return;
    }
    // Hidden until the limits arrive, so the cells of an earlier visit do not show;
    // TryOnGetShopLimit brings the panel back.
    BlackShopViewMainPanel->SetShow(false);
    if (BlackShopViewMainPanel->RTFShopItemRoot) BlackShopViewMainPanel->RTFShopItemRoot->SetActive(true);
    StartRoutine(TryOnGetShopLimit());
}

Routine BlackShopView::TryOnGetShopLimit() {
    UserShopLimitData limits;
    // A missing record becomes default limits, so the panel still opens, unlike in MoreShopView,
    // where it is left unchanged.
    co_await API().MyUser->OnGetShopLimit(
        [&limits](const std::optional<UserShopLimitData>& record) { limits = record.value_or(UserShopLimitData{}); });
    if (!BlackShopViewMainPanel || !mUserGameEventData) co_return;
    BlackShopViewMainPanel->SetBlackShopMainPanel(mShopIdList, *mUserGameEventData, limits);
    BlackShopViewMainPanel->SetShow(true);
}

void BlackShopView::Uix_OnClickQuiteBtn() {
    // Above the trips screen it is enough to close this one; otherwise the main screen is opened
    // and the others are closed.
    if (API().ViewMgr->IsViewOpen(ViewList::CountryTripsView)) {
        API().ViewMgr->Close(ViewList::BlackShopView, ViewParams::NotCloseOher());
    } else {
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
    }
}

}  // namespace QZ::Game
