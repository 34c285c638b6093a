/*
 * Fills the bag grid for the selected tab and keeps it cheap to scroll. A tab change or refresh
 * stops the running fill and starts a new one, which collects the valid entries of a bag, sorts
 * them, wraps them as cell data and hands them to one common fill. That fill reuses the cells
 * already under the grid root and builds new ones only while there are few; later cells are added
 * by scrolling past the bottom. The record list and the count of cells in use are shared by the
 * fill and the extension, so the two must not overlap. Clicks on a cell open the tip view for its
 * kind.
 */
#include "features/roles/RoleInfoViewBagPanel.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ScrollView.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/params/CompanionParams.h"
#include "ui/params/DynSuitParams.h"
#include "ui/params/EquipTipsViewParams.h"
#include "ui/params/RewardParams.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleInfoViewBagItemUI);
REGISTER_COMPONENT(RoleInfoViewBagPanel);

namespace {

constexpr Color kCountColor = Color::FromBytes(243, 241, 215);
constexpr Color kFullColor = Color::FromBytes(255, 0, 0);

int QualityOf(const BagItem& item) { return Tables().GetTableInt(TableDef::ITEM, item.ItemID, TABItem::Quality); }

ItemInnerKind KindOf(const BagItem& item) { return ItemStaticInfo::Get(item.ItemID).InnerKind; }

// Decides which of the two item tabs an item belongs to: FillItems puts these three kinds under
// tokens and the others under items.
bool IsTokenKind(ItemInnerKind kind) {
    return kind == ItemInnerKind::援助信物 || kind == ItemInnerKind::福袋 || kind == ItemInnerKind::动态套装宝石;
}

// Negative when `a` is the larger, which puts the larger value first.
int Descending(int a, int b) { return b - a; }

template <class Cache>
void SortBy(std::vector<Cache>& records, int (*compare)(const Cache&, const Cache&)) {
    // Stable, so entries that compare equal keep the order in which the bag listed them and do not
    // change places between refreshes.
    std::ranges::stable_sort(records, [compare](const Cache& a, const Cache& b) { return compare(a, b) < 0; });
}

template <class Cache>
std::vector<std::shared_ptr<RoleInfoViewBagItemData>> ToCellData(const std::vector<Cache>& records, TypeBagKind kind) {
    std::vector<std::shared_ptr<RoleInfoViewBagItemData>> cells;
    cells.reserve(records.size());
    for (const Cache& record : records)
        cells.push_back(std::make_shared<RoleInfoViewBagItemData>(record.Pos, kind, record.Item));
    return cells;
}

}  // namespace

// ---- Sorting

EquipSortCache EquipSortCache::Of(int pos, std::shared_ptr<EquipItem> item) {
    const int part = Tables().GetTableInt(TableDef::EQUIP, item->EquipID, TABEquip::Parts);
    // Packs three keys into one number: part 2, quality 3 and grade 15 give 2315. The order by
    // part, quality and grade holds only while grade stays below 100 and quality below 10, as a
    // larger value would spill into the next key.
    const int value = part * 1000 + item->Quality * 100 + item->Grade;
    // The item is moved away here, so whatever is needed from it has to be read before.
    return {pos, std::move(item), value};
}

int EquipSortCache::SortEquipItem(const EquipSortCache& a, const EquipSortCache& b) {
    return Descending(a.SortValue, b.SortValue);
}

ItemSortCache ItemSortCache::Of(int pos, std::shared_ptr<BagItem> item) {
    const int value = Tables().GetTableInt(TableDef::ITEM, item->ItemID, TABItem::SortValue);
    return {pos, std::move(item), value};
}

int ItemSortCache::SortBagItem(const ItemSortCache& a, const ItemSortCache& b) {
    if (a.Item && b.Item) {
        const int qa = QualityOf(*a.Item);
        const int qb = QualityOf(*b.Item);
        if (qa != qb) return Descending(qa, qb);
    }
    // Equal quality falls back to the table value, where the smaller comes first, unlike the
    // quality above.
    return a.SortValue - b.SortValue;
}

int ItemSortCache::SortBagItemByCountAndKind(const ItemSortCache& a, const ItemSortCache& b) {
    if (!a.Item || !b.Item) return a.SortValue - b.SortValue;
    const ItemInnerKind ka = KindOf(*a.Item);
    const ItemInnerKind kb = KindOf(*b.Item);
    // Only the companion token kind takes precedence. Two other kinds that differ are not
    // separated here and go on to count and quality.
    if (ka != kb) {
        if (ka == ItemInnerKind::援助信物) return -1;
        if (kb == ItemInnerKind::援助信物) return 1;
    }
    if (a.Item->Count != b.Item->Count) return Descending(a.Item->Count, b.Item->Count);
    return Descending(QualityOf(*a.Item), QualityOf(*b.Item));
}

int ItemSortCache::SortBagItemByCount(const ItemSortCache& a, const ItemSortCache& b) {
    if (a.Item && b.Item) return Descending(a.Item->Count, b.Item->Count);
    return a.SortValue - b.SortValue;
}

PetSortCache PetSortCache::Of(int pos, std::shared_ptr<PetItem> item) {
    // Read before the move below, which leaves `item` empty.
    const int level = item->Level;
    return {pos, std::move(item), level};
}

int PetSortCache::SortPetItem(const PetSortCache& a, const PetSortCache& b) {
    if (a.Item && b.Item) {
        if (a.Item->Quality != b.Item->Quality) return Descending(a.Item->Quality, b.Item->Quality);
        if (a.Item->Level != b.Item->Level) return Descending(a.Item->Level, b.Item->Level);
    }
    return a.SortValue - b.SortValue;
}

// ---- A cell

void RoleInfoViewBagItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextRightBottom, ObjNew, ObjLock);
}

void RoleInfoViewBagItemUI::SetQZBagItem(const Ref<QZRoleBagItem>& item) {
    BagItem = item;
    // An empty reference is stored but wires nothing. ShowWidget uses the widget unchecked, so a
    // cell needs a real one before it is given data it can show.
    if (!BagItem) return;
    BagItem->BindClickAction = {this, &RoleInfoViewBagItemUI::OnClickBagItem};
    BagItem->IsCanClick = true;
    BagItem->SetShow(true);
    SceneObject& widget = BagItem->Object();
    widget.SetName("Item");
    widget.SetParent(&Object(), Keep::LocalPlace);
    widget.SetLocalPosition(Vec3(0));
    // Drawn first among its siblings, so the cell's own texts and marks lie over the widget.
    widget.SetAsFirstSibling();
}

void RoleInfoViewBagItemUI::ShowWidget(std::shared_ptr<QZItemData> data, bool counts) const {
    BagItem->ShowItemCount = counts;
    BagItem->OnInitItemData(std::move(data));
    BagItem->SetShow(true);
    // A cell that was cleared comes back for every kind of entry.
    Object().SetActive(true);
}

void RoleInfoViewBagItemUI::SetData(std::shared_ptr<RoleInfoViewBagItemData> data) {
    Data = std::move(data);
    // Cells are reused across tabs, so the marks of an earlier piece of equipment must go before
    // another kind is shown. Equipment sets both marks itself further down.
    if (!Data || Data->BagKind != TypeBagKind::Equip) {
        ObjNew->SetActive(false);
        ObjLock->SetActive(false);
    }
    if (!Data) return Clear();
    switch (Data->BagKind) {
        case TypeBagKind::Pet:
            // The typed read yields null when the stored record is of another type; the case then
            // breaks out and the cell is cleared like an empty one.
            if (const auto pet = Data->GetData<PetItem>()) {
                ShowWidget(std::make_shared<QZItemData>(Data->PosInBag, pet), false);
                // A level below 1 leaves the text blank.
                TextRightBottom->SetText(pet->Level >= 1 ? std::to_string(pet->Level) : "");
                TextRightBottom->Object().SetActive(true);
                return;
            }
            break;
        case TypeBagKind::Equip:
            if (const auto equip = Data->GetData<EquipItem>()) {
                ShowWidget(std::make_shared<QZItemData>(Data->PosInBag, equip), false);
                ObjNew->SetActive(equip->GetFlag == 1);
                ObjLock->SetActive(equip->LockFlag == 1);
                TextRightBottom->Object().SetActive(false);
                return;
            }
            break;
        case TypeBagKind::Item:
            // Items also have to pass their own validity test, because an entry may have become
            // invalid since the list was collected.
            if (const auto item = Data->GetData<Game::BagItem>(); item && item->IsValid()) {
                ShowWidget(std::make_shared<QZItemData>(Data->PosInBag, item), true);
                TextRightBottom->Object().SetActive(false);
                return;
            }
            break;
        default:
            break;
    }
    TextRightBottom->Object().SetActive(false);
    Clear();
}

// Hides the whole cell but keeps the object, so a later SetData can bring it back through
// ShowWidget.
void RoleInfoViewBagItemUI::Clear() const {
    TextRightBottom->SetText("");
    TextRightBottom->Object().SetActive(false);
    Object().SetActive(false);
    ObjLock->SetActive(false);
}

void RoleInfoViewBagItemUI::OnClickBagItem(QZGridItem&) {
    if (!Data) return;
    switch (Data->BagKind) {
        case TypeBagKind::Item:
            return OnClickAsComItem();
        case TypeBagKind::Equip:
            return OnClickAsEquipItem();
        case TypeBagKind::Pet:
            return OnClickAsPetItem();
        default:
            return;
    }
}

void RoleInfoViewBagItemUI::OnClickAsComItem() {
    if (!BagItem) return;
    const auto item = Data->GetData<Game::BagItem>();
    // The gem kind is settled from the item's static data before the widget is asked, so gems
    // reach their own tip whatever IsToken answers. An item that matches none of the three
    // branches opens nothing.
    if (item && item->IsValid() && KindOf(*item) == ItemInnerKind::动态套装宝石) {
        return API().ViewMgr->Open(
            ViewList::DynSuitEffectItemTipView,
            ViewParams::NotCloseOher(DynSuitEffectItemParams{.PosInBag = Data->PosInBag, .BagItem = *item}));
    }
    if (BagItem->IsToken()) {
        if (item)
            API().ViewMgr->Open(ViewList::HelperTokenTipView, ViewParams::NotCloseOher(HelperTokenTipViewParam{
                                                                  .PosInBag = Data->PosInBag, .BagItem = *item}));
        return;
    }
    if (BagItem->IsLuckyBag()) {
        API().ViewMgr->Open(ViewList::LuckyBagTipView,
                            ViewParams::NotCloseOher(LuckyBagParams{.PosInBag = Data->PosInBag, .BagItem = *item}));
    }
}

void RoleInfoViewBagItemUI::OnClickAsEquipItem() const {
    const auto piece = Data->GetData<EquipItem>();
    // The tip also takes the equipment part, which is looked up in the table; without a piece it
    // is 0.
    const int part = piece ? Tables().GetTableInt(TableDef::EQUIP, piece->EquipID, TABEquip::Parts) : 0;
    API().ViewMgr->Open(ViewList::EquipTipsView, ViewParams::NotCloseOher(EquipTipsViewParams{
                                                     .BKind = EquipBagKind::Bag,
                                                     .PosInBag = Data->PosInBag,
                                                     .Part = part,
                                                     .Equip = piece,
                                                 }));
}

void RoleInfoViewBagItemUI::OnClickAsPetItem() const {
    const auto pet = Data->GetData<PetItem>();
    API().ViewMgr->Open(ViewList::PetItemTipsView, ViewParams::NotCloseOher(PetItemTipsViewParams{
                                                       .BKind = EquipBagKind::Bag,
                                                       .PosInBag = Data ? Data->PosInBag : -1,
                                                       .PetItem = pet ? std::optional<PetItem>(*pet) : std::nullopt,
                                                   }));
}

// ---- The panel

void RoleInfoViewBagPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TmplBagCell, BagRoot, RTFBagBox, ScrllContent, ScrollBag, imgAnimator, TabBox, TextEquipCount, ObjSellBtn,
           ObjEmpty);
    HANDLERS(Uix_OnClickOneKeySellBtn);
}

float RoleInfoViewBagPanel::ContentHeight(int cells) {
    // Rounds up to whole rows: 7 cells need 2 rows, giving 2 * 165 + 300 = 630. An empty grid
    // keeps the spare 300.
    return static_cast<float>((cells + kColumns - 1) / kColumns) * kRowHeight + kSpareHeight;
}

// The outer remainder turns a full row's 6 into 0: 48 cells get 48 more, while 50 get 48 + 4 = 52
// and end at 102, which is 17 full rows.
int RoleInfoViewBagPanel::ExtensionSize(int cells) { return kFirstCells + (kColumns - cells % kColumns) % kColumns; }

void RoleInfoViewBagPanel::OnWake() {
    QZUIPanel::OnWake();
    TmplBagCell->Object().SetActive(false);
    // Tab selection reaches the grid only through this callback, so SetDefaultShow depends on it
    // being set.
    TabBox->OnTabChg = {this, &RoleInfoViewBagPanel::OnTabBtnChange};
    ScrollBag->OnScroll.Add(this, &RoleInfoViewBagPanel::OnChgVal);
}

void RoleInfoViewBagPanel::SetDefaultShow() const { TabBox->OnSelectByKey("tab_equip", true); }

void RoleInfoViewBagPanel::OnTabBtnChange(const std::string& tabKey) {
    // Both are reset before the tab is examined: the equipment and pet fills write the counter
    // again, the item fill does not, and only the equipment tab brings the sell button back.
    TextEquipCount->SetText("");
    ObjSellBtn->SetActive(false);
    if (tabKey == "tab_equip") {
        ShowBagKind = TypeBagKind::Equip;
        RefreshBagShow(false);
        ObjSellBtn->SetActive(true);
    } else if (tabKey == "tab_item") {
        ShowBagKind = TypeBagKind::Item;
        RefreshBagShow(false);
    } else if (tabKey == "tab_ride") {
        ShowBagKind = TypeBagKind::Ride;
        RefreshBagShow(false);
    } else if (tabKey == "tab_pet") {
        ShowBagKind = TypeBagKind::Pet;
        RefreshBagShow(false);
    } else if (tabKey == "tab_token") {
        ShowBagKind = TypeBagKind::Item;
        RefreshBagShow(true);
    }
}

void RoleInfoViewBagPanel::SetBagKind(TypeBagKind kind, bool isprop) {
    const int number = static_cast<int>(kind);
    // Numbers outside 1 to 5 are ignored, and the kind shown before stays.
    if (number < 1 || number > 5) return;
    ShowBagKind = kind;
    RefreshBagShow(isprop);
}

void RoleInfoViewBagPanel::RefreshBagShow(bool isprop) {
    // An inactive panel ignores the request altogether, so a refresh has to come after activation.
    // RoleInfoView selects the first tab from OnViewActive for this reason.
    if (!Object().IsActiveInTree()) return;
    mFill.Stop();
    // CreateItemUIList starts at this count, so a new list must begin again from 0.
    mCurCount = 0;
    switch (ShowBagKind) {
        case TypeBagKind::Item:
            mFill = API().StartRoutine(FillItems(isprop));
            return;
        case TypeBagKind::Equip:
            mFill = API().StartRoutine(FillEquip());
            return;
        case TypeBagKind::Ride:
            // Mounts have no bag of their own here: the grid stays as it is.
            return;
        case TypeBagKind::Pet:
            mFill = API().StartRoutine(FillPets());
            return;
        default:
            return;
    }
}

std::vector<Ref<RoleInfoViewBagItemUI>> RoleInfoViewBagPanel::CollectCells() const {
    std::vector<Ref<RoleInfoViewBagItemUI>> cells;
    for (const Ref<SceneObject>& child : BagRoot->Children()) {
        // Children without the cell component are passed over, so indices in the result count
        // cells, not children.
        if (const auto cell = child->Get<RoleInfoViewBagItemUI>()) cells.push_back(cell);
    }
    return cells;
}

void RoleInfoViewBagPanel::SetCapacity(int count, int capacity) const {
    TextEquipCount->SetText(std::to_string(count) + "/" + std::to_string(capacity));
    // A bag exactly at its capacity already counts as full and turns red.
    TextEquipCount->SetColor(count < capacity ? kCountColor : kFullColor);
}

Routine RoleInfoViewBagPanel::FillEquip() {
    const UserEquipBag& bag = API().MyUser->EquipBag;
    std::vector<EquipSortCache> records;
    bag.ForAllValid([&](int pos, const auto& item) { records.push_back(EquipSortCache::Of(pos, item)); });
    SortBy(records, &EquipSortCache::SortEquipItem);
    const int count = static_cast<int>(records.size());
    SetCapacity(count, bag.MaxCapacity());
    imgAnimator->SetActive(count >= bag.MaxCapacity());
    co_await Fill(ToCellData(records, TypeBagKind::Equip));
}

Routine RoleInfoViewBagPanel::FillItems(bool tokens) {
    std::vector<ItemSortCache> records;
    API().MyUser->ItemBag.ForAllValid([&](int pos, const auto& item) {
        // Both tabs read the same bag; an item is kept when its token status matches the tab.
        if (IsTokenKind(KindOf(*item)) == tokens) records.push_back(ItemSortCache::Of(pos, item));
    });
    // Tokens are ordered by kind and count, ordinary items by quality and table value.
    SortBy(records, tokens ? &ItemSortCache::SortBagItemByCountAndKind : &ItemSortCache::SortBagItem);
    co_await Fill(ToCellData(records, TypeBagKind::Item));
}

Routine RoleInfoViewBagPanel::FillPets() {
    const UserPetBag& bag = API().MyUser->UserPetBag;
    std::vector<PetSortCache> records;
    bag.ForAllValid([&](int pos, const auto& item) { records.push_back(PetSortCache::Of(pos, item)); });
    SortBy(records, &PetSortCache::SortPetItem);
    SetCapacity(static_cast<int>(records.size()), bag.NormalCount);
    co_await Fill(ToCellData(records, TypeBagKind::Pet));
}

Routine RoleInfoViewBagPanel::Fill(std::vector<std::shared_ptr<RoleInfoViewBagItemData>> records) {
    const Ref<RoleInfoViewBagPanel> self = this;
    const std::vector<Ref<RoleInfoViewBagItemUI>> cells = CollectCells();
    // Records are kept beyond this routine, because a later extension reads on from where the
    // first cells ended.
    mCurBagItemDataList = std::move(records);
    const int total = static_cast<int>(mCurBagItemDataList.size());
    const int existing = static_cast<int>(cells.size());
    // Building happens here only while fewer than 48 cells exist and records outnumber them. With
    // 10 cells and 200 records, 10 are reused and 40 built; with 60 cells and 200 records, the 60
    // are refilled and the rest wait for scrolling.
    if (existing < kFirstCells && existing < total) {
        co_await CreateItemUIList(cells, false);
    } else {
        mCurCount = existing;
        for (int i = 0; i < existing; ++i) {
            if (i >= total) {
                // Fewer records than cells: the count ends at the records, so 5 records in 10
                // cells give 5, not 10.
                mCurCount = i;
                break;
            }
            cells[i]->SetData(mCurBagItemDataList[i]);
            // Gives up the frame after every 36 refills; building does so after every 6 cells.
            if ((i + 1) % kRefillsPerFrame == 0) co_await EndOfFrame{};
        }
    }
    if (!self) co_return;
    // Surplus cells are cleared and hidden, not destroyed, so that a fuller tab can use them
    // again.
    for (int i = total; i < existing; ++i) cells[i]->SetData(nullptr);
    ObjEmpty->SetActive(total == 0);
    SetContentHeight();
}

// The cells are taken by value because the routine runs across frames, and a reference to the
// caller's temporary list would not outlive it.
Routine RoleInfoViewBagPanel::CreateItemUIList(std::vector<Ref<RoleInfoViewBagItemUI>> cells, bool setHeight) {
    const Ref<RoleInfoViewBagPanel> self = this;
    const int need = ExtensionSize(static_cast<int>(cells.size()));
    // Never runs past the records: with 96 cells in use and 110 records, 48 more are wanted but
    // only 14 are made.
    const int end = std::min(mCurCount + need, static_cast<int>(mCurBagItemDataList.size()));
    int i = mCurCount;
    for (int filled = 1; i < end; ++i, ++filled) {
        Ref<RoleInfoViewBagItemUI> cell;
        // Cells may already exist beyond the count, hidden by a shorter tab or left by a stopped
        // build. They are taken up before new ones are cloned.
        if (i < static_cast<int>(cells.size())) {
            cell = cells[i];
        } else {
            cell = Clone(*TmplBagCell, BagRoot);
            // The widget must be attached before SetData, which writes into it.
            cell->SetQZBagItem(API().LoadMgr->Instantiate<QZRoleBagItem>(&cell->Object()));
        }
        cell->SetData(mCurBagItemDataList[i]);
        if (filled % kBuildsPerFrame == 0) {
            co_await EndOfFrame{};
            // The panel can disappear during the wait, so its members may be touched again only
            // after this test.
            if (!self) co_return;
        }
    }
    mCurCount = i;
    // Fill passes false and sets the height itself once surplus cells are cleared; an extension
    // has to do it here, or the new rows would lie outside the scroll range.
    if (setHeight) SetContentHeight();
}

void RoleInfoViewBagPanel::SetContentHeight() const {
    ScrllContent->SetSize({kContentWidth, ContentHeight(mCurCount)});
}

void RoleInfoViewBagPanel::OnChgVal(Vec2 v) {
    const Vec2 at = ScrllContent->AnchoredPosition();
    // Drops the fraction of the vertical offset so the content rests on whole units; the
    // horizontal offset is kept.
    ScrllContent->SetAnchoredPosition({at.x, std::trunc(at.y)});
    ScrollCreateHelperItem(v);
}

void RoleInfoViewBagPanel::ScrollCreateHelperItem(Vec2 v) {
    // Only a position below 0, past the bottom end, asks for more cells.
    if (v.y >= 0) return;
    const double now = platform::Time::Now();
    if (now - mLastTime < kExtendSeconds) return;
    // Noted before the checks below, so a pull that they turn down also uses up the interval.
    // After one at 10.0 seconds, the next counts from 11.5.
    mLastTime = now;
    // A running fill writes the same cells and the same count, so an extension waits for a later
    // pull. With all records in cells there is nothing to add.
    if (IsFilling() || mCurCount >= static_cast<int>(mCurBagItemDataList.size())) return;
    mExtend.Stop();
    mExtend = API().StartRoutine(CreateItemUIList(CollectCells(), true));
}

void RoleInfoViewBagPanel::Uix_OnClickOneKeySellBtn() {
    API().ViewMgr->Open(ViewList::EquipSellTipView, ViewParams::NotCloseOher());
}

void RoleInfoViewBagPanel::OnClear() {
    mFill.Stop();
    // The empty handle replaces the stopped one, so the panel holds on to no finished fill.
    mFill = {};
}

}  // namespace QZ::Game
