// The companion's detail screen: her picture or skeleton, her title, name and quality, the five boxes, and the
// buttons that put her into the formation or out of it, open her runes and reset her; the more-info panel pages
// through the level-up box and two pages of the template's, with dots.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/companions/HelperTipsBoxes.h"
#include "platform/routines/Routine.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/LevelBarFill.h"
#include "ui/widgets/QZScrollPage.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class NotifyParams;
class QZBagItem;
class QZUIEffect;
struct HelperItem;

// One cost cell of the level-up box: the material's icon and "stock/need".
class UpgradeItemUI : public QZVelk {
public:
    void SetBagItem();
    void SetCostLabelShow(int costCount, int haveCount) const;
    static std::string CostLabel(int costCount, int haveCount);
    void Declare(Fields& fields) override;

    Ref<Text> UpgradeText;
    Ref<QZBagItem> ExpendMaterialItem;
};

// The first page of the more-info panel: her level, her attributes now and at the top level, what the next level
// costs, and the buttons of one level and of one key. The bar runs only after a push that shows a higher level.
class HelperTipUpdateBoxUI : public QZVelk {
public:
    static constexpr int kMaxLevel = 200;
    static constexpr int kMaterialCells = 4;
    static constexpr int kMostNumberEffects = 7;
    static constexpr float kLineHeight = 37;

    void DynamicLoadLvBox(const HelperItemTipsViewParams& vpdata);
    void RefrashUpGradeShow(const HelperItemTipsViewParams& vpdata);
    void RefrashExpendMaterial(int currentlevel);
    void SetUnLockOrLockState(bool isLock, int level) const;
    void SetUpgradeAttr(const HelperItem& hltem);
    void SetExpendMaterial();
    // The highest level that the bag pays step by step, -1 when a step's group is empty.
    static int GetMaxLevel(int curlevel);
    Routine TryLevelUpHelper(int levelnum);
    void Uix_OnClickUpgradeBtn();
    void Uix_OnClickOneKeyUpgradeBtn();
    void Uix_OnClickCloseBtn();
    void SetComNumEffect(const Ref<SceneObject>& root) const;
    void SetHideNumEffect(const Ref<SceneObject>& root, int count) const;
    void DestroyEff() const;
    void ResetData();
    Routine ResetDataAndEff();
    // One frame of the bar.
    void StepBar();
    bool IsAnimating() const {
        return mBar.Playing && mBar.Index != mBar.Steps && mBar.Index <= LevelBarFill::kMostSteps;
    }
    int NumCanLevel() const { return mBar.Steps; }
    void Declare(Fields& fields) override;

    Ref<Text> TextComAttr, TextMaxAttr, TextBtnWear, TextLvName, TextTitle, TextLv, TextMaxLv, TextTip, TopTextPower;
    Ref<SceneObject> LvUpMaterialRoot;
    Ref<UpgradeItemUI> PrefabLvUpMaterial;
    Ref<Image> ImgSliderFill;
    Ref<SceneObject> ObjFillUp, ObjTextMax, EffectRoot, CurNumEffectRoot, ObjUpgradeBtn, ObjOnKeyUpgradeBtn;

private:
    void OnUpdate() override { StepBar(); }
    std::shared_ptr<HelperItem> Companion() const;

    std::optional<HelperItemTipsViewParams> mVPData;
    std::vector<Ref<UpgradeItemUI>> mExpendlist;
    int mCurrentLevel = 0;
    LevelBarFill mBar;
    Ref<QZUIEffect> UIEffect;
    int mCurNeedEffCount = 0;
    std::vector<std::pair<int, float>> mDic;
    int mLimitLv = 0;
};

class HelperTipPagingImg : public QZVelk {
public:
    void SetAsActive(bool active) const { ObjActive->SetActive(active); }
    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjActive;
};

class HelperTipsPagingBoxUI : public QZVelk {
public:
    void SetBtnCount(int count);
    void SetBtnActive(int btnid, int max);
    int DotCount() const { return static_cast<int>(mImgList.size()); }
    void Declare(Fields& fields) override;

    Ref<HelperTipPagingImg> PrefabPagingImage;
    Ref<SceneObject> RTFBtnRoot;
    Ref<HelperTipPagingImg> GuidePagingImage;

private:
    std::vector<Ref<HelperTipPagingImg>> mImgList;
};

// The three pages lie side by side in a snapping scroll: a swipe or a tab glides to one, and the scroll reports the
// page it settles on.
class HelperTipsMoreInfoBoxUI : public QZVelk {
public:
    void InitHelperTipsMoreInfoBox(const HelperItemTipsViewParams& vpdata);
    // The page whose root this is became current.
    void OnDragPageOver(const Ref<SceneObject>& rtf);
    // A tab: glides to its page, which then becomes current as after a swipe.
    void ScrollToPage(const Ref<SceneObject>& root) const;
    int CurrentPage() const { return mCurSelBtnID; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFGuideRoot, RTFCorauaRoot, RTFUpgradeRoot;
    Ref<HelperTipsPagingBoxUI> HelperTipsPagingBox;
    Ref<QZScrollPage> Scroll;
    int MaxPageCount = 2;

protected:
    void OnStart() override;

private:
    void MakeCurrent(int page, std::string_view notify);

    int mCurSelBtnID = -1;
};

// The dismissal price panel, which the screen carries hidden.
class HelperTipsSummitPanel : public QZVelk {
public:
    static constexpr int kHelperSellCount[] = {1, 1, 1, 2, 4, 8, 16};
    void SetSummitPanel(int quality) const;
    void Uix_OnClickCancelBtn() { SetShow(false); }
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Text> TextPrice;
};

class HelperTipsMainPanel : public QZUIPanel {
public:
    void SetData(const std::optional<HelperItemTipsViewParams>& data);
    // False when the record names no companion any more: the screen then closes.
    bool OnRefreshShow();
    void SetHelperResetBtnState() const;
    static bool JudgeIsNeedShowTip(int curlevel, int curappendlv);
    static bool JudgeIsHaveCostMaterial(const std::string& helperupgradeskey);
    void PlayIntensityAnim(float delta);
    void ResetHalfBodyPos() const;
    Routine SetBackGround(std::string img);
    void CheckAddSkelo(const std::string& helperModelId);
    void ClearSkelo();
    static float GetSkeloScale(std::string_view helperModelId);
    static float GetMaskWidth(std::string_view helperModelId);
    void Clear() const;
    const std::string& ShownSkelo() const { return curShowSkeloId; }
    void Declare(Fields& fields) override;

    Ref<Text> TextTitle, TextName, TextPower, TextBtnWear, TextLv;
    Ref<Image> ImgHalf, ImgHalfBK, ImgBtnRune;
    Ref<SceneObject> ScaleRoot, lineImageRect, RTFInfoBox, RTFScrollContent, ObjTip, RTFHalfBody, ObjBtnsBag,
        ObjBtnsSBag, skeloParent, skeloMaskRect, helperResetBtnObj;
    Ref<HelperTipsAttrBoxUI> AttrBox;
    Ref<HelperTipsSkillBoxUI> SkillBox;
    Ref<HelperTipsLegendBoxUI> LegendBox;
    Ref<HelperTipsSuitBoxUI> SuitBox;
    Ref<HelperTipsRunBoxUI> RuneBox;
    Ref<HelperTipsContentAutoSizeUI> AutoSize;

private:
    void OnWake() override;
    void OnUpdate() override;

    std::string mImgHalfPath;
    std::optional<HelperItemTipsViewParams> mVPData;
    bool mIsPlayAnim = false;
    float mIconMoveR = 0;
    Ref<SceneObject> skeloHelperobj;
    std::string curShowSkeloId;
    RoutineHandle mLoad;
};

class HelperItemTipsView : public BaseView {
public:
    void Declare(Fields& fields) override;
    bool CtrlMainUIBarBottomBtn() const override { return false; }

    void Uix_HelperWear();
    void Uix_OnClickMorebtn();
    void Uix_OnClickBigButton();
    void Uix_OnOpenHelperRune();
    void Uix_OnClickReset();
    void Uix_OnLevelUp();
    void Uix_ClickOpenDescription();
    void Uix_CloseDescription();
    void Uix_OnPageGuide() { HelperTipsMoreInfoBox->ScrollToPage(HelperTipsMoreInfoBox->RTFGuideRoot); }
    void Uix_OnPageThird() { HelperTipsMoreInfoBox->ScrollToPage(HelperTipsMoreInfoBox->RTFCorauaRoot); }
    void Uix_OnPageUpgrade() { HelperTipsMoreInfoBox->ScrollToPage(HelperTipsMoreInfoBox->RTFUpgradeRoot); }
    // Writes her record to the log: the developers' button, shown only in the inner debug mode.
    void EditorDebugHelperItem() const;
    void Uix_EditorDebugHelperItem() { EditorDebugHelperItem(); }
    void Clear() const;
    int BagPos() const { return mVPData ? mVPData->PosInBag : -1; }
    int GetHelperLevel() const;
    int GetHelperId() const;
    void ConfirmResetEvent(int helperId);
    Routine TryResetHelper(int helperId, int type, int bagPos);
    Routine OnLevelUpHelperItem();

    Ref<HelperTipsMainPanel> MainPanel;
    Ref<QZUIPanel> MoreInfoPanel;
    Ref<HelperTipsSummitPanel> SummitPanel;
    Ref<HelperTipUpdateBoxUI> HelperTipUpdateBox;
    Ref<HelperTipsMoreInfoBoxUI> HelperTipsMoreInfoBox;
    Ref<SceneObject> ObjBigBtn, RTFContent, descriptionTipRect, tipContentRect, ObjBtnDebug;
    Ref<Text> descriptionText;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnHelperBagUpdate(const NotifyParams& params);
    void OnUserBagUpdate(const NotifyParams& params);
    void OnHelperItemTipViewResetLvUp(const NotifyParams& params);
    void Refresh();
    bool UpdateBoxShown() const;

    std::optional<HelperItemTipsViewParams> mVPData;
    int mLimitLv = 0;
    bool mIsOverOpen = false;
};

}  // namespace QZ::Game
