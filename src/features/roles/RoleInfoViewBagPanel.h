// The bag half of the character screen: tabs for equipment, items, mounts, battle pets and tokens over a grid of six
// cells a row. The grid is filled a few cells a frame, reuses its cells across tabs, and grows by about 48 cells
// each time the player drags past its bottom.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/records/BagItem.h"
#include "player/records/EquipItem.h"
#include "player/records/PetItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class QZGridItem;
class QZRoleBagItem;
class QZTabButtonBox;

// The view model of one cell.
struct RoleInfoViewBagItemData {
    int PosInBag = -1;
    TypeBagKind BagKind = TypeBagKind::Null;
    std::any mData;

    template <class T>
    std::shared_ptr<T> GetData() const {
        const auto* entry = std::any_cast<std::shared_ptr<T>>(&mData);
        return entry ? *entry : nullptr;
    }
};

struct EquipSortCache {
    int Pos = 0;
    std::shared_ptr<EquipItem> Item;
    int SortValue = 0;

    static EquipSortCache Of(int pos, std::shared_ptr<EquipItem> item);
    // Part, then quality, then grade, each descending.
    static int SortEquipItem(const EquipSortCache& a, const EquipSortCache& b);
};

struct ItemSortCache {
    int Pos = 0;
    std::shared_ptr<BagItem> Item;
    int SortValue = 0;

    static ItemSortCache Of(int pos, std::shared_ptr<BagItem> item);
    // Quality descending, then the table's order.
    static int SortBagItem(const ItemSortCache& a, const ItemSortCache& b);
    // Companion tokens first, then count and quality descending.
    static int SortBagItemByCountAndKind(const ItemSortCache& a, const ItemSortCache& b);
    static int SortBagItemByCount(const ItemSortCache& a, const ItemSortCache& b);
};

struct PetSortCache {
    int Pos = 0;
    std::shared_ptr<PetItem> Item;
    int SortValue = 0;

    static PetSortCache Of(int pos, std::shared_ptr<PetItem> item);
    // Quality, then level, descending.
    static int SortPetItem(const PetSortCache& a, const PetSortCache& b);
};

// One grid cell, around a role-bag item.
class RoleInfoViewBagItemUI : public QZVelk {
public:
    void SetQZBagItem(const Ref<QZRoleBagItem>& item);
    void SetData(std::shared_ptr<RoleInfoViewBagItemData> data);
    void Clear() const;
    void OnClickBagItem(QZGridItem& widget);

    TypeBagKind BagKind() const { return Data ? Data->BagKind : TypeBagKind::Null; }
    int PosInBag() const { return Data ? Data->PosInBag : -1; }

    void Declare(Fields& fields) override;

    Ref<QZRoleBagItem> BagItem;
    std::shared_ptr<RoleInfoViewBagItemData> Data;
    Ref<Text> TextRightBottom;
    Ref<SceneObject> ObjNew;
    Ref<SceneObject> ObjLock;

private:
    void OnClickAsComItem();
    void OnClickAsEquipItem() const;
    void OnClickAsPetItem() const;
    void ShowWidget(std::shared_ptr<QZItemData> data, bool counts) const;
};

class RoleInfoViewBagPanel : public QZUIPanel {
public:
    static constexpr int kColumns = 6;
    static constexpr float kRowHeight = 165;
    static constexpr float kContentWidth = 1000;
    static constexpr float kSpareHeight = 300;
    static constexpr int kFirstCells = 48;
    static constexpr int kRefillsPerFrame = 36;
    static constexpr int kBuildsPerFrame = 6;
    static constexpr float kExtendSeconds = 1.5f;

    static float ContentHeight(int cells);
    // How many cells an extension adds to `cells`: 48 and what completes the last row.
    static int ExtensionSize(int cells);

    void SetDefaultShow() const;
    void OnTabBtnChange(const std::string& tabKey);
    void SetBagKind(TypeBagKind kind, bool isprop);
    void RefreshBagShow(bool isprop);
    void OnChgVal(Vec2 v);
    void OnScrollPos(Vec2) {}
    void ScrollCreateHelperItem(Vec2 v);
    void Uix_OnClickOneKeySellBtn();
    void OnClear();

    TypeBagKind ShowBagKind = TypeBagKind::Equip;
    int CurCount() const { return mCurCount; }
    const std::vector<std::shared_ptr<RoleInfoViewBagItemData>>& Records() const { return mCurBagItemDataList; }
    bool IsFilling() const { return !mFill.IsDone(); }
    std::vector<Ref<RoleInfoViewBagItemUI>> CollectCells() const;

    void Declare(Fields& fields) override;

    Ref<RoleInfoViewBagItemUI> TmplBagCell;
    Ref<SceneObject> BagRoot;
    Ref<SceneObject> RTFBagBox;
    Ref<SceneObject> ScrllContent;
    Ref<ScrollView> ScrollBag;
    Ref<SceneObject> imgAnimator;
    Ref<QZTabButtonBox> TabBox;
    Ref<Text> TextEquipCount;
    Ref<SceneObject> ObjSellBtn;
    // Says that the tab holds nothing, where the grid would stand empty.
    Ref<SceneObject> ObjEmpty;

private:
    void OnWake() override;
    Routine FillEquip();
    Routine FillItems(bool tokens);
    Routine FillPets();
    Routine Fill(std::vector<std::shared_ptr<RoleInfoViewBagItemData>> records);
    Routine CreateItemUIList(std::vector<Ref<RoleInfoViewBagItemUI>> cells, bool setHeight);
    void SetCapacity(int count, int capacity) const;
    void SetContentHeight() const;

    RoutineHandle mFill;
    RoutineHandle mExtend;
    int mCurCount = 0;
    std::vector<std::shared_ptr<RoleInfoViewBagItemData>> mCurBagItemDataList;
    double mLastTime = -1e9;
};

}  // namespace QZ::Game
