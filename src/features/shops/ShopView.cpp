/*
 * Draws the shop screen and runs its buy dialog. The screen fetches the role's purchase record,
 * builds one box for each tab row from it, and fetches it again when a cell reports a purchase.
 * The dialog takes its goods from the opening parameters, keeps the chosen count, the units left
 * and the slider in step, and then buys through the shop or the black market. Server calls are
 * coroutines that can end after their panel is gone, so the dialog's routines hold a reference to
 * test afterwards. Won items fly under a mask view that must be released however the flight ends.
 */
#include "features/shops/ShopView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {

REGISTER_COMPONENT(ShopViewMainPanelUI);
REGISTER_COMPONENT(ShopView);
REGISTER_COMPONENT(ShopTipViewMainPanel);
REGISTER_COMPONENT(ShopTipView);

namespace {

using platform::Color;

constexpr char kHelperSkelo[] = "0114";
constexpr char kBottomSeat[] = "BottomSeat";
// SetBtnPrice switches the total between these two as the chosen count passes what the role can
// pay.
const Color kCannotPay = Color::FromBytes(227, 8, 0);
const Color kCanPay = Color::FromBytes(243, 241, 215);

bool IsOpen(std::string_view view) { return API().ViewMgr->IsViewOpen(view); }

}  // namespace

// ---- The main panel

void ShopViewMainPanelUI::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(BuyHelperTemplate, CommonShopTemplate, EmptyImageTemplate, MonthCardTemplate, ShopRoot, skeloParent);
}

// The figure was loaded by this panel in SetSkeloShow, so the panel also removes it.
void ShopViewMainPanelUI::OnDestroy() {
    if (mSkelo) mSkelo->Destroy();
}

// Runs on each InitMainPanel, but the figure is loaded once: a held one ends the call at the first
// test, while a failed load is tried again next time.
void ShopViewMainPanelUI::SetSkeloShow() {
    if (mSkelo || !skeloParent) return;
    mSkelo = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(platform::ParseInt(kHelperSkelo).value_or(0)),
                                       skeloParent);
    if (!mSkelo) return;
    mSkelo->SetLocalPosition(Vec3(0, -90, 0));
    skeloParent->SetLocalScale(0.32f);
    mSkelo->SetLocalScale(1.0f);
    mSkelo->SetActive(true);
}

// Returns the box of a tab row, reusing the one already there if it is of the wanted type. If the
// row has changed its kind, the old box is hidden and let go, and a new one is cloned from the
// template. Entries of mBoxes may be null, for rows that have had no box yet.
template <class Box>
Ref<Box> ShopViewMainPanelUI::BoxFor(std::size_t row, const Ref<Box>& boxTemplate) {
    if (!ShopRoot || !boxTemplate) return nullptr;
    // The resize has to come before the reference below is taken, as growing the vector can move
    // its elements.
    if (row >= mBoxes.size()) mBoxes.resize(row + 1);
    Ref<SceneObject>& held = mBoxes[row];
    if (held && held->Peek<Box>() == nullptr) {
        held->SetActive(false);
        held = nullptr;
    }
    if (!held) {
        const Ref<Box> made = Clone(*boxTemplate, ShopRoot);
        if (!made) return nullptr;
        // The clone takes the template's own name, so lookups by name find it as they would the
        // template.
        made->Object().SetName(boxTemplate->Object().Name());
        held = Ref<SceneObject>(&made->Object());
    }
    held->SetActive(true);
    return held->Get<Box>();
}

// Builds or refreshes all rows from a record and can be called again at any time, since boxes are
// kept by row. Rows for the weekly gifts and the month card need the recharge level; a role below
// it gets no box for them.
void ShopViewMainPanelUI::InitMainPanel(const UserShopLimitData& record) {
    SetSkeloShow();
    const auto tabs = Tables().GetParameter<STabParamShoppingTab::Value>("商城界面标签");
    if (!tabs) return;
    mShopLimitData = record;
    const int rechargeLevel = Tables().GetParameter<int>("各功能开放等级_充值");
    const int level = API().MyUser->Level;
    std::size_t row = 0;
    for (const ShoppingTabVO& tab : *tabs) {
        // The place advances before a row can be skipped, so a row keeps its index whatever the
        // role's level. If row 0 is skipped, row 1 still uses mBoxes[1], and the box for row 0 is
        // made there once the level is reached.
        const std::size_t place = row++;
        switch (tab.ShopKind) {
            case ShoppingKind::每周礼包:
                if (level < rechargeLevel) continue;
                // Past the level check, weekly gifts are drawn by the same goods box as the common
                // shop.
                [[fallthrough]];
            case ShoppingKind::通用商店: {
                const auto box = BoxFor(place, CommonShopTemplate);
                if (!box) return;
                box->InitBuyItemBox(tab.SysKey, tab.ShowName, record);
                break;
            }
            case ShoppingKind::我要援助: {
                const auto box = BoxFor(place, BuyHelperTemplate);
                if (!box) return;
                box->InitBuyHelperBox(tab.ShowName);
                break;
            }
            case ShoppingKind::月卡: {
                if (level < rechargeLevel) continue;
                const auto box = BoxFor(place, MonthCardTemplate);
                if (!box) return;
                // The box is kept between calls, so it is set up once and only refreshed from then
                // on.
                if (box->IsInitialised()) {
                    box->RefrashMonthCardBox();
                } else {
                    box->InitBuyItemBox(tab.ShowName, tab.SysKey);
                }
                break;
            }
            default:
                continue;
        }
    }
    // Rows that are not shown today leave their boxes hidden.
    for (std::size_t place = 0; place < mBoxes.size(); ++place) {
        if (!mBoxes[place]) continue;
        // Repeats the conditions of the switch above; a new kind of tab must be added in both
        // places, or its box is hidden again right after it was filled. Places beyond the current
        // tab list are hidden as well.
        const bool shown = place < tabs->size() && [&] {
            const ShoppingKind kind = (*tabs)[place].ShopKind;
            if (kind == ShoppingKind::通用商店 || kind == ShoppingKind::我要援助) return true;
            return (kind == ShoppingKind::每周礼包 || kind == ShoppingKind::月卡) && level >= rechargeLevel;
        }();
        if (!shown) mBoxes[place]->SetActive(false);
    }
    if (!mBottomSeat && EmptyImageTemplate && ShopRoot) {
        mBottomSeat = EmptyImageTemplate->Clone(ShopRoot);
        if (mBottomSeat) mBottomSeat->SetName(kBottomSeat);
    }
    if (mBottomSeat) {
        // Boxes cloned since the last call were added under the same root, so the spacer is moved
        // behind them each time.
        mBottomSeat->SetAsLastSibling();
        mBottomSeat->SetActive(true);
    }
}

void ShopViewMainPanelUI::UpdateMonthCardShow() const {
    for (const Ref<SceneObject>& box : mBoxes)
        if (box && box->IsActive())
            if (auto* cards = box->Peek<ShopviewMonthCardBoxUI>()) cards->UpdateMonthCardShow();
}

// Gathers the cells of the goods boxes alone; boxes of other types fail the Peek. Hidden boxes are
// included, so a caller that needs visible cells must test for that itself.
std::vector<Ref<ShopViewSellItemUI>> ShopViewMainPanelUI::Cells() const {
    std::vector<Ref<ShopViewSellItemUI>> cells;
    for (const Ref<SceneObject>& box : mBoxes) {
        if (!box) continue;
        if (const auto* goods = box->Peek<ShopViewBuyItemBoxUI>(); goods && goods->ItemRoot) {
            for (const auto& cell : SellCellsUnder(goods->ItemRoot)) cells.push_back(cell);
        }
    }
    return cells;
}

// ---- The screen

void ShopView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ShopViewMainPanel, ContentRTF);
    HANDLERS(Uix_OnClickSignItem, Uix_OnOpenRechargeGift, Uix_OnClickMoreShop);
}

// Registers for the shop's notifications, then hides the panel until the purchase record has
// arrived. Each registration here has its match in OnHideParams, and the two lists must change
// together, or a hidden screen would go on receiving events.
void ShopView::OnParams(const ViewParams&) {
    NotifyManager& bus = *API().NotifyMgr;
    bus.Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
    if (Tables().GetParameter<int>("调试释放界面_ShopView") == 1) DestroyOnHide = true;
    bus.Reg(NotifyKeys::OnShopViewBuyItem, {this, &ShopView::OnShopViewBuyItem});
    bus.Reg(NotifyKeys::OnNoviceGuideViewRevertScroll, {this, &ShopView::OnRevertScroll});
    bus.Reg(NotifyKeys::OnMonthCardUpdate, {this, &ShopView::OnMonthCardUpdate});
    if (ShopViewMainPanel) ShopViewMainPanel->SetShow(false);
    StartRoutine(TryGetShopLimitData());
    API().AudioMgr->PlayBackGround(kMusic);
}

void ShopView::OnHideParams(const ViewParams&) {
    // The scroll goes back to the top on hiding, so that a kept screen opens there next time. Only
    // y is reset; x stays as it was.
    ResetScroll();
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnShopViewBuyItem, {this, &ShopView::OnShopViewBuyItem});
    bus.UnReg(NotifyKeys::OnNoviceGuideViewRevertScroll, {this, &ShopView::OnRevertScroll});
    bus.UnReg(NotifyKeys::OnMonthCardUpdate, {this, &ShopView::OnMonthCardUpdate});
}

void ShopView::ResetScroll() const {
    if (ContentRTF) ContentRTF->SetAnchoredPosition({ContentRTF->AnchoredPosition().x, 0});
}

void ShopView::OnMonthCardUpdate(const NotifyParams&) {
    if (ShopViewMainPanel) ShopViewMainPanel->UpdateMonthCardShow();
}

// The notification carries one of two payloads. A cell asks for a new record from the server, as
// after a purchase in the dialog; a record is already fresh and is drawn at once. An empty cell
// reference is still a cell payload and causes no refresh.
void ShopView::OnShopViewBuyItem(const NotifyParams& params) {
    if (const auto cell = params.GetData<Ref<ShopViewSellItemUI>>()) {
        if (*cell) StartRoutine(TryRefrashShopLimitData(*cell));
        return;
    }
    if (const auto record = params.GetData<UserShopLimitData>(); record && ShopViewMainPanel)
        ShopViewMainPanel->InitMainPanel(*record);
}

// First load of the screen. The panel is shown even when no record came, with an empty one in its
// place, so the goods can still be seen.
Routine ShopView::TryGetShopLimitData() {
    co_await API().MyUser->OnGetShopLimit(
        [this](const std::optional<UserShopLimitData>& record) { mShopLimitData = record; });
    if (!ShopViewMainPanel) co_return;
    ShopViewMainPanel->SetShow(true);
    ShopViewMainPanel->InitMainPanel(mShopLimitData.value_or(UserShopLimitData{}));
}

// The cell is taken by value because the coroutine outlives its caller: a reference parameter
// could dangle after the first wait. Unlike the first load, a failed fetch changes nothing and the
// record held before stays.
Routine ShopView::TryRefrashShopLimitData(Ref<ShopViewSellItemUI> cell) {
    std::optional<UserShopLimitData> got;
    // Capturing the local by reference works because it lives in the coroutine's frame, which
    // stays alive while the call is awaited.
    co_await API().MyUser->OnGetShopLimit([&got](const std::optional<UserShopLimitData>& record) { got = record; });
    if (!got || !ShopViewMainPanel) co_return;
    mShopLimitData = got;
    // A goods with a permanent limit rebuilds all rows; with any other limit, or none, only the
    // bought cell is redrawn.
    if (cell && cell->LimitType() == LimitBuyType::ForeverLimit) {
        ShopViewMainPanel->InitMainPanel(*got);
    } else if (cell) {
        cell->RefrashShopItemData(&*got);
    }
}

void ShopView::Uix_OnClickSignItem() { API().ViewMgr->Open(ViewList::SevenDaysView, ViewParams::NotCloseOher()); }

void ShopView::Uix_OnOpenRechargeGift() { API().ViewMgr->Open(ViewList::RechargeGiftView, ViewParams::CloseOther()); }

// ---- The buy dialog

void ShopTipViewMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(RTFBox, SliderBuyItem, TextResidue, TextHaveBuy, TextPrice, TextShowName, ImgCurrency, ImgBg);
    // Either cell may be absent from the layout, since SetShopItem creates the one it needs on
    // first use.
    OPTIONAL_FIELDS(ShopItem, HItem);
    HANDLERS(Uix_OnClickAddBtn, Uix_OnClickReduceBtn, Uix_OnClickBuyBtn, Uix_OnClickCloseView);
}

void ShopTipViewMainPanel::OnWake() {
    if (SliderBuyItem) SliderBuyItem->OnValChg = {this, &ShopTipViewMainPanel::Uix_OnClickShopSlider};
}

int ShopTipViewMainPanel::MostCount() const { return mMost; }

// Fills the dialog for one goods and resets what the last one left behind. The limit, the units
// left, the kind and the black market flag must all be set before MostAtOnce, and its result
// before the first unit is chosen.
void ShopTipViewMainPanel::SetMainPanel(const ShopItemParams* params) {
    if (!params) return;
    if (ImgBg) ImgBg->SetColor(Color(0, 0, 0, 0.5f));
    mBuying = false;
    mShopCurrency = params->CurrencyType;
    mShopItemID = params->ShopItemID;
    if (TextShowName) TextShowName->SetText(params->ShowName);
    mLimitNum = params->LimitCount;
    mResidueCount = std::max(params->ResidueCount, 0);
    mLimitBuyType = params->LimitBuyType;
    mShopViewSellItem = params->ShopViewSellItem;
    mUserGameEventData = params->Ued;
    mIndex = params->Index;
    mItemID = params->ItemID;
    mItemKind = params->ItemKind;
    // Either sign is enough: the caller's flag or an open black market view.
    mIsBlackShop = params->IsBlackShop || IsOpen(ViewList::BlackShopView);
    mMost = MostAtOnce(mItemKind, mLimitBuyType, mResidueCount, mIsBlackShop);
    if (SliderBuyItem) SliderBuyItem->SetSliderMinMax(0, static_cast<float>(mMost));
    // Starting from 0 and adding one through the button's own handler leaves one unit chosen, with
    // the slider and units left already matching. When nothing can be bought, mMost is 0 and the
    // count stays 0.
    mBuyCount = 0;
    mPrice = platform::ParseInt(params->ItemPrice).value_or(0);
    Uix_OnClickAddBtn();
    Refresh();
    // The icon path must have exactly two parts around ":"; the icon and the goods cell are filled
    // only then.
    if (platform::Split(params->CurrencyPath, ":").size() != 2) return;
    if (ImgCurrency) ImgCurrency->SetSprite(API().IconMgr->GetComAtlasImg(params->CurrencyPath));
    SetShopItem(mItemID, mItemKind, platform::ParseInt(params->ItemCount).value_or(0));
    SetBtnPrice();
}

// Shows a helper in its own cell and all other goods in the award cell, hiding the one not in use,
// as the dialog is reused between goods. mShopItemID must already be set, because the award cell's
// default icon is read from that row.
void ShopTipViewMainPanel::SetShopItem(int id, int kind, int count) {
    if (kind == static_cast<int>(ShopItemKind::Helper)) {
        if (!HItem && RTFBox) HItem = API().LoadMgr->Instantiate<QZHelperBagItem>(RTFBox);
        if (HItem) {
            auto helper = std::make_shared<HelperItem>();
            helper->HelperID = id;
            helper->Level = 1;
            helper->Quality = TableDef::GetTableInt(TableDef::HELPER, id, TABHelper::Quality);
            // The quality comes from the HELPER table if it is at least 1, else from the helper's
            // shop affixes, else it is 2. The loop does not stop at a match, so with two shop
            // affixes the later one sets quality, level and appended level.
            if (helper->Quality < 1) {
                for (const auto& affix : HelperStaticInfo::Get(id).CustomizedAffixList) {
                    if (affix.Kind != EquipCustomizedKind::Shop) continue;
                    helper->Quality = static_cast<int>(affix.Quality);
                    helper->Level = affix.Level;
                    helper->AppendLv = affix.AppendLevel;
                }
                if (helper->Quality < 1) helper->Quality = 2;
            }
            HItem->SetData(helper);
            HItem->Object().SetAnchoredPosition({0, 0});
            HItem->Object().SetLocalScale(0.8f);
            HItem->Object().SetActive(true);
        }
        if (ShopItem) ShopItem->Object().SetActive(false);
        return;
    }
    if (!ShopItem && RTFBox) ShopItem = API().LoadMgr->Instantiate<QZAwardItem>(RTFBox);
    if (!ShopItem) return;
    ShopItem->Object().SetAnchoredPosition({0, 0});
    ShopItem->SetDefaltIconPath(TableDef::GetTableString(TableDef::SHOPITEM, mShopItemID, TABShopItem::ShowIcon));
    // New data takes the cell out of use, hidden: it is shown once it holds the goods.
    ShopItem->SetDataDropResult({static_cast<DropKind>(kind), id, count});
    ShopItem->Object().SetActive(true);
    if (HItem) HItem->Object().SetActive(false);
}

void ShopTipViewMainPanel::SetBtnPrice() const {
    // Widened before multiplying: 100 units at 30,000,000 make 3,000,000,000, which does not fit
    // in a 32-bit int.
    const long long total = static_cast<long long>(mBuyCount) * mPrice;
    if (!TextPrice) return;
    TextPrice->SetText(DEFCurrency::MakeMoreShortCountStr(total));
    const std::optional<long long> held = HeldOf(mShopCurrency);
    if (!held) return GameLogError("出现未知货币类型");
    TextPrice->SetColor(*held < total ? kCannotPay : kCanPay);
}

void ShopTipViewMainPanel::Refresh() const {
    if (TextResidue) TextResidue->SetText(StockText(mLimitBuyType, mResidueCount, mLimitNum));
    if (TextHaveBuy) TextHaveBuy->SetText(Lan::Translated("购买份数：") + std::to_string(mBuyCount));
    SetBtnPrice();
}

// Keeps the rule that the chosen count and mResidueCount add up to mMost. With mMost 5 and 1
// chosen, room is 4, so the count becomes 2 and 3 are left. At the maximum the count stays put.
void ShopTipViewMainPanel::Uix_OnClickAddBtn() {
    const int room = mMost - mBuyCount;
    if (room < 1) {
        mResidueCount = 0;
        return;
    }
    ++mBuyCount;
    mResidueCount = room - 1;
    // The count is already updated here, so if the slider reports this value back, its handler
    // finds no change and returns.
    if (SliderBuyItem) SliderBuyItem->SetValue(static_cast<float>(mBuyCount));
    Refresh();
}

// The count may go down to 0; the buy button then refuses it.
void ShopTipViewMainPanel::Uix_OnClickReduceBtn() {
    if (mBuyCount < 1) {
        mBuyCount = 0;
        mResidueCount = mMost;
        return;
    }
    --mBuyCount;
    mResidueCount = mMost - mBuyCount;
    if (SliderBuyItem) SliderBuyItem->SetValue(static_cast<float>(mBuyCount));
    Refresh();
}

void ShopTipViewMainPanel::Uix_OnClickShopSlider(float value) {
    // The cast drops the fraction, so 2.9 selects 2. std::clamp needs an upper bound not below 0,
    // which MostAtOnce guarantees.
    const int count = std::clamp(static_cast<int>(value), 0, mMost);
    // Stops the handler from answering the value that it sets itself a few lines below.
    if (count == mBuyCount) return;
    mBuyCount = count;
    if (SliderBuyItem) SliderBuyItem->SetValue(static_cast<float>(count));
    mResidueCount = mMost - mBuyCount;
    Refresh();
}

// Checks the count and the funds, then starts one purchase. mBuying blocks further presses while
// the reply is pending; it is set only after both checks pass, so a refused press leaves the
// button usable.
void ShopTipViewMainPanel::Uix_OnClickBuyBtn() {
    if (mBuying) return;
    if (mBuyCount < 1) return API().SysMessage_Green("购买数量必须大于0");
    if (const auto shortage = ShortageOf(mShopCurrency, static_cast<long long>(mBuyCount) * mPrice))
        return API().SysMessage_Red(*shortage);
    mBuying = true;
    if (IsOpen(ViewList::BlackShopView)) {
        // Started on the API object and not on this panel, so the routine can go on after the
        // dialog is gone. The black market call passes no count.
        API().StartRoutine(TryOnSpecialEventSelectBlackShop());
    } else {
        API().StartRoutine(TryBuyShopItem(mBuyCount));
    }
}

void ShopTipViewMainPanel::Uix_OnClickCloseView() {
    API().ViewMgr->Close(ViewList::ShopTipView, ViewParams::NotCloseOher());
}

// Called before a new flight starts and when the dialog hides. It can be called with no flight
// running.
void ShopTipViewMainPanel::StopGetAnimRoutine() {
    mGetAnimRoutine.Stop();
    mGetAnimRoutine = {};
    // A flight cut short takes its mask with it.
    ReleaseAnimMask();
}

void ShopTipViewMainPanel::StartGetAnimRoutine(std::vector<BagItem> bagItems, std::vector<PetItem> petItems,
                                               std::vector<EquipItem> equipItems) {
    // Comes before the check for an open dialog, so that an earlier flight and its mask are ended
    // even if no new one begins.
    StopGetAnimRoutine();
    // A reply that comes after the dialog left (a log-out) flies nothing over the next screen.
    if (!IsOpen(ViewList::ShopTipView)) return;
    // Set together with opening the mask, so that whichever path ends the flight knows there is
    // one to release.
    mMaskHeld = true;
    API().ViewMgr->Open(ViewList::AnimMaskView, ViewParams::NotCloseOher());
    mGetAnimRoutine =
        API().StartRoutine(GetAnimEffect(std::move(bagItems), std::move(petItems), std::move(equipItems)));
}

void ShopTipViewMainPanel::ReleaseAnimMask() {
    // The flag is read and cleared in one step, so a second release does nothing. This matters
    // because both the end of the flight and the hiding of the dialog release the mask.
    if (!std::exchange(mMaskHeld, false)) return;
    // Another screen's opening may have closed it already.
    if (IsOpen(ViewList::AnimMaskView)) API().ViewMgr->Close(ViewList::AnimMaskView, ViewParams::NotCloseOher());
}

namespace {

// What one purchase brought, sorted by how it is presented: the first three lists fly as icons,
// while helpers are shown in a view of their own.
struct Flown {
    std::vector<BagItem> Bag;
    std::vector<PetItem> Pets;
    std::vector<EquipItem> Equipment;
    std::vector<std::shared_ptr<HelperItem>> Helpers;

    // Helpers are left out on purpose of the count: an award of helpers alone starts no flight.
    bool Empty() const { return Bag.empty() && Pets.empty() && Equipment.empty(); }
};

// Takes the award by value because combining changes it, and the caller's copy should stay as
// received. Combining has to come before the walks, or what it adds as items would be missed.
Flown Collect(AwardResultData award) {
    Flown flown;
    award.CombineGoldAndExpToItem();
    award.ForAllBagItem([&](const BagItem& item) { flown.Bag.push_back(item); });
    award.ForAllPetItem([&](const PetItem& pet) { flown.Pets.push_back(pet); });
    award.ForAllEquipItem([&](const EquipItem& piece) { flown.Equipment.push_back(piece); });
    award.ForAllHelperItem(
        [&](const HelperItem& helper) { flown.Helpers.push_back(std::make_shared<HelperItem>(helper)); });
    return flown;
}

}  // namespace

Routine ShopTipViewMainPanel::TryBuyShopItem(int count) {
    const Ref<ShopTipViewMainPanel> self = this;
    // Copied before the wait, as the dialog may be filled for another goods in the meantime and
    // mShopViewSellItem would then name the wrong cell.
    const Ref<ShopViewSellItemUI> cell = mShopViewSellItem;
    std::optional<AwardResultData> award;
    co_await API().MyUser->OnShopBuy(mShopItemID, count,
                                     [&award](const std::optional<AwardResultData>& got) { award = got; });
    // Both notifications go out whether or not the purchase succeeded and before the panel is
    // tested, since the cells must refresh even if the dialog is gone. They use only locals for
    // that reason.
    API().NotifyMgr->Notify(NotifyKeys::OnMoreShopViewBuyItem, cell);
    API().NotifyMgr->Notify(NotifyKeys::OnShopViewBuyItem, cell);
    if (!self) co_return;
    mBuying = false;
    // Clears the half-dark backdrop that SetMainPanel put up, so the flight is seen over the
    // screen behind.
    if (ImgBg) ImgBg->SetColor(Color(0, 0, 0, 0));
    if (!award) co_return;
    Flown flown = Collect(*award);
    if (!flown.Empty()) StartGetAnimRoutine(std::move(flown.Bag), std::move(flown.Pets), std::move(flown.Equipment));
    if (!flown.Helpers.empty())
        API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::NotCloseOher(flown.Helpers));
}

Routine ShopTipViewMainPanel::TryOnSpecialEventSelectBlackShop() {
    // Without an event or with index -1 there is no slot to select; the buying flag is cleared so
    // the button works again.
    if (!mUserGameEventData || mIndex == -1) {
        mBuying = false;
        co_return;
    }
    const Ref<ShopTipViewMainPanel> self = this;
    mAwardResultData.reset();
    std::optional<AwardResultData> award;
    co_await API().GameEventMgr->OnSpecialEventSelectBlackShop(
        mUserGameEventData, mIndex, [&award](const std::optional<AwardResultData>& got) { award = got; });
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewAutoDragLeft);
    // The black market view closes whatever the reply was. Up to the test of self below, no member
    // may be touched.
    API().ViewMgr->Close(ViewList::BlackShopView, ViewParams::NotCloseOher());
    if (!self) co_return;
    mAwardResultData = award;
    // Hides the panel only; the dialog's view stays open, which StartGetAnimRoutine requires
    // before it starts a flight.
    SetShow(false);
    if (award) {
        Flown flown = Collect(*award);
        if (!flown.Helpers.empty()) {
            API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::NotCloseOher(flown.Helpers));
            co_return;
        }
        if (flown.Empty()) {
            API().ViewMgr->Close(ViewList::ShopTipView, ViewParams::NotCloseOher());
            co_return;
        }
        StartGetAnimRoutine(std::move(flown.Bag), std::move(flown.Pets), std::move(flown.Equipment));
    }
    // Reached after a failed reply and after a flight has begun. One second later both views are
    // asked to close, and hiding the dialog stops a flight still running.
    co_await platform::Seconds{1.0f};
    API().ViewMgr->Close(ViewList::ShopTipView, ViewParams::NotCloseOher());
    API().ViewMgr->Close(ViewList::GetHelperTipView, ViewParams::NotCloseOher());
}

// Sends the icons off one after another, in the order bag items, pets, equipment. The lists are
// taken by value because the coroutine outlives the call that started it. Three icons take three
// waits of kFlySeconds and then one of kFlyEndSeconds before the dialog closes.
Routine ShopTipViewMainPanel::GetAnimEffect(std::vector<BagItem> bagItems, std::vector<PetItem> petItems,
                                            std::vector<EquipItem> equipItems) {
    const Ref<ShopTipViewMainPanel> self = this;
    std::vector<std::string> icons;
    for (const BagItem& item : bagItems)
        icons.push_back(TableDef::GetTableString(TableDef::ITEM, item.ItemID, TABItem::Icon));
    for (const PetItem& pet : petItems)
        icons.push_back(TableDef::GetTableString(TableDef::FIGHTPET, pet.PetID, TABFightPet::Icon));
    for (const EquipItem& piece : equipItems)
        icons.push_back(TableDef::GetTableString(TableDef::EQUIP, piece.EquipID, TABEquip::Icon));
    for (const std::string& icon : icons) {
        if (!self) {
            ReleaseAnimMask();
            co_return;
        }
        Vec3 from{};
        if (ShopItem) {
            // The position is read before the cell is hidden. Without an award cell, as when only
            // a helper was ever shown, the icon starts from the zero position.
            from = ShopItem->Object().Position();
            ShopItem->Object().SetActive(false);
        }
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetAward, "pos", from, "count", 1, "path", icon, "startPos",
                                Vec3(0, 0, 0), "endPos", Vec3(0, 0, 0), "target", std::string("item"));
        co_await platform::Seconds{kFlySeconds};
    }
    co_await platform::Seconds{kFlyEndSeconds};
    // Released before the dialog closes, so the release triggered by hiding it finds nothing left
    // to do.
    ReleaseAnimMask();
    API().ViewMgr->Close(ViewList::ShopTipView, ViewParams::NotCloseOher());
}

void ShopTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ShopTipViewMainPanel);
}

// The parameters may hold no goods; SetMainPanel then returns at once and the panel keeps its
// earlier contents.
void ShopTipView::OnParams(const ViewParams& vp) {
    if (!ShopTipViewMainPanel) return;
    ShopTipViewMainPanel->SetShow(true);
    ShopTipViewMainPanel->SetMainPanel(vp.GetData<ShopItemParams>());
}

void ShopTipView::OnHideParams(const ViewParams&) {
    // Closing the dialog in the middle of a flight must end the routine here, or the mask would
    // stay over the next screen.
    if (ShopTipViewMainPanel) ShopTipViewMainPanel->StopGetAnimRoutine();
}

}  // namespace QZ::Game
