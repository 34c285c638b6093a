/*
 * Fills and runs the shared shop widgets from the static tables, the player's limit record and the
 * player data. A goods cell is filled by SetSellItem, which settles the limit first, then the
 * price, then the picture or the bundle; a press turns the stored state into ShopItemParams and
 * opens the buy dialog. InitBuyItemBox filters a shop group, reuses or creates cells for it, and
 * sizes itself by the cells still active after filling. The smaller widgets open other views or
 * show a red mark, and several of them listen to notifications between OnWake and OnDestroy. Since
 * cells are reused, each fill has to undo what an earlier goods left visible.
 */
#include "features/shops/ShopCells.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "player/ActivityManager.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/params/ActivityParams.h"
#include "ui/params/CompanionParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(ShopGoodsAwardItem);
REGISTER_COMPONENT(ShopViewSellItemUI);
REGISTER_COMPONENT(ShopViewRechargeItem);
REGISTER_COMPONENT(ShopViewBuyItemBoxUI);
REGISTER_COMPONENT(ShopViewBuyHelperBoxUI);
REGISTER_COMPONENT(ShopEntranceItem);
REGISTER_COMPONENT(ShopEntrancePanelUI);
REGISTER_COMPONENT(ShopViewIconSwitchButton);

namespace {

using platform::Color;

constexpr char kAtlas[] = "shopviewui";
constexpr char kCellTemplate[] = "prefibs/ShopItem";
constexpr float kPlainPriceWidth = 240;
constexpr float kBundleCellScale = 0.7f;
constexpr int kBgColumnsRows = 18;

// Builds the "atlas:name" form that the icon manager is given throughout this code, so "line"
// becomes "shopviewui:line".
std::shared_ptr<Sprite> ShopSprite(std::string_view name) {
    return API().IconMgr->GetComAtlasImg(std::string(kAtlas) + ":" + std::string(name));
}

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Takes the component references. A Ref<SceneObject> goes to the plain overload above, because a
// non-template function wins over an equally good template.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    QZVelk::SetShow(component, shown);
}

// Qualities 0 and 1 share a frame. A value outside 0 to 6 gives an empty name, which SetQualityImg
// turns into no frame at all.
std::string_view QualityFrame(int quality) {
    switch (quality) {
        case 0:
        case 1:
            return "btnbgcommom";
        case 2:
            return "btnbgGreen";
        case 3:
            return "btnbgblue";
        case 4:
            return "btnbgGolden";
        case 5:
            return "btnbgOrange";
        case 6:
            return "btnbgpurple";
        default:
            return "";
    }
}

bool IsBlackShopOpen() { return API().ViewMgr->IsViewOpen(ViewList::BlackShopView); }

}  // namespace

// ---- The goods cell

void ShopGoodsAwardItem::OnPointerClick(const PointerEvent&) {
    // Bundle pieces sit somewhere below their goods cell, so this climbs the parents and hands the
    // press to the nearest cell. Without such a parent the press does nothing.
    for (Ref<SceneObject> up = Object().Parent(); up; up = up->Parent()) {
        if (auto* cell = up->Peek<ShopViewSellItemUI>()) return cell->ClickAwardItem();
    }
}

void ShopViewSellItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextItemName, TextPriceFront, TextPriceBh, TextBuyState, TextCount, ImgItemBg, ImgQuality, ImgItemIcon,
           ImgCurrency, ImgLine, ObjLine, ObjItems, RectAwardRoot, AwardTemplate);
    HANDLERS(Uix_OnClickItemBtn);
}

// The order matters: SetCurrencyData reads mLimit to tell whether the goods is sold out, and
// SetData looks up its award and icon by mShopItemID, so both must be set before those calls.
void ShopViewSellItemUI::SetSellItem(int id, const UserShopLimitData* record, bool isBlackShop,
                                     const std::optional<UserGameEventData>& ued, int index) {
    // The index counts from 0 and the background places from 1.
    SetBgImage(index + 1);
    if (ImgLine && !ImgLine->GetSprite()) ImgLine->SetSprite(ShopSprite("line"));
    mShopItemID = id;
    const std::string name = TableDef::GetTableString(TableDef::SHOPITEM, id, TABShopItem::ShowName);
    if (TextItemName) Lan::Show(TextItemName, name);
    // The label gets the raw name through Lan::Show, while the buy dialog receives this already
    // translated copy.
    mShowName = Lan::Translated(name);
    // The slot is stored together with the event, so a cell filled without one, as InitBuyItemBox
    // does, does not pass its index on: mIndex stays at -1 in a fresh cell.
    if (ued) {
        mUserGameEventData = ued;
        mIndex = index;
    }
    if (record) {
        mUserShopLimitData = *record;
        mLimit = LimitOf(id, record);
    } else {
        mLimit.Type = LimitBuyType::NotLimit;
        mLimit.Limit = 0;
    }
    mIsBlackShop = isBlackShop;
    const std::optional<GoodsPrice> price = PriceOf(id);
    if (!price) return;
    mCurrencyType = price->Currency;
    mPrice = price->Price;
    // A price that does not parse counts as 0, which also hides the currency icon.
    SetCurrencyData(price->Currency, platform::ParseInt(price->Price).value_or(0),
                    platform::ParseInt(price->ListPrice).value_or(0));
    if (const std::optional<GoodsThing> thing = ThingOf(id)) {
        if (TextCount) TextCount->SetText(thing->Count);
        mCount = thing->Count;
        mItemKind = thing->Kind;
        SetData(thing->Kind, thing->Key);
    }
}

// Places from 1: the three columns of the first six rows alternate their backgrounds, the third mirrored.
void ShopViewSellItemUI::SetBgImage(int place) const {
    if (!ImgItemBg) return;
    // Index 0 is place 1, column 0: shop_item_bg2 as drawn. Place 2 is column 1 and gets
    // shop_item_bg1. Place 3 is column 2: shop_item_bg2 with an x scale of -1, which mirrors it.
    // Place 19 is past the 18 patterned places and gets the plain background, unmirrored. The
    // range test also covers places below 1, where the remainder could be negative.
    const bool columns = place >= 1 && place <= kBgColumnsRows;
    const int column = (place - 1) % 3;
    ImgItemBg->SetSprite(ShopSprite(columns && column != 1 ? "shop_item_bg2" : "shop_item_bg1"));
    // The scale is written in the unmirrored case too, because a reused cell may still be mirrored
    // from its former place.
    ImgItemBg->Object().SetLocalScale(Vec3(columns && column == 2 ? -1.0f : 1.0f, 1, 1));
}

void ShopViewSellItemUI::ShowSoldOut() const {
    Show(ImgCurrency, false);
    if (TextBuyState) {
        Show(TextBuyState, true);
        Lan::Show(TextBuyState, "已卖光");
    }
    Show(TextPriceFront, false);
    Show(TextPriceBh, false);
    Show(ObjLine, false);
    // Goods that can never be bought again leave the shop instead of staying as sold out, except
    // while the black market is open. InitBuyItemBox relies on this: it checks whether the cell is
    // still active before counting it.
    if (mLimit.Type == LimitBuyType::ForeverLimit && !IsBlackShopOpen()) Object().SetActive(false);
}

void ShopViewSellItemUI::SetCurrencyData(int kind, int price, int listPrice) {
    // A sold-out cell shows its state in place of a price, so nothing below may run and bring the
    // price back.
    if (mLimit.IsSoldOut()) return ShowSoldOut();
    // Undoes an earlier ShowSoldOut on a reused cell.
    Show(TextBuyState, false);
    Show(TextPriceFront, true);
    mCurrencyPath = CurrencyIconOf(kind);
    std::string priceText;
    // An unknown currency leaves the price text blank, hides the icon and, through the test of the
    // path further down, rules out a list price.
    if (mCurrencyPath.empty()) {
        Show(ImgCurrency, false);
        GameLogError("货币类型有误，请检查");
    } else {
        priceText = PriceText(price);
        // Goods priced at 0 show PriceText(0) without a currency icon beside it.
        Show(ImgCurrency, price > 0);
        if (ImgCurrency && price > 0) ImgCurrency->SetSprite(API().IconMgr->GetComAtlasImg(mCurrencyPath));
    }
    if (TextPriceFront) TextPriceFront->SetText(priceText);
    const std::string listText = std::to_string(listPrice);
    const bool struck = !mCurrencyPath.empty() && ShowsListPrice(std::to_string(price), listText);
    if (struck) {
        // The text has to be set before this, since the preferred width depends on it. The label
        // is narrowed to its text when a list price is shown as well; a width of 0 is not applied,
        // as it would collapse the label.
        if (TextPriceFront && TextPriceFront->PreferredWidth() > 0)
            TextPriceFront->Object().SetWidth(TextPriceFront->PreferredWidth());
        if (TextPriceBh) {
            TextPriceBh->SetText(DEFCurrency::MakeMoreShortCountStr(listPrice));
            if (TextPriceBh->PreferredWidth() > 0) TextPriceBh->Object().SetWidth(TextPriceBh->PreferredWidth());
        }
    } else {
        // Gives the label its full width again after an earlier goods may have narrowed it.
        if (TextPriceFront) TextPriceFront->Object().SetWidth(kPlainPriceWidth);
        if (TextPriceBh) TextPriceBh->SetText("");
    }
    Show(TextPriceBh, struck);
    Show(ObjLine, struck);
}

void ShopViewSellItemUI::SetData(int kind, const std::string& skey) {
    mSKind = kind;
    mSkey = skey;
    const std::string award = TableDef::GetTableString(TableDef::SHOPITEM, mShopItemID, TABShopItem::ShowAward);
    const std::string icon = TableDef::GetTableString(TableDef::SHOPITEM, mShopItemID, TABShopItem::ShowIcon);
    ShowType show = ShowType::Default;
    // An award group that exists in the table wins over a special icon, and a special icon wins
    // over the thing's own picture. An award key missing from ITEMGROUP falls through to the icon
    // test.
    if (!award.empty() && Tables().HasTab(TableDef::ITEMGROUP, QZBase::StringEx::ToInt(award))) {
        show = ShowType::ItemGroup;
    } else if (!icon.empty()) {
        show = ShowType::SpecialIcon;
    }
    const int key = QZBase::StringEx::ToInt(skey);
    if (key == 0) return;
    // One row per kind of thing whose picture and quality come from its own table. A further kind
    // of that sort needs a row here; helper pictures are drawn at 0.7 of their size, the others at
    // full size.
    struct Source {
        ShopItemKind Kind;
        std::string_view Table;
        TabColumn Icon;
        TabColumn Quality;
        float Scale;
    };
    const Source sources[] = {
        {ShopItemKind::Item, TableDef::ITEM, TABItem::Icon, TABItem::Quality, 1},
        {ShopItemKind::Equip, TableDef::EQUIP, TABEquip::Icon, TABEquip::Quality, 1},
        {ShopItemKind::Helper, TableDef::HELPER, TABHelper::Icon, TABHelper::Quality, 0.7f},
        {ShopItemKind::Pet, TableDef::FIGHTPET, TABFightPet::Icon, TABFightPet::Quality, 1},
    };
    const auto source = std::ranges::find(sources, static_cast<ShopItemKind>(kind), &Source::Kind);
    if (source != std::end(sources)) {
        // Set before the bundle return below, so that the buy dialog gets the item id for goods
        // shown as a bundle too.
        mItemID = key;
        if (show == ShowType::ItemGroup) return SetItemGroupShow(award);
        const int quality = TableDef::GetTableInt(source->Table, key, source->Quality);
        const std::string picture =
            show == ShowType::SpecialIcon ? icon : TableDef::GetTableString(source->Table, key, source->Icon);
        // A picture must have an atlas and a name: "itemicon:ts0010" splits into two parts and
        // passes, while a name without a colon gives one part and is not loaded.
        if (platform::Split(picture, ":").size() < 2) return;
        return ShowPicture(picture, quality, source->Scale);
    }
    // A drop table has no quality of its own, so 0 is passed and the common frame appears. A fixed
    // icon stands in when the goods names none.
    if (kind == static_cast<int>(ShopItemKind::DropTab)) {
        if (show == ShowType::ItemGroup) return SetItemGroupShow(award);
        ShowPicture(icon.empty() ? "itemicon:ts0010" : icon, 0, 1);
    }
}

// The single picture and the bundle exclude each other: this shows ObjItems and hides
// RectAwardRoot, and SetItemGroupShow does the reverse.
void ShopViewSellItemUI::ShowPicture(const std::string& icon, int quality, float scale) const {
    Show(ObjItems, true);
    Show(RectAwardRoot, false);
    if (ImgItemIcon) {
        ImgItemIcon->SetSprite(API().IconMgr->GetComAtlasImg(icon));
        // The native size comes from the sprite, so it can be taken only after the new sprite is
        // set.
        ImgItemIcon->SetNativeSize();
        ImgItemIcon->Object().SetLocalScale(scale);
    }
    SetQualityImg(quality);
}

void ShopViewSellItemUI::SetQualityImg(int quality) const {
    if (!ImgQuality) return;
    const std::string_view frame = QualityFrame(quality);
    ImgQuality->SetSprite(frame.empty() ? nullptr : ShopSprite(frame));
    if (!frame.empty()) ImgQuality->SetNativeSize();
}

void ShopViewSellItemUI::SetItemGroupShow(const std::string& key) {
    const ItemGroupStaticInfo& group = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(key));
    // An empty group returns before the switch of roots, so the cell never shows a bundle area
    // with nothing in it.
    if (group.ItemList.empty() || !RectAwardRoot) return;
    Show(ObjItems, false);
    Show(RectAwardRoot, true);
    std::vector<Ref<ShopGoodsAwardItem>> cells;
    QZVelk::GetComponentsInChildrenDirect(RectAwardRoot, cells);
    // Pieces from an earlier bundle are reused and missing ones are created. After a bundle of
    // four, one of two refills pieces 0 and 1, and the last loop hides pieces 2 and 3 rather than
    // destroying them.
    for (std::size_t i = 0; i < group.ItemList.size(); ++i) {
        if (i >= cells.size()) {
            const Ref<ShopGoodsAwardItem> made =
                API().LoadMgr->Instantiate<ShopGoodsAwardItem>(RectAwardRoot, AwardTemplate);
            if (!made) return;
            cells.push_back(made);
        }
        const ItemGroupVO& entry = group.ItemList[i];
        cells[i]->Object().SetActive(true);
        cells[i]->SetDataDropResult({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
        cells[i]->ScaleItem(kBundleCellScale);
    }
    for (std::size_t i = group.ItemList.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
}

// Recomputes what is left while keeping the type and limit set by SetSellItem, so the cell must
// have been filled before. Goods without a limit stop at the second step; the others turn to sold
// out once the residue falls below 1.
void ShopViewSellItemUI::RefrashShopItemData(const UserShopLimitData* record) {
    if (record) mUserShopLimitData = *record;
    mLimit.Residue = ResidueOf(mShopItemID, mLimit, record);
    if (mLimit.Type == LimitBuyType::NotLimit) return;
    if (mLimit.Residue < 1) return ShowSoldOut();
    Show(TextPriceFront, true);
}

// Sold out at 0 or less: a counter beyond its limit opens nothing either.
std::optional<ShopItemParams> ShopViewSellItemUI::BuyParams() {
    if (mLimit.IsSoldOut()) return std::nullopt;
    // The values are copies taken at the moment of the press. A later refresh of the cell changes
    // its own residue but not the one in these params.
    return ShopItemParams{.ItemID = mItemID,
                          .ShowName = mShowName,
                          .ItemCount = mCount,
                          .LimitCount = mLimit.Limit,
                          .ResidueCount = mLimit.Residue,
                          .ItemPrice = mPrice,
                          .CurrencyPath = mCurrencyPath,
                          .ItemKind = mItemKind,
                          .ShopItemID = mShopItemID,
                          .CurrencyType = mCurrencyType,
                          .LimitBuyType = mLimit.Type,
                          .ShopViewSellItem = this,
                          .IsBlackShop = mIsBlackShop,
                          .Ued = mUserGameEventData,
                          .Index = mIndex};
}

void ShopViewSellItemUI::Uix_OnClickItemBtn() {
    if (auto params = BuyParams()) {
        API().ViewMgr->Open(ViewList::ShopTipView, ViewParams::NotCloseOher(std::move(*params)));
    } else {
        API().SysMessage_Red("已达次数上限");
    }
}

// The press landed on a bundle piece and not on the cell's button, so the click sound is played
// here before the button's path is taken.
void ShopViewSellItemUI::ClickAwardItem() {
    API().AudioMgr->PlayEffect("事件音效_03按钮_点击");
    Uix_OnClickItemBtn();
}

// Collects the direct children and changes none of them, hidden ones included or not being up to
// the lookup. Callers hide the surplus themselves, as InitBuyItemBox does at the end of its fill.
std::vector<Ref<ShopViewSellItemUI>> SellCellsUnder(const Ref<SceneObject>& root) {
    std::vector<Ref<ShopViewSellItemUI>> cells;
    QZVelk::GetComponentsInChildrenDirect(root, cells);
    return cells;
}

// Meant for places visited in rising order. A new cell is appended, so it lands at `place` only if
// `place` equals the size of the list. Null means that the template did not load or has no cell
// component, and the caller has to stop.
Ref<ShopViewSellItemUI> SellCellAt(std::vector<Ref<ShopViewSellItemUI>>& cells, std::size_t place,
                                   const Ref<SceneObject>& root) {
    if (place < cells.size()) return cells[place];
    const Ref<SceneObject> made = LoadManager::LoadSceneobj(kCellTemplate, root);
    if (!made) return nullptr;
    made->SetName("ShopItem");
    const Ref<ShopViewSellItemUI> cell = made->Get<ShopViewSellItemUI>();
    if (cell) cells.push_back(cell);
    return cell;
}

// ---- The accumulated-recharge entry

void ShopViewRechargeItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjTip);
    HANDLERS(Uix_OnOpenRechargeGift);
}

void ShopViewRechargeItem::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnTolRecUpdate, {this, &ShopViewRechargeItem::OnTolRecUpdate});
}

void ShopViewRechargeItem::OnDestroy() {
    // Key, object and method must match the registration in OnWake; otherwise the manager could go
    // on calling an object that is gone.
    API().NotifyMgr->UnReg(NotifyKeys::OnTolRecUpdate, {this, &ShopViewRechargeItem::OnTolRecUpdate});
}

// With no award rows there is nothing to claim and the mark is hidden; a player without a gift
// record is judged by a default one.
void ShopViewRechargeItem::RefrashTipImg() {
    const auto rows = Tables()
                          .GetParameter<SqlTabParameterDataTypeRechargeAward::Value>("累计充值奖励")
                          .value_or(SqlTabParameterDataTypeRechargeAward::Value{});
    const UserRechargeGift gift = API().MyUser->URecGift.value_or(UserRechargeGift{});
    const bool claimable = std::ranges::any_of(rows, [&gift](const RechargeAwardVO& row) {
        // A row with a positive ShowTolRec stays out of the check until the total reaches it: at
        // 500 with a total of 300 it is skipped, and at 500 it counts. A value of 0 or less sets
        // no such threshold.
        if (row.ShowTolRec > 0 && row.ShowTolRec > gift.TotalRec) return false;
        return gift.JudgeIsCanGetAward(row.GiftKey, row.TolRec);
    });
    Show(ObjTip, claimable);
}

void ShopViewRechargeItem::Uix_OnOpenRechargeGift() {
    API().ViewMgr->Open(ViewList::RechargeGiftView, ViewParams::CloseOther());
}

// ---- The goods box

void ShopViewBuyItemBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(MoreItemTemplate, RechargeItemTemplate, ItemRoot, TextTitle);
}

// Runs once, because InitBuyItemBox later changes the very height read here. With a height of 100,
// a top padding of 10 and rows of 50, the start is 110, and two rows make the box 210 high;
// measuring again would start from 220 and the box would grow with each rebuild.
void ShopViewBuyItemBoxUI::Measure() {
    if (std::exchange(mMeasured, true) || !ItemRoot) return;
    const auto* grid = ItemRoot->Peek<platform::GridLayout>();
    mStartHeight = Object().Size().y + (grid ? grid->Padding.Top : 0);
    mRowHeight = grid ? grid->CellSize.y + grid->Spacing.y : 0;
}

// Goods missing from the table are reported as not limited, before the static info is asked for
// them.
bool ShopViewBuyItemBoxUI::IsShopItemLimit(int shopid, QZBase::DateTime now) {
    if (!Tables().HasTab(TableDef::SHOPITEM, shopid)) return false;
    return !ShopItemStaticInfo::Get(shopid).IsShownOn(API().MyUser->Level, now);
}

void ShopViewBuyItemBoxUI::InitBuyItemBox(const std::string& sySkey, const std::string& showName,
                                          const UserShopLimitData& record) {
    if (sySkey.empty()) return;
    Measure();
    if (TextTitle) Lan::Show(TextTitle, showName);
    // One moment serves the whole list, so goods with the same time limit cannot be judged
    // differently within one fill.
    const QZBase::DateTime now = QZBase::DateTime::Now();
    std::vector<int> kept;
    for (const ShopItemCacheCenter::VO& goods : ShopItemCacheCenter::Ins().GetGroupList(sySkey)) {
        if (!IsShopItemLimit(goods.ShopItemID, now)) kept.push_back(goods.ShopItemID);
    }
    std::vector<Ref<ShopViewSellItemUI>> cells = SellCellsUnder(ItemRoot);
    int counted = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Ref<ShopViewSellItemUI> cell = SellCellAt(cells, i, ItemRoot);
        if (!cell) break;
        // The cell must be active before it is filled, because SetSellItem may switch it off for
        // goods sold out for good. Activating it afterwards would bring those back, and the count
        // below would include them.
        cell->Object().SetActive(true);
        cell->SetSellItem(kept[i], &record, false, std::nullopt, static_cast<int>(i));
        if (cell->Object().IsActive()) ++counted;
    }
    for (std::size_t i = kept.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
    // The gift box has two extra cells besides its goods. Both are created once and kept in
    // members, so a rebuild moves them into place without adding duplicates.
    if (showName == kGiftBox) {
        // The level needed is at least 1, even if the parameter is 0 or negative.
        const int shownFrom = std::max(1, Tables().GetParameter<int>("积分送礼_显示等级"));
        if (!mObjRechargeItem && RechargeItemTemplate && API().MyUser->Level >= shownFrom) {
            mObjRechargeItem = API().LoadMgr->Instantiate<ShopViewRechargeItem>(ItemRoot, RechargeItemTemplate);
            if (mObjRechargeItem) {
                mObjRechargeItem->Object().SetActive(true);
                mObjRechargeItem->RefrashTipImg();
            }
        }
        if (!mObjMoreBtn && MoreItemTemplate) {
            mObjMoreBtn = MoreItemTemplate->Clone(ItemRoot);
            if (mObjMoreBtn) {
                mObjMoreBtn->SetName("MoreItem");
                mObjMoreBtn->SetActive(true);
            }
        }
        if (mObjRechargeItem) {
            // Placed again on every fill, since newly made goods cells are added to the same root.
            // The recharge entry goes to place 1 and the other button after it to place 2, counted
            // from 0.
            mObjRechargeItem->Object().SetSiblingIndex(1);
            // Both extras take up room in the grid, so they count towards the rows like goods.
            ++counted;
        }
        if (mObjMoreBtn) {
            mObjMoreBtn->SetSiblingIndex(2);
            ++counted;
        }
    }
    // Uses the height from Measure and not the current one, so the box can shrink as well as grow.
    // With three to a row, 7 counted cells need 3 rows: the start height plus three row heights,
    // each including its spacing.
    Object().SetHeight(mStartHeight + mRowHeight * static_cast<float>(RowsOf(counted)));
}

// ---- The draw box

void ShopViewBuyHelperBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextActivity, TextTitle);
    HANDLERS(Uix_OpenDrawCardView);
}

void ShopViewBuyHelperBoxUI::InitBuyHelperBox(const std::string& title) {
    // OnWake calls this with an empty title to fill in the activity text alone; the title already
    // on the label then stays.
    if (TextTitle && !title.empty()) Lan::Show(TextTitle, title);
    if (const auto draw = Tables().GetParameter<STabParamShopPrizeDraw::Value>("我要界面抽卡定义");
        draw && TextActivity)
        Lan::Show(TextActivity, draw->Des);
}

void ShopViewBuyHelperBoxUI::Uix_OpenDrawCardView() {
    API().ViewMgr->Open(ViewList::GetHelperCardView, ViewParams::CloseOther());
}

// ---- The entrances

void ShopEntranceItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(curType);
    // The red mark may be absent from an entrance. Show accepts an empty reference, so
    // SetRedSpotState needs no test of its own.
    OPTIONAL_FIELDS(redSpotObj);
    HANDLERS(ClickEntranceItem);
}

void ShopEntranceItem::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnRefreshActivityRedState, {this, &ShopEntranceItem::OnRefreshActivityRedState});
}

void ShopEntranceItem::OnDestroy() {
    API().NotifyMgr->UnReg(NotifyKeys::OnRefreshActivityRedState, {this, &ShopEntranceItem::OnRefreshActivityRedState});
}

void ShopEntranceItem::ClickEntranceItem() {
    switch (curType) {
        case 1:
        // Kinds 1 and 3 both lead to the welfare view, on pages 1 and 2, and share one level gate.
        // If the parameter is 20, a player at level 19 gets the message with 20 in front and no
        // view opens.
        case 3: {
            const int level = Tables().GetParameter<int>("各功能开放等级_活动_福利");
            if (API().MyUser->Level < level)
                return API().SysMessage_Red(std::to_string(level) + Lan::Translated("级解锁"));
            API().ViewMgr->Open(
                ViewList::ActivityWealView,
                ViewParams::NotCloseOher(curType == 1 ? ActivityWealViewParams{.type = 2, .openPage = 1}
                                                      : ActivityWealViewParams{.type = 1, .openPage = 2}));
            return;
        }
        case 2:
            API().ViewMgr->Open(ViewList::GetHelperCardView,
                                ViewParams::CloseOther(GetHelperCardViewParams{.type = 1}));
            return;
        case 4:
            API().ViewMgr->Open(ViewList::MoreShopView, ViewParams::CloseOther(1));
            return;
        case 6:
            API().ViewMgr->Open(ViewList::MoreShopView, ViewParams::CloseOther(2));
            return;
        default:
            return;
    }
}

void ShopEntranceItem::SetRedSpotState() {
    const bool welfare = curType == 1 || curType == 3;
    // Kind 1 asks for red state 1 and kind 3 for red state 2, the same numbers as the pages they
    // open. For other kinds the manager is not asked and the mark is hidden.
    Show(redSpotObj, welfare && API().ActivityMgr->GetRedStateByType(curType == 1 ? 1 : 2));
}

void ShopEntrancePanelUI::Declare(Fields& fields) { QZVelk::Declare(fields); }

// Reaches entrances that are direct children of the panel; one nested deeper gets its mark through
// its own notification handler instead.
void ShopEntrancePanelUI::RefreshRedSpotState() const {
    for (const Ref<ShopEntranceItem>& item : GetAllDirectChild<ShopEntranceItem>()) item->SetRedSpotState();
}

// ---- The icon switch

void ShopViewIconSwitchButton::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ID, Icon);
    OPTIONAL_FIELDS(ImgBtn, redSpotObj);
    HANDLERS(Uix_OnClick);
}

void ShopViewIconSwitchButton::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnRefreshShopRedPoint, {this, &ShopViewIconSwitchButton::OnRefreshShopRedPoint});
}

void ShopViewIconSwitchButton::OnDestroy() {
    API().NotifyMgr->UnReg(NotifyKeys::OnRefreshShopRedPoint, {this, &ShopViewIconSwitchButton::OnRefreshShopRedPoint});
}

// The id is what the handler receives on a press, and SetRedSpotShow tests it as well, so it has
// to be set here before either is used.
void ShopViewIconSwitchButton::OnInit(int id, std::string icon, Handler<int> action) {
    ID = id;
    Icon = std::move(icon);
    if (ImgBtn) {
        ImgBtn->SetSprite(API().IconMgr->GetComAtlasImg(Icon));
        ImgBtn->SetNativeSize();
    }
    ActionSwitch = std::move(action);
}

// State 0 hides the button, 1 shows it at 0.8 size and half transparent, 2 at full size and
// opaque. Other values leave it as it was.
void ShopViewIconSwitchButton::SetShowState(int state) const {
    if (state == 0) return Object().SetActive(false);
    if (state != 1 && state != 2) return;
    Object().SetActive(true);
    Object().SetLocalScale(state == 1 ? 0.8f : 1.0f);
    if (ImgBtn) ImgBtn->SetColor(Color(1, 1, 1, state == 1 ? 0.5f : 1.0f));
}

// Changes the transparency and leaves size and visibility alone. The next SetShowState with 1 or 2
// overwrites it.
void ShopViewIconSwitchButton::SetTranslucenceImg() const {
    if (ImgBtn) ImgBtn->SetColor(Color(1, 1, 1, 0.5f));
}

void ShopViewIconSwitchButton::Uix_OnClick() {
    // The handler is empty until OnInit supplies one, and a press before that is ignored.
    if (ActionSwitch) ActionSwitch(ID);
}

// The mark belongs to the button with id 0 and needs the first card to be present, valid now and
// not yet claimed. The tests run in this order so that neither the card record nor the card is
// read while it is missing.
void ShopViewIconSwitchButton::SetRedSpotShow() const {
    const auto& cards = API().MyUser->UAMCard;
    // Server time decides, so the device clock has no influence, and both card checks use the same
    // moment.
    const QZBase::DateTime now = API().GetSvrTime();
    const bool due = ID == 0 && cards && cards->Card1 && cards->Card1->GetMonthCardIsAvailable(now) &&
                     !cards->Card1->GetIsGetAward(now);
    Show(redSpotObj, due);
}

}  // namespace QZ::Game
