// The bag half of the companion screen: the companions that lie in the bag and neither fight nor support a pet, on
// the fighting tab (places 1-4) or the supporting tab (5-16), or on the third tab the battle-pet bag. Cells are made
// in batches of about twenty as the player pulls the list past its end, and a refill reuses the cells made so far.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/records/HelperItem.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

class HelperEquipPartUI;
class QZGridItem;
class QZHelperBagItem;
class QZRoleBagItem;
class QZTabButtonBox;
class QZUIFollowSize;

// A companion of the bag as the list shows her.
struct PosAndHItem {
    int Pos = 0;
    int Part = 0;  // her row's place, 1..16
    std::shared_ptr<HelperItem> Item;

    int Quality() const { return Item ? Item->Quality : 0; }
};

// One cell of the companion grid, around a companion card.
class HelperBagCellUI : public QZVelk, public ClickListener {
public:
    void SetData(int pos, const std::shared_ptr<HelperItem>& item);
    void SetQZHelperBagItem(const Ref<QZHelperBagItem>& card);
    const Ref<QZHelperBagItem>& BagItem() const { return mBagItem; }
    int PosInBag() const { return mPosInBag; }

    // Raises "OnHelperBagClickBagItem" with the bag position, unless `BindClick` takes the tap instead.
    void OnPointerClick(const PointerEvent&) override;
    void Declare(Fields& fields) override;

    Handler<HelperBagCellUI&> BindClick;

private:
    Ref<QZHelperBagItem> mBagItem;
    int mPosInBag = -1;
};

// One cell of the pet grid: the pet's card with its level. A tap opens the pet's tip over the screen.
class HelperBagPetCellUI : public QZVelk {
public:
    void SetQZBagItem(const Ref<QZRoleBagItem>& item);
    void SetData(int pos, const std::shared_ptr<PetItem>& pet);
    int PosInBag() const { return mPosInBag; }
    const std::shared_ptr<PetItem>& Pet() const { return mPet; }
    void Declare(Fields& fields) override;

    Ref<Text> TextRightBottom;

private:
    void OnClickBagItem(QZGridItem& widget);

    Ref<QZRoleBagItem> mBagItem;
    int mPosInBag = -1;
    std::shared_ptr<PetItem> mPet;
};

class HelperBagPartUI : public QZVelk {
public:
    // The keys of the tabs: `Tab_1` is page 2's.
    static constexpr char Tab_1[] = "tab_helper2";
    static constexpr char Tab_2[] = "tab_helper1";
    static constexpr char Tab_3[] = "tab_helper3";
    static constexpr int kBatch = 20;
    static constexpr int kColumns = 5;
    static constexpr int kRefillsPerFrame = 20;
    static constexpr int kFirstFillCells = 9;
    static constexpr float kLoadSeconds = 1.5f;

    // Part, then quality descending, then the later bag position first. Negative when `x` comes first.
    static int SortHelperBag(const PosAndHItem& x, const PosAndHItem& y);
    // 20, rounded up so that a grid of five columns that already holds `cells` ends on a whole row.
    static int BatchSize(int cells);
    // Whether her collection award has been claimed. `dic` caches the claimed list for one run of the list.
    static bool FindIsHaveGetAward(const std::vector<int>& claimed, std::map<int, bool>& dic, int id);

    void SetDefaultTabShow(int pageIndex);
    // With `keepFormationPage` the list changes and the formation stays where it is: so the pet-support box of page 3
    // asks for the companions that fit its selected place.
    void SwtichTab(int kind, bool keepFormationPage = false);
    void OnTabChange(const std::string& key);
    void RefreshByKind(const std::string& bagkind);
    void RefreshBag();
    void RefreshInfoViewShow(int index) const;
    void RefreshPetBag();
    void OnUserBagUpdate() { RefreshPetBag(); }
    // Forgets the pet lists; the companion cells stay as they are.
    void Clear();
    void OnChgVal(Vec2 v);
    void ScrollCreateHelperItem(Vec2 v);
    // Stops the list; the screen calls it as it hides.
    void StopRoutines();

    const std::vector<PosAndHItem>& List() const { return mPosAndHItemList; }
    int CurCount() const { return mCurCount; }
    bool IsFilling() const { return !mRefreshBagRoutine.IsDone(); }
    bool TipIsShow() const { return mTipIsShow; }
    std::vector<Ref<HelperBagCellUI>> CollectCells() const;
    const std::vector<Ref<HelperBagPetCellUI>>& PetCells() const { return petScrList; }

    void Declare(Fields& fields) override;

    Ref<HelperEquipPartUI> helperPartUI;
    Ref<SceneObject> helperGridRect;
    Ref<SceneObject> petGridRect;
    Ref<HelperBagPetCellUI> petCellPrefab;
    Ref<HelperBagCellUI> helperCellPrefab;
    Ref<QZUIFollowSize> bagGridFollow;
    Ref<Text> petCountText;
    Ref<QZTabButtonBox> TabBox;
    // One object with the screen's red spot: nothing hides it while the screen stands.
    Ref<SceneObject> ObjGetAwardTip;
    Ref<ScrollView> ScrollBag;
    Ref<SceneObject> mScrollBox;

protected:
    void OnWake() override;

private:
    Routine RefreshBagRoutine();
    void CreateHelperItem(const std::vector<Ref<HelperBagCellUI>>& cells);
    Ref<HelperBagCellUI> CreateNewCellUI();
    void SetAllPetData();
    void SetAllPetItemDisabled() const;
    Ref<HelperBagPetCellUI> CreatePetItem();
    void SetPetCount(int count) const;
    void SetGridHeight() const;

    bool mTipIsShow = false;
    bool mKeepFormationPage = false;
    std::vector<PosAndHItem> mPosAndHItemList;
    int mCurCount = 0;
    float mLastTime = -1e9f;
    RoutineHandle mRefreshBagRoutine;
    std::vector<std::pair<int, std::shared_ptr<PetItem>>> petDatalist;
    std::vector<Ref<HelperBagPetCellUI>> petScrList;
};

}  // namespace QZ::Game
