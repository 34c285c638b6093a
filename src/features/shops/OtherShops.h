// The smaller shops, one at a time with their own currencies, and the black market of an adventure event.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/shops/ShopCells.h"
#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class MoreShopViewHelperPanelUI : public QZVelk {
public:
    // Lays out the goods of the shop that its show limits admit; gives how many cells show.
    int SetHelperShopPanel(int index, const std::string& key, const UserShopLimitData& limits);
    void SetShowHelperSkelo(int index);
    void RefreshCells(const UserShopLimitData& limits) const;
    // Returns a reference to the member, so copy the id if the old value is still needed after
    // another figure is shown.
    const std::string& ShownSkelo() const { return curShowSkeloId; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> ShopItemRoot;
    Ref<Text> TextShopName;
    Ref<SceneObject> skeloParent;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    float mRowHeight = 0;
    std::map<std::string, Ref<SceneObject>> skeloObjDic;
    std::string curShowSkeloId;
};

class MoreShopView : public BaseView {
public:
    // The button handlers below pass 1 to 5, and those numbers match the places here:
    // Uix_OnClickHelperShop passes 4, and place 4 holds 援助商店. The first place keeps the count
    // starting at 1, so removing it or reordering the names would pair buttons with the wrong
    // shops.
    static constexpr std::array<const char*, 6> kSysKeys = {"",         "金币商店", "钻石商店",
                                                            "公会商店", "援助商店", "推荐商品"};

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::HideTopAndBottom; }
    int CurrentShop() const { return mCurSysIndex; }
    void DoClickFunction(int index);

    void Uix_OnClickGoldShop() { DoClickFunction(1); }
    void Uix_OnClickDiamondShop() { DoClickFunction(2); }
    void Uix_OnClickSocietyShop() { DoClickFunction(3); }
    void Uix_OnClickHelperShop() { DoClickFunction(4); }
    void Uix_OnClickRecommendShop() { DoClickFunction(5); }
    void Uix_OnClickReturnBtn();
    void Declare(Fields& fields) override;

    Ref<MoreShopViewHelperPanelUI> MoreShopViewHelperPanel;
    Ref<SceneObject> TFGoldBtn;
    Ref<SceneObject> TFDiamondBtn;
    Ref<SceneObject> TFSocietyBtn;
    Ref<SceneObject> TFHelperBtn;
    Ref<SceneObject> TFRecommendBtn;
    Ref<Text> TextGoldNum;
    Ref<Text> TextDiamondNum;
    Ref<Text> TextXZNum;
    Ref<Text> TextSJNum;
    Ref<SceneObject> rectGold;
    Ref<SceneObject> rectDiamond;
    Ref<SceneObject> rectXZ;
    Ref<SceneObject> rectSJ;
    Ref<SceneObject> type1ParentObj;
    Ref<SceneObject> type2ParentObj;
    float maxScale = 1;
    float minScale = 0.8f;
    float mScaleTime = 0.3f;

private:
    // ShopEntranceItem opens this view with a plain int of 1 or 2, which are the places of 金币商店
    // and 钻石商店 in kSysKeys.
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void ShowUI();
    void SetCurrencyShow(int index) const;
    void WriteAmounts() const;
    void OnBuyItem(const NotifyParams& params);
    // Ignores what the notification carries and writes the amounts afresh, so it makes no
    // difference which change set it off.
    void OnMoneyOrBag(const NotifyParams&) { WriteAmounts(); }
    // Key and cell are taken by value so that the routine owns them; a reference to the caller's
    // string could dangle once the routine is suspended.
    Routine TryGetShopLimitData(int index, std::string key, Ref<ShopViewSellItemUI> cell);
    Routine TryRefrashShopLimitData(Ref<ShopViewSellItemUI> cell);

    int curShopType = 1;
    // Until a shop is chosen, CurrentShop() answers 5, the number of 推荐商品.
    int mCurSysIndex = 5;
    std::string mCurShopSysSkey;
    RoutineHandle mFetch;
};

class BlackShopViewMainPanelUI : public QZUIPanel {
public:
    // The panel stores none of this: goods, event and limits are handed in together on each call,
    // so the caller must pass a matching set.
    void SetBlackShopMainPanel(const std::vector<int>& ids, const UserGameEventData& event,
                               const UserShopLimitData& limits) const;
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFShopItemRoot;
};

class BlackShopView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    const std::vector<int>& Goods() const { return mShopIdList; }
    void Uix_OnClickQuiteBtn();
    void Declare(Fields& fields) override;

    Ref<BlackShopViewMainPanelUI> BlackShopViewMainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    Routine TryOnGetShopLimit();

    // Stays empty until an event is stored. ShopViewSellItemUI::SetSellItem takes the same
    // optional type and keeps its earlier event when it is given none.
    std::optional<UserGameEventData> mUserGameEventData;
    std::vector<int> mShopIdList;
};

}  // namespace QZ::Game
