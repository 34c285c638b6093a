// The collection map: every companion of a collection group, group by group, in boxes that fold out into the
// group's cards. Owned companions show in colour, the others as black silhouettes; a red dot marks an owned companion
// whose collection award is still to claim. A card opens the gallery at her, with her group as its pages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/records/HelperCardGroup.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class HelperMapViewPanel;
class NotifyParams;
class QZHelperBagItem;

// One group as the map hands it to its cell.
struct ParameterInfo {
    HelperCardGroup Group;
    std::vector<HelperMessager> helperMessagerList;  // the cell's copy, by profession
    // The gallery's pages, in the order in which the cards were filled.
    std::shared_ptr<std::vector<std::string>> skeyList = std::make_shared<std::vector<std::string>>();
    int index = 0;  // 1-based place of the group
    int showIndex = 0;
};

// The groups that were folded out when the map last recorded its state, for the whole run.
struct DropHelperBar {
    static inline std::optional<std::vector<std::string>> HelperKeys;
    static inline float ContentPosY = 0;
};

// One companion's card on the map.
class HelperMapViewCardUI : public QZVelk {
public:
    void RefreshHelperCard(const ParameterInfo& info, int i, bool isBlack);
    void RefrashCardGetState();
    bool RefrashCardTip();
    bool IsShowTip() const { return TipObj && TipObj->IsActive(); }
    static bool FindIsHaveGetAward(int rowkey);
    static void SetBlackMaterial(const Ref<Image>& image, bool on);
    bool HasAward() const { return mIsHaveHelperAward; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> TipObj;

private:
    Ref<QZHelperBagItem> Card() const;

    bool mIsHaveHelperAward = false;
    int mHelperCardIkey = 0;
};

// A group's title bar and its fold-out box of cards.
class DropDownHelperItem : public QZVelk {
public:
    // Cards stand five to a row.
    static constexpr int kCardsPerRow = 5;

    void SetTabTarBox(const Ref<SceneObject>& box, ParameterInfo info, bool isDefault);
    void Uix_OpenHelperItem();
    void SetHelperCard(ParameterInfo& info);
    void SetChildCount(int count);
    void SetStatus(bool complete) const;
    void RefrashTarBarBox();
    bool JudgeIsShowTip() const;
    static bool FindIsHaveGetAward(int id) { return HelperMapViewCardUI::FindIsHaveGetAward(id); }
    void JudgeIsNeedDrop();
    void DropMethod();
    bool IsDrop() const { return mIsDrop; }
    bool IsMoving() const { return isMoving; }
    float TargetHeight() const { return mTargetHeight; }
    const std::string& BarKey() const { return HelperBarKey; }
    const std::optional<ParameterInfo>& Info() const { return mParameterInfo; }

    void Declare(Fields& fields) override;

    Ref<Image> ImgButtonBg;
    Ref<SceneObject> ImgArrowR;
    Ref<SceneObject> ImgArrowD;
    Ref<SceneObject> TextFillObj;
    Ref<SceneObject> TextNormalObj;
    Ref<SceneObject> DropDownBox;
    Ref<SceneObject> PrefabQZHelperBagItem;
    Ref<SceneObject> ObjTip;
    Ref<Button> DropButton;
    Ref<Text> HelperNameTextFill;
    Ref<Text> HelperNameText;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void Expand();
    void Measure();
    bool Near(float height) const;

    std::string HelperBarKey;
    Ref<GridLayout> gridLayoutGroup;  // the card area's
    bool mMeasured = false;
    bool isMoving = false;
    bool mIsDrop = false;
    bool mIsRevert = false;
    float startTime = 0;
    float mDropSpeed = 5;
    float mTargetHeight = 0;
    float mStartHeight = 0;
    float mCommonHeight = 0;
    float mRowHeight = 0;
    float mIntervalHeight = 10;
    std::optional<ParameterInfo> mParameterInfo;
};

// The map's vertical scroll position (1 the top) that brings the 1-based group `showIndex` of `groups` into view.
float HelperMapScrollY(int showIndex, int groups);

class HelperMapViewPanel : public QZVelk {
public:
    enum class InitState { first = 0, other = 1 };

    void InitTabTarBox(int showIndex);
    void GetAllTabBar(std::vector<Ref<SceneObject>>& list) const;
    void SetCollectionText() const;
    void SetCurRectPosition(int showIndex) const;
    void RecordCloseState() const;
    // Reopens the groups that `RecordCloseState` found open, at once, and scrolls to where the list was then.
    void ReopenRemembered() const;
    void SetContentPos() const;
    void RefrashMapPanel() const;

    int AllNum() const { return mAllNum; }
    int HaveNum() const { return mHaveNum; }
    int MaxCount() const { return maxCount; }
    InitState State() const { return mState; }
    const std::vector<Ref<DropDownHelperItem>>& Groups() const { return mDropDownHelperItemlist; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> PrefabTabTarBox;
    Ref<SceneObject> PrefabEmptyImage;
    Ref<Text> CollectionNumText;
    Ref<SceneObject> TarBoxRoot;
    Ref<ScrollView> scrollRect;

private:
    InitState mState = InitState::first;
    Ref<SceneObject> mDropDownRoot;
    Ref<SceneObject> EmptyObj;
    int mAllNum = 0;
    int mHaveNum = 0;
    int maxCount = 1;
    std::vector<Ref<DropDownHelperItem>> mDropDownHelperItemlist;
};

class HelperMapView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    float DestroyReleaseDelay() const override { return 0; }
    void Uix_OnClickReturnBtn();
    void Uix_OpenHelperAppreciateView();
    int ShowIndex() const { return showIndex; }

    void Declare(Fields& fields) override;

    Ref<HelperMapViewPanel> HelperMapViewPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    // The map does not follow the claims while it is open: they show at its next opening.
    void OnUpdateHelperCollectionList(const NotifyParams&) {}

    int showIndex = 1;
};

}  // namespace QZ::Game
