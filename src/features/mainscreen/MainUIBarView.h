// The main bars over the game's screens: the top bar with the head, level, power and money, and the bottom bar of
// page buttons. Which of the two show follows the topmost screen below them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/events/NotifyManager.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "player/records/ActivityRecords.h"
#include "ui/effects/AwardFlyPanel.h"
#include "ui/views/BaseView.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

// A page button of the bottom bar. The one of the adventure page also switches between it and the world scene.
class MainUIBarViewButton : public QZVelk, public ClickListener {
public:
    static constexpr float kSelectedScale = 0.85f;
    static constexpr float kNormalScale = 0.8f;

    void Declare(Fields& fields) override;

    bool IsSelected() const { return mIsSelected; }
    void SetIsSelected(bool selected);
    void SetSelectState() const;
    void OnPointerClick(const PointerEvent& eventData) override;

    Routine OnSwitchWorld();
    Routine SwitchView();
    static Routine BeforeSwitchToMMOWorld();
    Routine CheckBtnName();
    void CheckMainViewBtnShow() const;
    void OnSwitchToScene(const std::string& sceneName) const;

    std::string ViewName;
    bool CloseOther = true;
    Ref<Text> TextBtnName;
    Ref<SceneObject> selectBg;

private:
    void OnEnable() override;
    void OnUpdate() override;

    bool mIsSelected = false;
    bool mIsScaleding = false;
};

class MainUIBarView : public BaseView {
public:
    static constexpr int kDefaultHelperTipMinutes = 10;

    // Which bars show, given the open screens, as (top, bottom).
    struct BarsShown {
        bool Top = true;
        bool Bottom = true;
    };
    static BarsShown ShownFor(NeedMainUIBarKind kind);
    // The topmost screen below `ownOrder` that decides which bars show, and its kind.
    static Ref<BaseView> DecidingView(const std::vector<Ref<BaseView>>& openViews, int ownOrder);
    static NeedMainUIBarKind DecidingKind(const std::vector<Ref<BaseView>>& openViews, int ownOrder);
    // The experience fill for the experience `exp` at `level`.
    static float ExpFill(std::int64_t exp, int level);
    // The bottom bar, which the guide asks after.
    const Ref<SceneObject>& Bottom() const { return ObjBottom; }
    const Ref<SceneObject>& TestButton() const { return ObjTestBtn; }
    // The first-recharge button shows until all three days are claimed; its spot while a day up to today waits.
    struct FirstRechargeLook {
        bool Button = false;
        bool RedSpot = false;
        bool operator==(const FirstRechargeLook&) const = default;
    };
    static FirstRechargeLook FirstRechargeShown(const std::optional<FirstRechargeData>& data);

    void Declare(Fields& fields) override;

    void Uix_OpenHeadSetView();
    void Uix_OnClickSettingBtn();
    void Uix_AddGold();
    void Uix_AddDiamond();
    void Uix_OpenTestUpperView();

    Routine AsyncOpenSettingView();
    Routine OpenSettingViewBeforeLoading();

    bool TopShown() const;
    bool BottomShown() const;
    bool HelperTipShown() const { return ObjHelperTip->IsActive(); }

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnStart() override;
    void OnUpdate() override;
    // The bars lie over the main screens, so they would always be the topmost of them; they follow the current main
    // screen and never are it.
    bool CtrlMainUIBarBottomBtn() const override { return false; }

    void OnViewOpened(const NotifyParams& event);
    void RefreshMoney();
    void RefreshLevel();
    void RefreshPower();
    void RefreshSelButton();
    void RefreshAll();
    void RefreshHead();
    void RefreshName();
    void SetHeadFrame(std::string frame);
    void OnSelectChangeHeadFrame(const NotifyParams& event);
    void OnSetMainSpecialBtnShow(const NotifyParams& event);
    void OnRefreshMailRedState(const NotifyParams& event);
    void OnGetAward(const NotifyParams& event);
    void OnGetAwardCommon(const NotifyParams& event);
    void OnGetDropResult(const NotifyParams& event);
    void ShowHeadGetItem();
    void HideBottom();
    void ShowBottom();
    void RefreshActivityOpen();
    void RefreshActivityRed();
    void Uix_OnClickFirstRechargeBtn();
    void Uix_OnClickWealBtn();
    // The growth road, then the level sprint, then the power breakthrough, each asked once the one before answered.
    Routine FetchActivities();
    Routine FetchFirstRecharge();
    Routine OpenFirstRecharge();
    void SetFirstRechargeState(const std::optional<FirstRechargeData>& data);
    void RefreshFirstRecharge();
    void DisableFirstRecharge();
    void ApplyBarKind();
    // Keeps the special buttons beside the title of the page below, which on a tall screen need not begin at the top.
    void PlaceSpecialButtons();
    // Shows the tip on the companion button while some companion can level up now.
    void RefreshHelperTip();

    std::vector<std::pair<std::string_view, NotifyHandler>> Handlers();

    Ref<Text> TextName;
    Ref<Text> TextGold;
    Ref<Text> TextDiamond;
    Ref<Text> TextPower;
    Ref<Text> TextLevel;
    bool isOpenChangeFrame = true;
    std::string curShowFrame;
    Ref<Image> headFrameImage;
    Ref<Image> ImgMyHead;
    Ref<Image> ImgWork;
    Ref<Image> ImgExp;
    Ref<MainUIBarViewAwardPanelUI> MainUIBarViewAwardPanel;
    std::vector<Ref<MainUIBarViewButton>> BtnArr;
    Ref<SceneObject> ObjTop;
    Ref<SceneObject> ObjBottom;
    Ref<SceneObject> ObjHelperTip;
    Ref<SceneObject> ObjShopTip;
    bool mHeadTaken = false;
    int mTweenerHeadCount = 0;
    bool mHeadPulsing = false;
    bool mIsFirstOpen = true;
    // Minutes of game time between two looks at the companions for the tip.
    int mTotalTime = kDefaultHelperTipMinutes;
    float mHelperTipSeconds = 0;
    // Where the template puts the special buttons, below a page that reaches from the top.
    std::optional<float> mSpecialTop;
    Ref<SceneObject> specialBtnParent;
    Ref<SceneObject> emailRedPointObj;
    Ref<SceneObject> wealActivityBtnObj;
    Ref<SceneObject> wealActivityRedPointObj;
    Ref<SceneObject> firstRechargeBtnObj;
    Ref<SceneObject> firstRechargeRedPointObj;
    // Shown only in the inner debug mode.
    Ref<SceneObject> ObjTestBtn;
    RoutineHandle mActivityFetch;
    RoutineHandle mFirstRechargeFetch;
};

}  // namespace QZ::Game
