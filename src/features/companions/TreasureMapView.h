// The collection book: tab by tab, which equipment, suits, battle pets, runes and accessories the player has ever
// collected, each tab's progress as owned of total, and a strip of awards for the collection points. The server keeps
// the record (`UserTreasureData`); the book only reads it, and its one request is the award strip's claim.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;
class QZUISetPosFollow;
struct UserTreasureData;

// One collectable entry.
struct TreasureItem {
    int IKey = 0;
    std::string SKey;
    int SortValue = 0;
    std::string ShowName;
    std::string Icon;
    int Quality = 0;
    int ItemKind = 0;  // the drop kind that draws it: 1 item, 2 equipment, 5 pet
    bool IsHave = false;

    static bool Sort(const TreasureItem& a, const TreasureItem& b) { return a.SortValue > b.SortValue; }
};

// One group of entries.
struct TreasurePartGroup {
    std::string GroupName;
    int SortValue = 0;
    std::string SuitSkey;
    int Part = 0;
    std::string GroupKey;
    std::vector<TreasureItem> TreasureList;

    static bool Sort(const TreasurePartGroup& a, const TreasurePartGroup& b) { return a.SortValue > b.SortValue; }
};

// Whether an entry is collected. Nothing is without a record.
bool JudgeIsHaveItem(const std::optional<UserTreasureData>& record, int ikey);

class TreasurePartCellItem : public QZVelk {
public:
    void SetItemData(const TreasureItem* item);
    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<SceneObject> ObjMask;
    Ref<SceneObject> AwardRoot;

private:
    Ref<QZAwardItem> mAwardItem;
};

class TreasurePartCell : public QZVelk {
public:
    static constexpr int kPerRow = 4;
    static constexpr float kRowHeight = 220;
    static float HeightFor(int entries);

    void SetPartCellData(const std::string& name, const std::vector<TreasureItem>& Itemlist);
    void OnLayout() const;
    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<SceneObject> RTFCellRoot;
    Ref<SceneObject> PartCell;
    Ref<QZUISetPosFollow> UILeftLine;
    Ref<QZUISetPosFollow> UIRightLine;

private:
    std::vector<Ref<TreasurePartCellItem>> mCellList;
    int mCount = 0;
};

// One tab: its head bar and the groups that fold out below it.
class TreasureListCell : public QZVelk {
public:
    static constexpr float kHeadHeight = 95;

    void InitListCell(const std::string& showname);
    void SetTitleShow(int havenum, int allnum) const;
    void OnRefreshShow(std::vector<TreasurePartGroup> partgrouplist, int havecount, int allcount, bool isfirst);
    void Uix_OnClickHead();
    void OnRefreshContentShow();
    void ResetContentShow();
    void OnLayout();
    void Clear() {}
    bool IsShowContent = false;
    const std::string& Title() const { return mShowName; }
    int HaveCount() const { return mHaveCount; }
    int AllCount() const { return mAllCount; }

    void Declare(Fields& fields) override;

    Ref<Text> TextTitle;
    Ref<SceneObject> RTFArrow;
    Ref<Text> OTTitle;
    Ref<SceneObject> RTFPartRoot;
    Ref<SceneObject> TemplatePartCell;
    Ref<Image> ImgListCell;
    std::function<void()> ActionOnLayout;

private:
    std::vector<Ref<TreasurePartCell>> mPartList;
    std::vector<TreasurePartGroup> mPartgrouplist;
    int mHaveCount = 0;
    int mAllCount = 0;
    std::string mShowName;
};

class TreasureMapMainPanel : public QZVelk {
public:
    void InitMainPanel();
    // The owned flags of the lists built so far, from the record as it is now.
    void RefrashData();
    void RefrashEquipBagShow();  // with the accessories
    void RefrashSuitBagShow();
    void RefrashItemBagShow();
    void RefrashPetBagShow();
    static bool JudgeIsHaveItem(int itemid);
    static bool CalculateEquipGroupCount(int ikey, int part, const std::string& suitskey);
    // Each fills one tab from its list, which is built first when it is empty.
    void SetEquipPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey, bool isunfold);
    void SetSuitEquipPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey, bool isunfold);
    void SetFightPetPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey, bool isunfold);
    void SetRunePart(const Ref<TreasureListCell>& listCell, const std::string& groupkey, bool isunfold);
    void SetACCsPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey, bool isunfold);
    void ForEachEquip();
    // Sorts the equipment's groups into the equipment, suit and accessory lists.
    void SetEquipGroup(std::vector<TreasurePartGroup> groups);
    void ForEachPet();
    void ForEachItem();
    void OnLayout() const;
    void ResetContentSize() const;
    const std::vector<Ref<TreasureListCell>>& Shown() const { return mShowList; }
    // How often a source table was read: once for the panel's life.
    int TablePasses() const { return mTablePasses; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> TabBarTemplate;
    Ref<SceneObject> TarBoxRoot;

private:
    void FillTab(const Ref<TreasureListCell>& cell, std::vector<TreasurePartGroup>& list,
                 void (TreasureMapMainPanel::*build)(), const std::string& groupkey, bool isunfold);
    Ref<TreasureListCell> GetObj();
    void ClearObj();

    std::vector<TreasurePartGroup> mAllGroupEquips, mAllGroupSuits, mAllGroupPets, mAllGroupRunes, mAllGroupACCs;
    std::vector<Ref<TreasureListCell>> mShowList;
    std::deque<Ref<TreasureListCell>> mHideList;
    int mTablePasses = 0;
};

class TreasureMapAwardCell : public QZVelk {
public:
    static constexpr float kWidth = 180;

    void SetAwardCellData(const std::string& getlvpoints, const std::string& itemgroupsys);
    void Uix_OnClickGetAward();
    void StopGetAnimRoutine() const { mGetAnimRoutine.Stop(); }
    bool IsCanGetAward = false;
    int Points() const { return mGetLvPoints; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> AwardRoot;
    Ref<Text> TextCollection;
    Ref<SceneObject> ObjGetFlag;
    Ref<SceneObject> ObjMask;
    Ref<SceneObject> ObjAnimMask;
    Ref<SceneObject> ObjGetAwardBtn;

private:
    Routine TryGetAward();
    Routine GetAnimEffect(std::vector<BagItem> bagItems, std::vector<PetItem> petItems,
                          std::vector<EquipItem> equipItems);

    int mGetLvPoints = 0;
    int mItemGroupIkey = 0;
    RoutineHandle mGetAnimRoutine;
    Ref<QZAwardItem> mAwardItem;
};

// Where the strip of `awards` cells starts: the cell before the first claimable award (`first`, −1 for none) at the
// viewport's left edge, or, where that would leave room on the right, the strip's end at the right edge. The strip
// starts at 0 when the first or second award is the first claimable one, and when it is narrower than the viewport.
float AwardStripStart(int first, int awards, float viewport);

class TreasureMapAwardBox : public QZVelk {
public:
    void InitAwardBox();
    void ResetContentBox() const;
    std::vector<Ref<TreasureMapAwardCell>> Cells() const;

    void Declare(Fields& fields) override;

    Ref<SceneObject> TemplateAwardCell;
    Ref<SceneObject> RTFContentRoot;
    Ref<SceneObject> RTFScrollRoot;
};

class TreasureMapView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Uix_OnClickReturnBtn();
    void Uix_OnClickFoldAllBtn() { MainPanel->ResetContentSize(); }

    void Declare(Fields& fields) override;

    Ref<TreasureMapMainPanel> MainPanel;
    Ref<TreasureMapAwardBox> AwardBox;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
