// The rune screen: a companion's rune word is chosen from those of her profession and activated, its values rolled
// again, or taken off. The server rolls and charges; the panels rebuild when its bag push comes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/companions/HelperItemTipsViewData.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/declarations/Enums.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class NotifyParams;
class QZBagItem;
class QZHelperBagItem;
class QZTabButtonBox;
struct HelperItem;

// A row of the rune table cut down to what a list cell shows, plus the key it is sorted by. An id
// of 0 stands for no rune throughout this screen.
struct RuneVO {
    int RuneID = 0;
    int Sort = 0;
    int Quality = 0;
    std::string ShowName;

    // Strictly less-than, as the standard sorting algorithms require: two runes with the same Sort
    // compare false both ways and count as equal.
    static bool SortList(const RuneVO& a, const RuneVO& b) { return a.Sort < b.Sort; }
};

// The rows of table "rune" that a profession lists: whole rows of 12 cells, not hidden by a negative sort value.
std::vector<RuneVO> RunesOfPart(int part);
// "need/owned", red when short.
std::string RuneMaterialCount(int needed, int owned, Color& color);

// One clickable name in the rune list. It keeps just the id, which it sends out on a click and
// which the list compares to decide where the mark belongs.
class HelperRuneViewRuneCell : public QZVelk {
public:
    void SetRuneData(int runeid, const std::string& name, int quality);
    void SetAsSel(bool sel) const { ObjSel->SetActive(sel); }
    void Uix_OnClickSwitchRune();
    int RuneID() const { return mRuneID; }
    void Declare(Fields& fields) override;

    Ref<Text> TextRune;
    Ref<SceneObject> ObjSel;

private:
    int mRuneID = 0;
};

// The runes open to one part, drawn with cells that are refilled rather than rebuilt. It holds the
// sorted data itself but looks the cells up in the scene.
class HelperRuneViewRuneList : public QZVelk {
public:
    void SetHelperPart(int part);
    // Started by SetHelperPart. It replaces the rune data after one frame and then fills one cell
    // per frame, so the list on screen is complete only some frames after the call.
    Routine RefreshList();
    void ClearShow() const;
    void OnSetSelectedRune(int runeid) const;
    int GetRuneByIndex(int index) const;
    const std::vector<RuneVO>& Runes() const { return mRuneList; }
    void Declare(Fields& fields) override;

    Ref<HelperRuneViewRuneCell> PrefabCell;
    Ref<SceneObject> RTFListRoot;

private:
    std::vector<Ref<HelperRuneViewRuneCell>> Cells() const;

    // The part last asked for, or 0 for none. SetHelperPart compares against it to avoid building
    // the same list twice.
    int mHelperPart = 0;
    std::vector<RuneVO> mRuneList;
};

// One material with its amount. CheckCreateItem has to run before either of the SetItem methods if
// the icon is to appear.
class HelperRuneViewItemCell : public QZVelk {
public:
    void CheckCreateItem();
    void SetItem(int kind, int itemid, int count);
    void SetItemNoBagCount(int kind, int itemid, int count);
    void Declare(Fields& fields) override;

    Ref<Text> TextCount;

private:
    Ref<QZBagItem> mItemCell;
};

// The materials a rune costs, drawn with or without the amounts in the bag. Cells that are not
// needed are hidden and kept.
class HelperRuneViewItemListUI : public QZVelk {
public:
    void SetItemsByRuneID(int runeid, bool showbagcount);
    void SetRune(int runeid) { SetItemsByRuneID(runeid, true); }
    void SetRuneItemOnly(int runeid) { SetItemsByRuneID(runeid, false); }
    void Declare(Fields& fields) override;

    Ref<HelperRuneViewItemCell> PrefabCell;

private:
    // Grows to the longest material list shown so far and does not shrink. The index of a cell is
    // the index of its entry in the cost list.
    std::vector<Ref<HelperRuneViewItemCell>> mCells;
};

// The price of a re-roll or a removal: an item of the bag, or gold or diamonds.
struct RunePriceShow {
    // These references are lent by a panel. A RunePriceShow is put together for a single call and
    // keeps no state between calls.
    Ref<QZBagItem> costItemCell;
    Ref<Image> ImgCost;
    Ref<Image> ImgCostBK;

    // With byItem set, item is an item id written as text and currency is ignored. Otherwise
    // currency decides and item is ignored.
    void Show(bool byItem, CurrencyType currency, const std::string& item, int count, const Ref<Text>& text) const;
    void Hide() const;
};

// A companion's card on a panel, made at its first use.
Ref<QZHelperBagItem> ShowHelperCard(Ref<QZHelperBagItem>& card, SceneObject& parent, Vec2 at,
                                    const std::shared_ptr<HelperItem>& helper);

// Shows the selectable runes with the chosen one's attributes and materials, next to the rune the
// companion carries now. Its choice is read from outside; the panel sends no request.
class HelperRuneViewActivePanel : public QZUIPanel {
public:
    void SetHelperItem(const std::shared_ptr<HelperItem>& helper);
    void SetShowAsNull();
    void OnSelectActiveRuneID(int runeid);
    void SelectRuneByIndex(int index) { OnSelectActiveRuneID(RuneListBox->GetRuneByIndex(index)); }
    static std::string MakeRuneAttrShow(int runeid);
    void Uix_OnActiveRune() {}
    int CurSelRuneID() const { return mCurSelectedRuneID; }
    void Declare(Fields& fields) override;

    Ref<HelperRuneViewItemListUI> CostListBox;
    Ref<HelperRuneViewRuneList> RuneListBox;
    Ref<Text> TextRuneName, TextAttr, TextCurRuneName, TextCurRuneAttr;

private:
    Ref<QZHelperBagItem> CurShowHelperItem;
    std::shared_ptr<HelperItem> mHItem;
    // 0 while nothing is selected. Clicks reach it through the view and OnSelectActiveRuneID.
    int mCurSelectedRuneID = 0;
};

// Sets the values of the carried rune against their possible range and prices a new roll. It only
// displays, and the view sends the request.
class HelperRuneViewResetPanel : public QZUIPanel {
public:
    void SetHelperItem(const std::shared_ptr<HelperItem>& helper);
    void SetShowAsNull() const;
    void Declare(Fields& fields) override;

    Ref<Text> TextRuneName, TextAttrRandom, TextAttrCur, TextCostAmount;
    Ref<Image> ImgCost, ImgCostBK;
    Ref<QZBagItem> costItemCell;

private:
    Ref<QZHelperBagItem> CurShowHelperItem;
    std::shared_ptr<HelperItem> mHItem;
};

// Lists the materials belonging to the carried rune as bare amounts and shows the price of taking
// it off.
class HelperRuneViewPickPanel : public QZUIPanel {
public:
    void SetHelperItem(const std::shared_ptr<HelperItem>& helper);
    void SetShowAsNull() const;
    void Uix_OnPickUpRune() {}
    void Declare(Fields& fields) override;

    Ref<HelperRuneViewItemListUI> CostListBox;
    Ref<Text> TextCost;
    Ref<Image> ImgCost, ImgCostBK;
    Ref<QZBagItem> costItemCell;

private:
    Ref<QZHelperBagItem> CurShowHelperItem;
    std::shared_ptr<HelperItem> mHItem;
};

// Connects the tabs, the panels and the notifications. The panels do not refer to each other or to
// the view, so each exchange between them passes through here.
class HelperRuneView : public BaseView {
public:
    // The tab box's keys are compared with these by their text. A tab with a different key would
    // open no panel, and OK would do nothing on it.
    static constexpr char Tab_1[] = "tab_active";
    static constexpr char Tab_2[] = "tab_reset";
    static constexpr char Tab_3[] = "tab_pick";

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }

    void OnTabChange(const std::string& key);
    void OnShowActivePanel();
    void OnShowResetPanel();
    void OnShowPickPanel();
    void Uix_OnClickOKBtn();
    void Uix_OnReturnToHelperBag();
    bool GetParamData(int& bagtype, int& bagpos, std::shared_ptr<HelperItem>& helper) const;
    void DestroyEff() const { RTFWenShenEff->DestroyChildren(); }
    Routine OnTryActiveRune();
    Routine OnTryResetRune();
    Routine OnTryPickRune();

    Ref<HelperRuneViewActivePanel> ActivePanel;
    Ref<HelperRuneViewResetPanel> ResetPanel;
    Ref<HelperRuneViewPickPanel> PickPanel;
    Ref<Text> TextOKBtn;
    Ref<QZTabButtonBox> TabBox;
    Ref<SceneObject> RTFWenShenEff, costParentObj;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnHelperRuneViewSelActiveRune(const NotifyParams& params);
    void OnHelperBagUpdate(const NotifyParams& params);
    void OnHelperRuneViewUIEffect(const NotifyParams& params);

    // Empty until OnParams receives its data; until then tabs switch without filling their panels.
    // The companion is fetched through it on each use.
    std::optional<HelperRuneViewParams> mViewParams;
};

}  // namespace QZ::Game
