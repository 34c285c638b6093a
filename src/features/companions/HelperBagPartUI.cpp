/*
 * Fills the two scrolling grids of the companion screen, companion cards and battle-pet cards,
 * with cells cloned from hidden templates and reused on later fills. A tab change picks the grid
 * and starts its fill: pets are laid out at once, while companions go through a routine that
 * filters and sorts the bag and then binds cells over one or more frames. Pulling the companion
 * list past its end adds another batch, continuing from mCurCount, the number of entries that
 * already have a cell. The routine also looks for unclaimed collection awards on both companion
 * tabs and lights the red spot.
 */
#include "features/companions/HelperBagPartUI.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/companions/HelperEquipPartUI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ScrollView.h"
#include "player/MyUserData.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperBagCellUI);
REGISTER_COMPONENT(HelperBagPetCellUI);
REGISTER_COMPONENT(HelperBagPartUI);

namespace {

constexpr Color kCountColor = Color::FromBytes(243, 241, 215);
constexpr Color kFullColor = Color::FromBytes(255, 0, 0);
constexpr float kCellHeight = 280;
constexpr float kGridSpare = 120;

int PartOf(int helperId) { return static_cast<int>(HelperStaticInfo::Get(helperId).Part); }

}  // namespace

// ---- A companion's cell

void HelperBagCellUI::Declare(Fields& fields) { QZVelk::Declare(fields); }

// The card is stored before the null test, so a cell whose card could not be made holds null, and
// SetData then records the position and does nothing more.
void HelperBagCellUI::SetQZHelperBagItem(const Ref<QZHelperBagItem>& card) {
    mBagItem = card;
    if (!mBagItem) return;
    SceneObject& widget = mBagItem->Object();
    widget.SetName("Card");
    widget.SetParent(&Object(), Keep::LocalPlace);
    widget.SetLocalPosition(Vec3(0));
    widget.SetAsFirstSibling();
}

void HelperBagCellUI::SetData(int pos, const std::shared_ptr<HelperItem>& item) {
    mPosInBag = pos;
    if (!mBagItem) return;
    mBagItem->SetData(item);
    // The handler holds a reference to the cell and tests it at the tap, because the card calls it
    // long after SetData has returned.
    mBagItem->BindClick = [self = Ref<HelperBagCellUI>(this)] {
        if (self) self->OnPointerClick({});
    };
}

void HelperBagCellUI::OnPointerClick(const PointerEvent&) {
    // A handler bound by another owner replaces the notification altogether. Each fill of the list
    // clears BindClick, which puts the cell back to notifying.
    if (BindClick) return BindClick(*this);
    API().NotifyMgr->Notify(NotifyKeys::OnHelperBagClickBagItem, mPosInBag);
}

// ---- A pet's cell

void HelperBagPetCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextRightBottom);
}

void HelperBagPetCellUI::SetQZBagItem(const Ref<QZRoleBagItem>& item) {
    mBagItem = item;
    if (!mBagItem) return;
    mBagItem->BindClickAction = {this, &HelperBagPetCellUI::OnClickBagItem};
    mBagItem->IsCanClick = true;
    mBagItem->ShowItemCount = false;
    SceneObject& widget = mBagItem->Object();
    widget.SetName("Item");
    widget.SetParent(&Object(), Keep::LocalPlace);
    widget.SetLocalPosition(Vec3(0));
    widget.SetAsFirstSibling();
}

// The position is the pet's place in the bag, not her place in the sorted grid, since the tip
// looks her up by it. A missing pet or a level below 1 leaves the corner text empty.
void HelperBagPetCellUI::SetData(int pos, const std::shared_ptr<PetItem>& pet) {
    mPosInBag = pos;
    mPet = pet;
    if (mBagItem && pet) mBagItem->OnInitItemData(std::make_shared<QZItemData>(pos, pet));
    TextRightBottom->SetText(pet && pet->Level >= 1 ? std::to_string(pet->Level) : "");
}

void HelperBagPetCellUI::OnClickBagItem(QZGridItem&) {
    if (!mPet) return;
    API().ViewMgr->Open(ViewList::PetItemTipsView, ViewParams::NotCloseOher(PetItemTipsViewParams{
                                                       .BKind = EquipBagKind::Bag,
                                                       .PosInBag = mPosInBag,
                                                       .PetItem = *mPet,
                                                   }));
}

// ---- The panel

void HelperBagPartUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(helperPartUI, helperGridRect, petGridRect, petCellPrefab, helperCellPrefab, bagGridFollow, petCountText,
           TabBox, ObjGetAwardTip, ScrollBag, mScrollBox);
}

void HelperBagPartUI::OnWake() {
    // The templates are hidden here, so whoever clones one has to switch the clone on.
    helperCellPrefab->Object().SetActive(false);
    petCellPrefab->Object().SetActive(false);
    ScrollBag->OnScroll.Add(this, &HelperBagPartUI::OnChgVal);
}

// Equal parts fall through to quality, equal qualities to position: with the same part and
// quality, positions 7 and 3 give 3 - 7 = -4, so 7 comes first. A missing item compares equal to
// everything, which would upset the order, so the list is built without such entries.
int HelperBagPartUI::SortHelperBag(const PosAndHItem& x, const PosAndHItem& y) {
    if (!x.Item || !y.Item) return 0;
    if (x.Part != y.Part) return x.Part - y.Part;
    if (x.Quality() != y.Quality()) return y.Quality() - x.Quality();
    return y.Pos - x.Pos;
}

// With 20 cells the batch is 20; with 23 it is 20 + (5 - 3) = 22, which brings the grid to 45
// cells, nine whole rows.
int HelperBagPartUI::BatchSize(int cells) { return kBatch + (cells % kColumns == 0 ? 0 : kColumns - cells % kColumns); }

bool HelperBagPartUI::FindIsHaveGetAward(const std::vector<int>& claimed, std::map<int, bool>& dic, int id) {
    // The cache is filled on the first call and then only looked up. It has to start empty for
    // each claimed list, because a list of the same size with other ids would not refill it.
    if (dic.size() < claimed.size()) {
        for (const int key : claimed) dic.emplace(key, true);
    }
    return dic.contains(id);
}

void HelperBagPartUI::SetDefaultTabShow(int pageIndex) {
    // The handler is bound before the selection so that the first tab already reaches OnTabChange.
    // Any page other than 2 or 3 falls back to Tab_2, which is page 1.
    TabBox->OnTabChg = {this, &HelperBagPartUI::OnTabChange};
    TabBox->OnSelectByKey(pageIndex == 3 ? Tab_3 : pageIndex == 2 ? Tab_1 : Tab_2, true);
}

// Here kind 1 means Tab_1, which shows page 2, and kind 2 means Tab_2, which shows page 1, so a
// kind is not a page number. The keep flag is up only during the selection call, and later taps on
// a tab move the formation as usual.
void HelperBagPartUI::SwtichTab(int kind, bool keepFormationPage) {
    if (kind < 1 || kind > 3) return;
    mKeepFormationPage = keepFormationPage;
    TabBox->OnSelectByKey(kind == 1 ? Tab_1 : kind == 2 ? Tab_2 : Tab_3, true);
    mKeepFormationPage = false;
}

void HelperBagPartUI::OnTabChange(const std::string& key) {
    const bool pets = key == Tab_3;
    helperGridRect->SetActive(!pets);
    petGridRect->SetActive(pets);
    if (bagGridFollow) bagGridFollow->TFBind = pets ? petGridRect : helperGridRect;
    int page = 0;
    if (key == Tab_1) {
        RefreshBag();
        page = 2;
    } else if (key == Tab_2) {
        RefreshBag();
        page = 1;
    } else if (pets) {
        RefreshPetBag();
        page = 3;
    } else {
        return;
    }
    ScrollBag->ScrollToStart();
    if (!mKeepFormationPage) RefreshInfoViewShow(page);
}

void HelperBagPartUI::RefreshByKind(const std::string&) { RefreshBag(); }

void HelperBagPartUI::RefreshBag() {
    // The earlier run is stopped first, so two runs cannot bind the same cells or compete over
    // mCurCount.
    mRefreshBagRoutine.Stop();
    mRefreshBagRoutine = API().StartRoutine(RefreshBagRoutine());
}

void HelperBagPartUI::StopRoutines() { mRefreshBagRoutine.Stop(); }

void HelperBagPartUI::RefreshInfoViewShow(int index) const {
    if (helperPartUI) helperPartUI->SetCurPageIndex(index);
    petCountText->Object().SetActive(index == 3);
}

// Cells come back in child order, and the fills rely on it: the cell at index i shows the list
// entry at index i. The template is left out in case it lies in the grid itself.
std::vector<Ref<HelperBagCellUI>> HelperBagPartUI::CollectCells() const {
    std::vector<Ref<HelperBagCellUI>> cells;
    for (const Ref<SceneObject>& child : helperGridRect->Children()) {
        if (const auto cell = child->Get<HelperBagCellUI>(); cell && cell != helperCellPrefab) cells.push_back(cell);
    }
    return cells;
}

// Runs on the application object: a screen destroyed meanwhile (log-out, `DestroyOnHide`) ends it at its next wait.
Routine HelperBagPartUI::RefreshBagRoutine() {
    const Ref<HelperBagPartUI> self = this;
    // Several refreshes in one frame cost one fill, since each stops the one before it at this
    // wait. The wait also lets RefreshBag store the handle before the routine clears it at the
    // end.
    co_await EndOfFrame{};
    if (!self) co_return;
    const MyUserData& user = *API().MyUser;
    const UserHelperBag& bag = user.HelperBag;
    if (bag.MaxCount() < 1) {
        Clear();
        co_return;
    }
    std::vector<int> supporting;
    for (const auto& slot : user.PetHelper.AllList) {
        if (slot.HelperID != 0) supporting.push_back(slot.HelperID);
    }
    const auto supports = [&](int id) { return std::ranges::find(supporting, id) != supporting.end(); };
    const std::vector<int>& claimed = user.HelperCollectionList();
    std::map<int, bool> dic;
    mTipIsShow = false;
    mCurCount = 0;
    // With room for 100, 6 supporters and the fixed 16, awards are tested while fewer than 122 are
    // claimed. From there on the lookups are skipped.
    const bool testAwards =
        static_cast<int>(claimed.size()) < bag.MaxCount() + static_cast<int>(supporting.size()) + 16;
    const std::string key = TabBox->CurSelKey();
    std::vector<int> otherPage;
    std::vector<PosAndHItem> list;
    for (int pos = 0; pos < bag.MaxCount(); ++pos) {
        const auto item = bag.GetByPos(pos);
        if (!item || item->HelperID == 0) continue;
        const int part = PartOf(item->HelperID);
        // Companions of the other companion tab are kept aside just for the award test below.
        // While the pet tab is selected neither condition holds, so both kinds enter the list
        // until the next tab change rebuilds it.
        if ((key == Tab_1 && part <= 4) || (key == Tab_2 && part >= 5)) {
            otherPage.push_back(item->HelperID);
            continue;
        }
        if (supports(item->HelperID)) continue;
        list.push_back({pos, part, item});
        if (!mTipIsShow && testAwards && !FindIsHaveGetAward(claimed, dic, item->HelperID)) {
            mTipIsShow = true;
            ObjGetAwardTip->SetActive(true);
        }
    }
    std::ranges::stable_sort(list, [](const PosAndHItem& a, const PosAndHItem& b) { return SortHelperBag(a, b) < 0; });
    mPosAndHItemList = std::move(list);
    const std::vector<Ref<HelperBagCellUI>> cells = CollectCells();
    const int total = static_cast<int>(mPosAndHItemList.size());
    const int existing = static_cast<int>(cells.size());
    // A nearly empty grid gets a whole batch starting from mCurCount = 0. Otherwise just the
    // existing cells are rebound, and entries beyond them wait for a pull: 12 cells and 30
    // companions show 12 at first.
    if (existing <= kFirstFillCells && existing < total) {
        CreateHelperItem(cells);
    } else {
        mCurCount = existing;
        for (int i = 0; i < existing; ++i) {
            // Fewer entries than cells: with 25 cells and 8 companions mCurCount becomes 8, and
            // the loop below hides the other 17.
            if (i >= total) {
                mCurCount = i;
                break;
            }
            cells[i]->BindClick = {};
            cells[i]->SetData(mPosAndHItemList[i].Pos, mPosAndHItemList[i].Item);
            cells[i]->Object().SetActive(true);
            // Gives up the frame after every 20 cells to spread the cost. The panel may be gone
            // afterwards, so it is tested before any member is touched.
            if ((i + 1) % kRefillsPerFrame == 0) {
                co_await EndOfFrame{};
                if (!self) co_return;
            }
        }
    }
    for (int i = total; i < existing; ++i) cells[i]->Object().SetActive(false);
    SetGridHeight();
    if (!mTipIsShow) {
        for (const int id : otherPage) {
            if (testAwards && !FindIsHaveGetAward(claimed, dic, id)) {
                mTipIsShow = true;
                ObjGetAwardTip->SetActive(true);
                break;
            }
        }
        if (!mTipIsShow) API().NotifyMgr->Notify(NotifyKeys::OnHelperBagRefrashAwardTip);
    }
    // IsFilling reads this handle, and while it reports a fill the scroll handler loads nothing.
    mRefreshBagRoutine = {};
}

void HelperBagPartUI::CreateHelperItem(const std::vector<Ref<HelperBagCellUI>>& cells) {
    const int batch = BatchSize(static_cast<int>(cells.size()));
    const int total = static_cast<int>(mPosAndHItemList.size());
    // Continues after the last shown entry, taking hidden cells first and cloning when they run
    // out. mCurCount is written only after the loop because the loop's bound reads it; if a clone
    // fails, it records how far the batch came.
    int i = mCurCount;
    for (; i < total && i < mCurCount + batch; ++i) {
        const Ref<HelperBagCellUI> cell = i < static_cast<int>(cells.size()) ? cells[i] : CreateNewCellUI();
        if (!cell) break;
        cell->BindClick = {};
        cell->SetData(mPosAndHItemList[i].Pos, mPosAndHItemList[i].Item);
        cell->Object().SetActive(true);
    }
    mCurCount = i;
}

Ref<HelperBagCellUI> HelperBagPartUI::CreateNewCellUI() {
    const Ref<HelperBagCellUI> cell = Clone(*helperCellPrefab, helperGridRect);
    cell->Object().SetActive(true);
    cell->SetQZHelperBagItem(API().LoadMgr->Instantiate<QZHelperBagItem>(&cell->Object()));
    return cell;
}

void HelperBagPartUI::SetGridHeight() const {
    // The division rounds up in integers: 23 shown cells make 27 / 5 = 5 rows, so 5 * 280 + 120 =
    // 1520. An empty list keeps the spare 120.
    const int shown = std::min(mCurCount, static_cast<int>(mPosAndHItemList.size()));
    const float rows = static_cast<float>((shown + kColumns - 1) / kColumns);
    helperGridRect->SetSize({helperGridRect->Size().x, rows * kCellHeight + kGridSpare});
}

void HelperBagPartUI::OnChgVal(Vec2 v) {
    const Vec2 at = mScrollBox->AnchoredPosition();
    // Drops the fraction of the vertical offset, so -12.7 becomes -12 and the content rests on
    // whole units.
    mScrollBox->SetAnchoredPosition({at.x, std::trunc(at.y)});
    ScrollCreateHelperItem(v);
}

void HelperBagPartUI::ScrollCreateHelperItem(Vec2 v) {
    if (v.y >= 0) return;
    const float now = platform::Time::Now();
    // One pull reports many scroll events, so loads are at least 1.5 seconds apart. A running
    // refill blocks them too, because it works on a fixed set of cells and sets mCurCount itself.
    if (now - mLastTime < kLoadSeconds || IsFilling()) return;
    mLastTime = now;
    if (mCurCount >= static_cast<int>(mPosAndHItemList.size())) return;
    CreateHelperItem(CollectCells());
    SetGridHeight();
}

// ---- The pet bag

void HelperBagPartUI::RefreshPetBag() {
    // All cells are hidden before the fill, so those beyond the new number of pets stay hidden.
    // CreatePetItem appends to petScrList, which keeps index i of both lists together. Twelve pets
    // take 3 rows: 3 * 200 + 120 = 720.
    SetAllPetData();
    SetAllPetItemDisabled();
    for (std::size_t i = 0; i < petDatalist.size(); ++i) {
        const Ref<HelperBagPetCellUI> cell = i < petScrList.size() ? petScrList[i] : CreatePetItem();
        if (!cell) break;
        cell->Object().SetActive(true);
        cell->SetData(petDatalist[i].first, petDatalist[i].second);
    }
    const float rows = static_cast<float>((petDatalist.size() + kColumns - 1) / kColumns);
    petGridRect->SetSize({petGridRect->Size().x, rows * 200 + kGridSpare});
    SetPetCount(static_cast<int>(petDatalist.size()));
}

void HelperBagPartUI::SetAllPetData() {
    petDatalist.clear();
    // The bag position is stored beside the pet because sorting would otherwise lose it.
    API().MyUser->UserPetBag.ForAllValid([&](int pos, const auto& pet) { petDatalist.emplace_back(pos, pet); });
    // Quality, then level, descending; the bag's order between equals.
    std::ranges::stable_sort(petDatalist, [](const auto& a, const auto& b) {
        if (a.second->Quality != b.second->Quality) return a.second->Quality > b.second->Quality;
        return a.second->Level > b.second->Level;
    });
}

void HelperBagPartUI::SetAllPetItemDisabled() const {
    for (const auto& cell : petScrList) {
        if (cell) cell->Object().SetActive(false);
    }
}

Ref<HelperBagPetCellUI> HelperBagPartUI::CreatePetItem() {
    const Ref<HelperBagPetCellUI> cell = Clone(*petCellPrefab, petGridRect);
    cell->SetQZBagItem(API().LoadMgr->Instantiate<QZRoleBagItem>(&cell->Object()));
    petScrList.push_back(cell);
    return cell;
}

void HelperBagPartUI::SetPetCount(int count) const {
    const int capacity = API().MyUser->UserPetBag.NormalCount;
    petCountText->SetText(std::to_string(count) + "/" + std::to_string(capacity));
    // The warning colour starts when the bag is full, not when it overflows: 49/50 is normal,
    // 50/50 is red.
    petCountText->SetColor(count < capacity ? kCountColor : kFullColor);
}

void HelperBagPartUI::Clear() {
    // Cells are hidden while petScrList still refers to them; after the clear this panel could no
    // longer reach them.
    SetAllPetItemDisabled();
    petDatalist.clear();
    petScrList.clear();
}

}  // namespace QZ::Game
