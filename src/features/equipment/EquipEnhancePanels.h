// The forge's tabs: the cost line that four of them share, the grade, quality and refine panels that raise a piece
// step by step, the affix wash and the gem inlay.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/EquipForge.h"
#include "ui/params/EquipEnhanceViewParams.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class NotifyParams;
class QZBagItem;
class QZComSlider;
class QZCostItem;
namespace EquipTipsViewUI {
class EquipTipsAppendLvBoxUI;
}

namespace EquipEnhanceViewUI {

using EquipTipsViewUI::EquipTipsAppendLvBoxUI;

// At most four cells of one item group. A group of more shows its first four.
class EquipEnhanceCostBox : public QZVelk {
public:
    static constexpr int kCells = 4;

    void SetCost(int groupid);
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFItems;
    Ref<QZCostItem> TmplCell;

private:
    std::vector<Ref<QZCostItem>> itemObjList;
};

// "成功率：$p$" of a rate in units of 1/100000, as a percentage with two decimals.
std::string ForgeRateText(int rate);
// The grade names: "1档" to "13档", and nothing for any other.
std::string GetGradeShow(int grade);
// The piece's attributes as the grade and quality panels show them: attack and defence with the extra percentages,
// then the others, in `common`; the five base attributes in `hidden`. Counts their lines.
struct ForgeAttrText {
    std::string Common;
    std::string Hidden;
    int CommonLines = 0;
    int HiddenLines = 0;
};
ForgeAttrText MakeForgeAttrShow(const EquipItem& piece, bool isactive);

// What the three raising panels share: the piece's cell and name, the rate, the costs, the auto step and one-key
// growth, and the stop of auto mode.
class EquipEnhanceRaisePanel : public QZUIPanel {
public:
    virtual void SetData(EquipEnhanceViewParams& vp) = 0;
    virtual void UpdateOnBagChange() = 0;
    Routine TryAutoEnhance();
    Routine TryMaxEnhance();
    Routine StopAutoEnhance();
    void OnChangeSliderValue(float val);
    void RefreshMonry() { OnSetShowCost(); }
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFItemIcon;
    Ref<Text> TextName, TextInfo, TextProbability, TextSliderValue;
    Ref<QZComSlider> Slider;
    Ref<EquipEnhanceCostBox> CostBox;
    Ref<SceneObject> RTFComEffectRoot;

protected:
    explicit EquipEnhanceRaisePanel(ForgeLine line) : mLine(line) {}
    void OnWake() override;
    void OnDisable() override { DestroyEff(); }
    void ShowPiece(const EquipItem& ei);
    void OnSetShowProbability(const EquipItem& ei) const;
    void OnSetShowCost() const;
    void ClearShow() const;
    virtual void DestroyEff() const;
    virtual std::string TargetText(int target) const = 0;
    virtual std::string TopMessage() const = 0;
    // The slider after one-key growth.
    virtual float TopSlider() const { return static_cast<float>(EquipForge::MaxLevel(mLine)); }
    virtual void OnTopReached() {}
    int CurLevel() const { return mVPData && mVPData->Equip ? EquipForge::Level(*mVPData->Equip, mLine) : 0; }
    const EquipEquipPart* WornPart() const;
    void LineEffects(const Ref<Text>& text, const Ref<SceneObject>& root, int count, int ms) const;

    ForgeLine mLine;
    EquipEnhanceViewParams* mVPData = nullptr;
    Ref<QZBagItem> mBItem;
    int mCurLevel = 0;
};

// Grade and quality: the attributes in two texts, and the two range labels.
class EquipEnhanceStepPanel : public EquipEnhanceRaisePanel {
public:
    void SetData(EquipEnhanceViewParams& vp) override;
    void UpdateOnBagChange() override;
    void Declare(Fields& fields) override;

    Ref<Text> TextCurAttr, TextHideAttr;
    Ref<SceneObject> RTFHideEffectRoot;

protected:
    using EquipEnhanceRaisePanel::EquipEnhanceRaisePanel;
    void DestroyEff() const override;
    virtual std::string InfoText(const EquipItem& ei) const = 0;
    virtual void SetRange() {}
    void SetAttrShow(const EquipItem& ei);

    int mComAttrCount = 0;
    int mHideAttrCount = 0;
};

class EquipEnhanceGradePanel : public EquipEnhanceStepPanel {
public:
    EquipEnhanceGradePanel() : EquipEnhanceStepPanel(ForgeLine::Grade) {}
    void Declare(Fields& fields) override;

    Ref<Text> TextMinGrade, TextMaxGrade;

private:
    std::string InfoText(const EquipItem& ei) const override;
    std::string TargetText(int target) const override;
    std::string TopMessage() const override { return "已达最大档次"; }
    void SetRange() override;
};

class EquipEnhanceQualityPanel : public EquipEnhanceStepPanel {
public:
    EquipEnhanceQualityPanel() : EquipEnhanceStepPanel(ForgeLine::Quality) {}
    void Declare(Fields& fields) override;

    Ref<Text> TextMinLv, TextMaxLv;

private:
    std::string InfoText(const EquipItem& ei) const override;
    std::string TargetText(int target) const override;
    std::string TopMessage() const override { return "已达最大品质"; }
    // A slider whose range ends at purple shows its top.
    float TopSlider() const override { return EquipForge::kTopQuality + 1; }
    void SetRange() override;
};

class EquipEnhanceAppendLvPanel : public EquipEnhanceRaisePanel {
public:
    EquipEnhanceAppendLvPanel() : EquipEnhanceRaisePanel(ForgeLine::Refine) {}
    void SetData(EquipEnhanceViewParams& vp) override;
    void UpdateOnBagChange() override;
    Routine SetEffect(int startlv, int endlv, int oldappendlv);
    void Declare(Fields& fields) override;

    Ref<Text> TextAttrName, TextCurAttr, TextNextAttr, TextMaxAttr, TextMinLv, TextMaxLv;
    Ref<EquipTipsAppendLvBoxUI> AppendBox;

    // The four columns of the refine preview.
    struct Preview {
        std::string Names, Current, Next, Max;
        int Lines = 0;
    };
    static Preview MakePreview(const EquipItem& ei, bool isactive);

private:
    void OnDisable() override;
    void SetAttrShow(const EquipItem& ei);
    std::string TargetText(int target) const override;
    std::string TopMessage() const override { return "已达最大精炼等级"; }
    // One-key refine plays its sound whether it took or not.
    void OnTopReached() override;

    int mComAttrCount = 0;
    RoutineHandle mEffectRoutine;
};

// The affix wash: the current affixes beside the washed ones that wait to replace them.
class EquipEnhanceAffixPanel : public QZUIPanel {
public:
    void SetData(EquipEnhanceViewParams& vp);
    void SetLastCacheAttr() { mLastCacheAttr = TextNewAttr->GetText(); }
    void UpdateOnBagChange();
    Routine TryAutoEnhance();
    void Uix_RandomEquipAffix();
    void Uix_ReplaceEquipAffix();
    void Uix_OnClickRuleTipBtn();
    void EndRandomTipCallBack(int result);
    void EndReplaceTipCallBack(int result);
    // The text of a list of attributes, and its number of lines.
    static std::string MakeAttrShow(int peratt, int perdef, bool haswuxing, const std::vector<AttrShow>& list,
                                    int& lines);
    bool HandleLock() const { return mHandleLock; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFItemIcon, RTFComEffectRoot;
    Ref<Text> TextName, TextOldAttr, TextNewAttr;
    Ref<EquipEnhanceCostBox> CostBox;

private:
    void OnDisable() override { DestroyEff(); }
    void OnShowOldAffix(const EquipItem* ei);
    void OnShowNewAffix(const EquipItem* ei);
    void OnSetShowCost() const;
    void SetComNumEffect() const;
    void DestroyEff() const;
    Routine TryRandomAffix();
    Routine TryReplaceAffix();
    Routine ConfirmDoRandomAffix();
    Routine ConfirmDoReplaceAffix();
    bool IsActive() const;

    EquipEnhanceViewParams* mVPData = nullptr;
    Ref<QZBagItem> mBItem;
    bool mHandleLock = false;
    int mComAttrCount = 0;
    std::string mLastCacheAttr;
    bool oldHasWuXing = false;
    bool newHasWuXing = false;
};

// A listed gem of the item bag, or the gem of a socket (`BagPos` -1).
struct EquipEnhanceJewelData {
    int BagPos = -1;
    int ItemID = 0;
    int Quality = 0;
    int IIKind = 0;
    int Sort = 0;

    void Init();
    // Destiny glyphs first, then gems, then runes; the better quality, then the lower sort value.
    static bool SortList(const EquipEnhanceJewelData& x, const EquipEnhanceJewelData& y);
};

class EquipEnhanceJewelCellUI : public QZVelk {
public:
    void SetCellData(std::optional<EquipEnhanceJewelData> data, bool isShowNum);
    void SetEquipJewel(int itemid);
    void SetByItemID(int itemid);
    void Clear();
    void SetAsSelect(bool sel) const;
    void Uix_OnClickCell();
    int InsetBaoShiID() const { return mBaoShiData ? mBaoShiData->ItemID : 0; }
    int GetBaoShiPosInBag() const { return mBaoShiData ? mBaoShiData->BagPos : -1; }
    bool HasBaoShi() const { return IndexInEquip > 0 && InsetBaoShiID() != 0; }
    bool IsSelected() const;
    void Declare(Fields& fields) override;

    Ref<Text> TextName, TextAttr1, TextCount;
    Ref<SceneObject> ObjEmptyShow, ObjSelShow, ItemRoot;
    int IndexInEquip = -1;

private:
    void MakeIcon();

    Ref<QZBagItem> Item;
    std::optional<EquipEnhanceJewelData> mBaoShiData;
};

class EquipEnhanceJewelBagBox : public QZVelk {
public:
    void RefreshAll();
    void OnRefreshCurSelCellInBag(int posinbag) const;
    const std::vector<Ref<EquipEnhanceJewelCellUI>>& Cells() const { return mBaoShiList; }
    void Declare(Fields& fields) override;

    Ref<EquipEnhanceJewelCellUI> TmplCell;
    Ref<SceneObject> RTFCellRoot;

private:
    std::vector<Ref<EquipEnhanceJewelCellUI>> mBaoShiList;
};

class EquipEnhanceJewelInsetBox : public QZVelk {
public:
    void OnInitByEquipPos(int pos);
    std::vector<Ref<EquipEnhanceJewelCellUI>> Cells() const;
    void Declare(Fields& fields) override;

    Ref<EquipEnhanceJewelCellUI> TmplCell;
    Ref<SceneObject> RTFCellRoot;
};

class EquipEnhanceJewelPanel : public QZUIPanel {
public:
    void SetData(EquipEnhanceViewParams& vp);
    void UpdateOnBagChange();
    void OnClickBagJewel(const NotifyParams& params);
    Routine OnJewelInset(int jewelindex);
    Routine OnJewelPickUp(int jewelindex);
    Routine TryAutoEnhance();
    static int GetPosInEquipPos(int equipid);
    int CurSelectJewelBPos() const { return mCurSelectJewelBPos; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFItemIcon;
    Ref<Text> TextName, TextInfo;
    Ref<EquipEnhanceJewelBagBox> JewelBagBox;
    Ref<EquipEnhanceJewelInsetBox> JewelInsetBox;

private:
    int WornPos() const;

    EquipEnhanceViewParams* mVPData = nullptr;
    Ref<QZBagItem> mBItem;
    int mCurSelectJewelBPos = -1;
};

}  // namespace EquipEnhanceViewUI
}  // namespace QZ::Game
