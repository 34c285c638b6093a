// The pieces that every shop screen shares: the goods cell, what it opens the buy dialog with, the boxes of the shop
// screen and its small widgets.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shops/ShopGoods.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/UserGameEventData.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/ViewParams.h"

namespace QZ::Game {

class ShopViewSellItemUI;

// What a goods cell opens the buy dialog with.
struct ShopItemParams {
    int ItemID = 0;
    std::string ShowName;
    std::string ItemCount;
    int LimitCount = 0;
    int ResidueCount = 0;
    std::string ItemPrice;
    std::string CurrencyPath;
    int ItemKind = 0;
    int ShopItemID = 0;
    int CurrencyType = 0;
    LimitBuyType LimitBuyType = LimitBuyType::NotLimit;
    Ref<ShopViewSellItemUI> ShopViewSellItem;
    bool IsBlackShop = false;
    std::optional<UserGameEventData> Ued;
    int Index = -1;
};

// One of what a bundle holds; a press on it is a press on its goods cell.
class ShopGoodsAwardItem : public QZAwardItem {
public:
    void OnPointerClick(const PointerEvent& event) override;
};

class ShopViewSellItemUI : public QZVelk {
public:
    enum class ShowType { Default, SpecialIcon, ItemGroup };

    // `record` may be absent: the goods then has no limit. The black market passes its event and the goods' slot.
    void SetSellItem(int id, const UserShopLimitData* record, bool isBlackShop,
                     const std::optional<UserGameEventData>& ued, int index);
    // Only towards sold out: a rebuild of the box restores the cell.
    void RefrashShopItemData(const UserShopLimitData* record);
    LimitBuyType LimitType() const { return mLimit.Type; }
    int ShopItemID() const { return mShopItemID; }
    int Residue() const { return mLimit.Residue; }
    // What a press opens, or none when the goods is at its limit.
    std::optional<ShopItemParams> BuyParams();

    void Uix_OnClickItemBtn();
    void ClickAwardItem();
    void Declare(Fields& fields) override;

    Ref<Text> TextItemName;
    Ref<Text> TextPriceFront;
    Ref<Text> TextPriceBh;
    Ref<Text> TextBuyState;
    Ref<Text> TextCount;
    Ref<Image> ImgItemBg;
    Ref<Image> ImgQuality;
    Ref<Image> ImgItemIcon;
    Ref<Image> ImgCurrency;
    Ref<Image> ImgLine;
    Ref<SceneObject> ObjLine;
    Ref<SceneObject> ObjItems;
    Ref<SceneObject> RectAwardRoot;
    Ref<ShopGoodsAwardItem> AwardTemplate;

private:
    void SetBgImage(int place) const;
    void SetCurrencyData(int kind, int price, int listPrice);
    void ShowSoldOut() const;
    void SetData(int kind, const std::string& skey);
    void ShowPicture(const std::string& icon, int quality, float scale) const;
    void SetQualityImg(int quality) const;
    void SetItemGroupShow(const std::string& key);

    GoodsLimit mLimit;
    int mCurrencyType = 0;
    int mSKind = 0;
    std::string mSkey;
    int mItemID = 0;
    std::string mShowName;
    std::string mCount;
    std::string mPrice;
    std::string mCurrencyPath;
    int mItemKind = 0;
    int mShopItemID = 0;
    std::optional<UserShopLimitData> mUserShopLimitData;
    bool mIsBlackShop = false;
    std::optional<UserGameEventData> mUserGameEventData;
    int mIndex = -1;
};

// Hides the cells under `root` from `from` on, and gives them all in child order.
std::vector<Ref<ShopViewSellItemUI>> SellCellsUnder(const Ref<SceneObject>& root);
// A cell for the goods at `place`: the one there, or a new one from the shared template.
Ref<ShopViewSellItemUI> SellCellAt(std::vector<Ref<ShopViewSellItemUI>>& cells, std::size_t place,
                                   const Ref<SceneObject>& root);

// The entry to the accumulated-recharge gifts, with its mark while a gift can be claimed.
class ShopViewRechargeItem : public QZVelk {
public:
    void RefrashTipImg();
    void Uix_OnOpenRechargeGift();
    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjTip;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnTolRecUpdate(const NotifyParams&) { RefrashTipImg(); }
};

// The goods of one shop group, three to a row, as many rows as it shows.
class ShopViewBuyItemBoxUI : public QZVelk {
public:
    static constexpr char kGiftBox[] = "我要礼物";

    void InitBuyItemBox(const std::string& sySkey, const std::string& showName, const UserShopLimitData& record);
    // Whether a show limit hides the goods from the player now.
    static bool IsShopItemLimit(int shopid, QZBase::DateTime now);
    void Declare(Fields& fields) override;

    Ref<SceneObject> MoreItemTemplate;
    Ref<ShopViewRechargeItem> RechargeItemTemplate;
    Ref<SceneObject> ItemRoot;
    Ref<Text> TextTitle;

private:
    void Measure();

    bool mMeasured = false;
    float mStartHeight = 0;
    float mRowHeight = 0;
    Ref<SceneObject> mObjMoreBtn;
    Ref<ShopViewRechargeItem> mObjRechargeItem;
};

// Advertises the companions' draw.
class ShopViewBuyHelperBoxUI : public QZVelk {
public:
    void InitBuyHelperBox(const std::string& title);
    void Uix_OpenDrawCardView();
    void Declare(Fields& fields) override;

    Ref<Text> TextActivity;
    Ref<Text> TextTitle;

protected:
    void OnWake() override { InitBuyHelperBox(""); }
};

// The shop's roads to the welfare activities, the draw and the other shops.
class ShopEntranceItem : public QZVelk {
public:
    void ClickEntranceItem();
    void SetRedSpotState();
    void Declare(Fields& fields) override;

    Ref<SceneObject> redSpotObj;
    int curType = 1;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnRefreshActivityRedState(const NotifyParams&) { SetRedSpotState(); }
};

class ShopEntrancePanelUI : public QZVelk {
public:
    void RefreshRedSpotState() const;
    void Declare(Fields& fields) override;

protected:
    void OnStart() override { RefreshRedSpotState(); }
};

// The month-card box's switch between its cards.
class ShopViewIconSwitchButton : public QZVelk {
public:
    void OnInit(int id, std::string icon, Handler<int> action);
    void SetShowState(int state) const;
    void SetRedSpotShow() const;
    void SetTranslucenceImg() const;
    void Uix_OnClick();
    void Declare(Fields& fields) override;

    Ref<Image> ImgBtn;
    Ref<SceneObject> redSpotObj;
    int ID = 0;
    std::string Icon;
    Handler<int> ActionSwitch;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnRefreshShopRedPoint(const NotifyParams&) { SetRedSpotShow(); }
};

}  // namespace QZ::Game
