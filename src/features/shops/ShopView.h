// The shop's main page, with its boxes from the tab parameter, and the buy dialog that every goods cell opens.
#pragma once

#include <optional>
#include <vector>

#include "features/shops/MonthCardBox.h"
#include "features/shops/ShopCells.h"
#include "platform/routines/Routine.h"
#include "player/records/AwardResultData.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class QZComSlider;

class ShopViewMainPanelUI : public QZUIPanel {
public:
    // Fills the boxes again, each tab row in its own: a rebuild reuses them and makes none.
    void InitMainPanel(const UserShopLimitData& record);
    void UpdateMonthCardShow() const;
    // The goods cells of every box, for a refresh after a buy.
    std::vector<Ref<ShopViewSellItemUI>> Cells() const;
    void Declare(Fields& fields) override;

    Ref<ShopViewBuyHelperBoxUI> BuyHelperTemplate;
    Ref<ShopViewBuyItemBoxUI> CommonShopTemplate;
    Ref<SceneObject> EmptyImageTemplate;
    Ref<ShopviewMonthCardBoxUI> MonthCardTemplate;
    Ref<SceneObject> ShopRoot;
    Ref<SceneObject> skeloParent;

protected:
    void OnDestroy() override;

private:
    void SetSkeloShow();
    template <class Box>
    Ref<Box> BoxFor(std::size_t row, const Ref<Box>& boxTemplate);

    Ref<SceneObject> mSkelo;
    std::optional<UserShopLimitData> mShopLimitData;
    // The box of each tab row, by the row's place in the list.
    std::vector<Ref<SceneObject>> mBoxes;
    Ref<SceneObject> mBottomSeat;
};

class ShopView : public BaseView {
public:
    static constexpr char kMusic[] = "背景音乐_主体界面_02我要";

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::TopAndBottom; }
    void Uix_OnClickSignItem();
    void Uix_OnOpenRechargeGift();
    void Uix_OnClickMoreShop() {}
    void Declare(Fields& fields) override;

    Ref<ShopViewMainPanelUI> ShopViewMainPanel;
    Ref<SceneObject> ContentRTF;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnShopViewBuyItem(const NotifyParams& params);
    void OnRevertScroll(const NotifyParams&) { ResetScroll(); }
    void OnMonthCardUpdate(const NotifyParams&);
    void ResetScroll() const;
    Routine TryGetShopLimitData();
    Routine TryRefrashShopLimitData(Ref<ShopViewSellItemUI> cell);

    std::optional<UserShopLimitData> mShopLimitData;
};

class ShopTipViewMainPanel : public QZUIPanel {
public:
    static constexpr float kFlySeconds = 0.2f;
    static constexpr float kFlyEndSeconds = 0.8f;

    void SetMainPanel(const ShopItemParams* params);
    void StopGetAnimRoutine();
    int BuyCount() const { return mBuyCount; }
    int Stock() const { return mResidueCount; }
    int MostCount() const;

    void Uix_OnClickAddBtn();
    void Uix_OnClickReduceBtn();
    void Uix_OnClickShopSlider(float value);
    void Uix_OnClickBuyBtn();
    void Uix_OnClickCloseView();
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFBox;
    Ref<QZAwardItem> ShopItem;
    Ref<QZHelperBagItem> HItem;
    Ref<QZComSlider> SliderBuyItem;
    Ref<Text> TextResidue;
    Ref<Text> TextHaveBuy;
    Ref<Text> TextPrice;
    Ref<Text> TextShowName;
    Ref<Image> ImgCurrency;
    Ref<Image> ImgBg;

protected:
    void OnWake() override;

private:
    void SetShopItem(int id, int kind, int count);
    void SetBtnPrice() const;
    void Refresh() const;
    Routine TryBuyShopItem(int count);
    Routine TryOnSpecialEventSelectBlackShop();
    // The goods fly to the bar under the mask, which keeps the player's hands off the shop until they land.
    void StartGetAnimRoutine(std::vector<BagItem> bagItems, std::vector<PetItem> petItems,
                             std::vector<EquipItem> equipItems);
    Routine GetAnimEffect(std::vector<BagItem> bagItems, std::vector<PetItem> petItems,
                          std::vector<EquipItem> equipItems);
    void ReleaseAnimMask();

    LimitBuyType mLimitBuyType = LimitBuyType::NotLimit;
    int mMost = 0;
    int mBuyCount = 0;
    int mLimitNum = 0;
    int mResidueCount = 0;
    int mPrice = 0;
    int mShopItemID = 0;
    int mItemID = 0;
    int mItemKind = 0;
    int mShopCurrency = 0;
    bool mIsBlackShop = false;
    Ref<ShopViewSellItemUI> mShopViewSellItem;
    std::optional<UserGameEventData> mUserGameEventData;
    int mIndex = -1;
    std::optional<AwardResultData> mAwardResultData;
    RoutineHandle mGetAnimRoutine;
    // The mask that the flight opened is still up.
    bool mMaskHeld = false;
    bool mBuying = false;
};

class ShopTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Declare(Fields& fields) override;

    Ref<ShopTipViewMainPanel> ShopTipViewMainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
