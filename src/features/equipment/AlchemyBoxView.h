// The alchemy box: formulas listed by group, the chosen one's inputs in the combine box, the choice of which of two
// alike pieces or pets is consumed, and the combination, which the server rolls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/equipment/AlchemyCombineBox.h"
#include "foundation/events/NotifyParams.h"
#include "player/records/AlchemyBoxCost.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

struct AlchemyFormula {
    int IKey = 0;
    std::string SKey;
    int SortValue = 0;
    int Flag = 0;
    int ShowLevel = 0;
    std::string ShowName;
    std::string Icon;
};

struct AlchemyFormulaGroup {
    std::string GroupName;
    int SortValue = 0;
    std::vector<AlchemyFormula> FormulaList;
};

// A formula of the list; held, it opens the formula's tip.
class AlchemyListCellItem : public AlchemyPressShowTips {
public:
    void SetData(const AlchemyFormula* formula);
    void OnSelectAlchemyID(int id);
    void Uix_OnClickSelectThis();

    int MakeTypeBagKind() const override { return mData ? 1 : 0; }
    int MakeShowID() const override { return mData ? mData->IKey : 0; }
    void OpenBagItemTipView(const PointerEvent* event) const override;
    const std::optional<AlchemyFormula>& Formula() const { return mData; }

    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<SceneObject> ObjSel;

private:
    std::optional<AlchemyFormula> mData;
    int mSelAlchemyid = 0;
};

// A group: its head, which folds it, and its formulas in rows of six.
class AlchemyListCell : public QZVelk {
public:
    static constexpr int kPerRow = 6;
    static constexpr float kRowHeight = 172;
    static constexpr float kHeadHeight = 108;

    void SetData(const AlchemyFormulaGroup* group, int index);
    void OnSelectAlchemyID(int id) const;
    void Uix_OnClickHead();

    const std::vector<Ref<AlchemyListCellItem>>& Cells() const { return mCellList; }
    void Declare(Fields& fields) override;

    Ref<Text> TextGroupName;
    Ref<SceneObject> RTFArrow;
    Ref<AlchemyListCellItem> TmplItem;
    Ref<SceneObject> RTFItemRoot;
    Handler<> ActionOnLayout;
    bool IsShowContent = false;

private:
    void OnRefreshContentShow();
    void RefreshItemCells();

    std::optional<AlchemyFormulaGroup> mGroupData;
    std::vector<Ref<AlchemyListCellItem>> mCellList;
};

class AlchemyListBox : public QZVelk {
public:
    static constexpr float kExtraHeight = 260;

    void OnInitBox();
    void OnRefreshShow();
    void OnLayout() const;
    void OnSelectAlchemyID(int id) const;

    const std::vector<AlchemyFormulaGroup>& Groups() const { return AllGroups; }
    const std::vector<Ref<AlchemyListCell>>& Cells() const { return mCellList; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFCellRoot;
    Ref<AlchemyListCell> TmplCell;

private:
    std::vector<AlchemyFormulaGroup> AllGroups;
    std::vector<Ref<AlchemyListCell>> mCellList;
};

// A candidate piece or pet of the selection box.
class AlchemySelectItem : public AlchemyPressShowTips {
public:
    void SetDataByPos(int kind, int pos, int id);
    void Uix_OnClickSelectThis();

    int MakeShowID() const override { return Data.ID; }
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Text> TextDes;
    AlchemyInputItemData Data;
};

class AlchemySelectItemBox : public QZVelk {
public:
    void OnShowSelect(int kind, int id);
    void OnRefreshAllItems(const std::vector<AlchemyInputItemData>& list);
    void Declare(Fields& fields) override;

    Ref<AlchemySelectItem> TmplItem;
    Ref<SceneObject> RTFItemRoot;
};

class AlchemyBoxView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;
    void Uix_OnCloseThisView() override;
    void Uix_OnCombine();
    void Uix_OnCloseSelectItemBox();

    // False without a formula, or when an input is short of its count.
    bool MakeCostData(AlchemyBoxCost& cost);
    int CurSelAlchemyID = 0;
    bool IsCombining() const { return mIsCombineing; }

    Ref<AlchemyCombineBox> CombineBox;
    Ref<AlchemyListBox> ListBox;
    Ref<AlchemySelectItemBox> SelectBox;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnRefreshSelectCombineID();
    void OnSelFormula(const NotifyParams& params);
    void OnBagOrMoney(const NotifyParams& params);
    void OnOpenSelectItem(const NotifyParams& params);
    void OnSelectItem(const NotifyParams& params);
    Routine OnCombine();

    bool mIsCombineing = false;
};

}  // namespace QZ::Game
