/*
 * Builds a collection screen: table rows become entries, gathered into groups and shown in
 * foldable tabs, next to a strip of awards for collection points. The panel keeps the groups
 * between openings and on each one only marks ownership anew from the user's treasure record,
 * before the tabs take their copies. A tab holds its groups as data and makes their cells when it
 * is first unfolded. Heights travel upwards, from group to tab to scroll content, so an inner part
 * must be laid out before the one around it. The strip compares the record's points with each
 * award's threshold, and a claim runs as a routine that may outlive its cell.
 */
#include "features/companions/TreasureMapView.h"

#include <algorithm>
#include <functional>
#include <map>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/records/RewardRecords.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/CellText.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

REGISTER_COMPONENT(TreasurePartCellItem);
REGISTER_COMPONENT(TreasurePartCell);
REGISTER_COMPONENT(TreasureListCell);
REGISTER_COMPONENT(TreasureMapMainPanel);
REGISTER_COMPONENT(TreasureMapAwardCell);
REGISTER_COMPONENT(TreasureMapAwardBox);
REGISTER_COMPONENT(TreasureMapView);

namespace {

// The parameter is a flat list of texts read in pairs: the points needed, then the key of the item
// group awarded.
constexpr char kAwards[] = "宝鉴_收集奖励";
// The content's height beyond its head cells.
constexpr float kContentExtra = 260;

// Cells under `root` by position, hidden ones included, made from `prefab` where there are too few.
template <class T>
Ref<T> CellAtPosition(const Ref<SceneObject>& root, const Ref<SceneObject>& prefab, int index) {
    int seen = 0;
    for (const Ref<SceneObject>& child : root->Children()) {
        if (child == prefab) continue;
        if (const auto cell = child->Get<T>()) {
            if (seen++ == index) return cell;
        }
    }
    // Callers ask for positions 0, 1, 2 and so on, so at most one cell is missing at a time.
    // Skipping ahead would return a cell that stands at an earlier position than the one asked
    // for.
    const Ref<SceneObject> made = prefab->Clone(root);
    made->SetName(prefab->Name() + "Cell");
    return made->Get<T>();
}

// Hides the surplus cells of an earlier, longer filling instead of destroying them, so that
// CellAtPosition can hand them out again. With five cells and a `from` of 3, the cells at 3 and 4
// go dark.
template <class T>
void HideFrom(const Ref<SceneObject>& root, const Ref<SceneObject>& prefab, int from) {
    int seen = 0;
    for (const Ref<SceneObject>& child : root->Children()) {
        if (child == prefab || !child->Get<T>()) continue;
        if (seen++ >= from) child->SetActive(false);
    }
}

bool IsAccessory(int part) { return part == 18 || part == 19; }

}  // namespace

// Without a record nothing counts as owned. The search is linear in the number of owned keys and
// runs once for each entry.
bool JudgeIsHaveItem(const std::optional<UserTreasureData>& record, int ikey) {
    return record && std::ranges::find(record->HaveTreasureIDs, ikey) != record->HaveTreasureIDs.end();
}

// ---- An entry

void TreasurePartCellItem::Declare(Fields& fields) { FIELDS(TextName, ObjMask, AwardRoot); }

// A null item leaves the cell as it was. The award item is made on the first filling and reused
// afterwards; if it can't be made, the mask and the name are still right.
void TreasurePartCellItem::SetItemData(const TreasureItem* item) {
    if (!item) return;
    ObjMask->SetActive(!item->IsHave);
    if (!mAwardItem) mAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(AwardRoot);
    TextName->SetText(item->ShowName);
    if (!mAwardItem) return;
    // The result below carries a fixed count of 1, which says nothing about how many the user has,
    // so the count is switched off.
    mAwardItem->ShowItemCount = false;
    mAwardItem->SetDataDropResult({static_cast<DropKind>(item->ItemKind), item->IKey, 1});
    mAwardItem->Object().SetActive(true);
}

// ---- A group

void TreasurePartCell::Declare(Fields& fields) { FIELDS(TextName, RTFCellRoot, PartCell, UILeftLine, UIRightLine); }

// The division rounds up, so a partly filled row takes a full row's height. One entry up to
// kPerRow gives kRowHeight + 70, one more gives 2 * kRowHeight + 70, and an empty group keeps 70
// for its title.
float TreasurePartCell::HeightFor(int entries) {
    if (entries == 0) return 70;
    const int rows = (entries + kPerRow - 1) / kPerRow;
    return static_cast<float>(rows) * kRowHeight - 10 + 80;
}

void TreasurePartCell::SetPartCellData(const std::string& name, const std::vector<TreasureItem>& Itemlist) {
    if (!name.empty()) {
        // The title is made as wide as its text because the lines at its sides are placed by it;
        // they must follow after the width is set. An empty name or a measured width of 0 keeps
        // the old width.
        const float width = QZText::GetFontLen(&TextName->GetFont(), TextName->FontSize(), name);
        if (width > 0) TextName->Object().SetWidth(width);
        for (const auto& line : {UILeftLine, UIRightLine}) {
            if (line) line->SetPosFollow();
        }
    }
    TextName->SetText(name);
    TextName->Object().SetActive(true);
    mCellList.clear();
    mCount = static_cast<int>(Itemlist.size());
    for (int i = 0; i < mCount; ++i) {
        const auto cell = CellAtPosition<TreasurePartCellItem>(RTFCellRoot, PartCell, i);
        cell->Object().SetActive(true);
        cell->SetItemData(&Itemlist[i]);
        mCellList.push_back(cell);
    }
    HideFrom<TreasurePartCellItem>(RTFCellRoot, PartCell, mCount);
    OnLayout();
}

// Depends on mCount alone, so SetPartCellData has to store the count before it calls this.
void TreasurePartCell::OnLayout() const { Object().SetHeight(HeightFor(mCount)); }

// ---- A tab

void TreasureListCell::Declare(Fields& fields) {
    FIELDS(TextTitle, RTFArrow, OTTitle, RTFPartRoot, TemplatePartCell, ImgListCell);
    HANDLERS(Uix_OnClickHead);
}

// Only stores the translated name. The title is written by SetTitleShow, so this has to come
// before the first OnRefreshShow.
void TreasureListCell::InitListCell(const std::string& showname) { mShowName = Lan::Translated(showname); }

// Complete means that both counts are equal, which also holds for a tab without entries, 0/0.
void TreasureListCell::SetTitleShow(int havenum, int allnum) const {
    TextTitle->SetText(fmt::format("{}({}/{})", mShowName, havenum, allnum));
    const bool complete = havenum == allnum;
    ImgListCell->SetSprite(
        API().IconMgr->GetComAtlasImg(complete ? "HelperMapui:TabBarRed" : "HelperMapui:TabBarYellow"));
    TextTitle->SetColor(complete ? Color{246 / 255.f, 235 / 255.f, 56 / 255.f, 1}
                                 : Color{239 / 255.f, 235 / 255.f, 182 / 255.f, 1});
    // Both fields may refer to the same component; without the second test this colour would
    // overwrite the one just set on the title.
    if (OTTitle && OTTitle != TextTitle) OTTitle->SetColor(complete ? Color{0, 0, 0, 1} : Color{47 / 255.f, 0, 0, 1});
}

// Takes the groups and counts over and updates the title. With `isfirst` it stops there, which
// spares a folded tab the making of its cells; they follow when OnRefreshContentShow calls again
// with false.
void TreasureListCell::OnRefreshShow(std::vector<TreasurePartGroup> partgrouplist, int havecount, int allcount,
                                     bool isfirst) {
    SetTitleShow(havecount, allcount);
    mPartgrouplist = std::move(partgrouplist);
    mHaveCount = havecount;
    mAllCount = allcount;
    if (isfirst) return;
    // mPartList holds just the cells in use, since OnLayout adds up all of its heights; hidden
    // leftovers in it would stretch the tab.
    mPartList.clear();
    const int count = static_cast<int>(mPartgrouplist.size());
    for (int k = 0; k < count; ++k) {
        const auto cell = CellAtPosition<TreasurePartCell>(RTFPartRoot, TemplatePartCell, k);
        cell->Object().SetActive(true);
        cell->SetPartCellData(Lan::Translated(mPartgrouplist[k].GroupName), mPartgrouplist[k].TreasureList);
        mPartList.push_back(cell);
    }
    HideFrom<TreasurePartCell>(RTFPartRoot, TemplatePartCell, count);
    OnLayout();
}

// A toggle, not an "open": called on an unfolded tab it folds it. FillTab uses it as well, to
// unfold the first tab.
void TreasureListCell::Uix_OnClickHead() {
    IsShowContent = !IsShowContent;
    OnRefreshContentShow();
    if (ActionOnLayout) ActionOnLayout();
}

void TreasureListCell::OnRefreshContentShow() {
    // Must precede OnRefreshShow, whose OnLayout counts the groups' heights only while this root
    // is active.
    RTFPartRoot->SetActive(IsShowContent);
    RTFArrow->SetLocalRotation({0, 0, IsShowContent ? 0.0f : 90.0f});
    // OnRefreshShow takes the list by value, so a copy is made before the field is assigned; a
    // reference parameter would have the list moved onto itself.
    OnRefreshShow(mPartgrouplist, mHaveCount, mAllCount, false);
}

// Folds without touching the group cells and without calling ActionOnLayout; the caller has to add
// up the heights itself, as ResetContentSize does.
void TreasureListCell::ResetContentShow() {
    RTFPartRoot->SetActive(false);
    RTFArrow->SetLocalRotation({0, 0, 90});
    Object().SetHeight(kHeadHeight);
    IsShowContent = false;
}

// Reads the heights that the group cells gave themselves in SetPartCellData, so it must run after
// they are filled. A folded tab is as high as its head.
void TreasureListCell::OnLayout() {
    float height = 0;
    if (RTFPartRoot->IsActive()) {
        for (const Ref<TreasurePartCell>& cell : mPartList) height += cell->Object().Size().y;
    }
    Object().SetHeight(kHeadHeight + height);
}

// ---- The panel

void TreasureMapMainPanel::Declare(Fields& fields) { FIELDS(TabBarTemplate, TarBoxRoot); }

// The tab also joins mShowList, over which the content's height is added up; a tab left out of it
// would not be counted.
Ref<TreasureListCell> TreasureMapMainPanel::GetObj() {
    const Ref<TreasureListCell> cell = TakeRow(mHideList, RowOrder::Oldest, [this] {
        const Ref<SceneObject> made = TabBarTemplate->Clone(TarBoxRoot);
        made->SetName("Tab");
        return made->Get<TreasureListCell>();
    });
    mShowList.push_back(cell);
    return cell;
}

void TreasureMapMainPanel::ClearObj() { PutRowsBack(mShowList, mHideList); }

namespace {

// Changes the panel's own groups in place. Tabs hold copies, so the new marks reach the screen
// with the next FillTab.
void RefreshOwned(std::vector<TreasurePartGroup>& list, const std::function<bool(const TreasureItem&)>& owned) {
    for (TreasurePartGroup& group : list) {
        for (TreasureItem& item : group.TreasureList) item.IsHave = owned(item);
    }
}

}  // namespace

// Has to stay static because lambdas without a capture call it. The Game:: is needed: within the
// class the plain name finds this one-argument member, and the call with two arguments would not
// compile.
bool TreasureMapMainPanel::JudgeIsHaveItem(int itemid) {
    return Game::JudgeIsHaveItem(API().MyUser->UserTreasure, itemid);
}

// The key alone decides; the part and the suit passed by the callers have no influence.
bool TreasureMapMainPanel::CalculateEquipGroupCount(int ikey, int, const std::string&) { return JudgeIsHaveItem(ikey); }

void TreasureMapMainPanel::RefrashEquipBagShow() {
    // The accessories are pieces of equipment as well.
    for (auto* list : {&mAllGroupEquips, &mAllGroupACCs}) {
        for (TreasurePartGroup& group : *list) {
            for (TreasureItem& item : group.TreasureList)
                item.IsHave = CalculateEquipGroupCount(item.IKey, group.Part, group.SuitSkey);
        }
    }
}

void TreasureMapMainPanel::RefrashSuitBagShow() {
    for (TreasurePartGroup& group : mAllGroupSuits) {
        for (TreasureItem& item : group.TreasureList)
            item.IsHave = CalculateEquipGroupCount(item.IKey, group.Part, group.SuitSkey);
    }
}

void TreasureMapMainPanel::RefrashItemBagShow() {
    RefreshOwned(mAllGroupRunes, [](const TreasureItem& item) { return JudgeIsHaveItem(item.IKey); });
}

void TreasureMapMainPanel::RefrashPetBagShow() {
    RefreshOwned(mAllGroupPets, [](const TreasureItem& item) { return JudgeIsHaveItem(item.IKey); });
}

// Works on the lists kept from earlier openings. On the first one they are empty and nothing
// happens here, since GroupsOf marks ownership while it builds.
void TreasureMapMainPanel::RefrashData() {
    RefrashEquipBagShow();
    RefrashSuitBagShow();
    RefrashItemBagShow();
    RefrashPetBagShow();
}

namespace {

// One pass over a table: its groups in the order in which they first appear, each sorted within.
template <class Make>
std::vector<TreasurePartGroup> GroupsOf(std::string_view table, TabColumn groupColumn, const Make& make) {
    std::vector<TreasurePartGroup> groups;
    // Maps a group's id to its index in `groups`. An index stays valid when push_back moves the
    // vector's elements, where a pointer or reference would not.
    std::map<std::string, std::size_t> byId;
    const auto& record = API().MyUser->UserTreasure;
    Tables().ForAllTable(
        table,
        [&](int key, const TabRow& row) {
            // A row without a group text, or whose text yields no group id, does not belong to the
            // collection and is passed over.
            const std::string text = CellToString(CellAt(row, groupColumn));
            if (text.empty()) return;
            const auto kind = GSDBTreasureGroupKind::SpecificAnalyzeStr(CellText(text));
            if (kind.GroupSys.empty()) return;
            // For a new id the stored index is the current size, which is exactly where the
            // push_back below puts the group. A known id keeps its index, and the group keeps the
            // name, sort value and key of its first row.
            auto [at, fresh] = byId.try_emplace(kind.GroupSys, groups.size());
            if (fresh)
                groups.push_back({.GroupName = kind.Group, .SortValue = kind.GroupSort, .GroupKey = kind.GroupKey});
            // `make` supplies what differs between tables. The fields set after it are common to
            // all of them and overwrite whatever it put there; the name it returns is still
            // untranslated.
            TreasureItem item = make(key, row, groups[at->second], fresh);
            item.ShowName = Lan::Translated(item.ShowName);
            item.IKey = key;
            item.SKey = CellToString(CellAt(row, 1));
            item.SortValue = kind.Sort;
            item.IsHave = JudgeIsHaveItem(record, key);
            groups[at->second].TreasureList.push_back(std::move(item));
        },
        true);
    // The sort is stable, so entries that compare equal stay in the order in which the pass met
    // them.
    for (TreasurePartGroup& group : groups) std::ranges::stable_sort(group.TreasureList, &TreasureItem::Sort);
    return groups;
}

}  // namespace

// One pass serves three lists: equipment, suits and accessories. SetEquipGroup tells them apart by
// whole groups, not by single entries.
void TreasureMapMainPanel::ForEachEquip() {
    ++mTablePasses;
    auto groups = GroupsOf(TableDef::EQUIP, TABEquip::Groupkind,
                           [](int, const TabRow& row, TreasurePartGroup& group, bool fresh) {
                               // Suit and part are taken from the group's first row only; later
                               // rows do not change where the group goes.
                               if (fresh) {
                                   group.SuitSkey = CellToString(CellAt(row, TABEquip::Suit));
                                   group.Part = CellToInt(CellAt(row, TABEquip::Parts));
                               }
                               std::string name = CellToString(CellAt(row, TABEquip::Title));
                               if (name.empty()) name = CellToString(CellAt(row, TABEquip::ShowName));
                               return TreasureItem{.ShowName = name,
                                                   .Icon = CellToString(CellAt(row, TABEquip::Icon)),
                                                   .Quality = CellToInt(CellAt(row, TABEquip::Quality)),
                                                   .ItemKind = static_cast<int>(DropKind::Equip)};
                           });
    SetEquipGroup(std::move(groups));
}

// Replaces all three lists, since the pass delivers the groups of each. Tabs filled earlier are
// not disturbed, because they work on copies.
void TreasureMapMainPanel::SetEquipGroup(std::vector<TreasurePartGroup> groups) {
    mAllGroupEquips.clear();
    mAllGroupSuits.clear();
    mAllGroupACCs.clear();
    for (TreasurePartGroup& group : groups) {
        // The part is tested before the suit: a group with part 18 goes to the accessories even if
        // its suit exists. A suit key that the suit table lacks sends the group to plain
        // equipment.
        if (IsAccessory(group.Part)) {
            mAllGroupACCs.push_back(std::move(group));
        } else if (!group.SuitSkey.empty() && Tables().HasTab(TableDef::SUIT, group.SuitSkey)) {
            mAllGroupSuits.push_back(std::move(group));
        } else {
            mAllGroupEquips.push_back(std::move(group));
        }
    }
    for (auto* list : {&mAllGroupEquips, &mAllGroupSuits, &mAllGroupACCs})
        std::ranges::stable_sort(*list, &TreasurePartGroup::Sort);
}

// The lambda ignores the group and the flag, so suit and part keep their defaults; nothing sorts
// the pets any further by them.
void TreasureMapMainPanel::ForEachPet() {
    ++mTablePasses;
    mAllGroupPets = GroupsOf(TableDef::FIGHTPET, TABFightPet::Groupkind, [](int, const TabRow& row, auto&, bool) {
        return TreasureItem{.ShowName = CellToString(CellAt(row, TABFightPet::ShowName)),
                            .Icon = CellToString(CellAt(row, TABFightPet::Icon)),
                            .Quality = CellToInt(CellAt(row, TABFightPet::Quality)),
                            .ItemKind = static_cast<int>(DropKind::Pet)};
    });
    std::ranges::stable_sort(mAllGroupPets, &TreasurePartGroup::Sort);
}

// There is no test of the item's kind: each item row with a usable group text lands in
// mAllGroupRunes.
void TreasureMapMainPanel::ForEachItem() {
    ++mTablePasses;
    mAllGroupRunes = GroupsOf(TableDef::ITEM, TABItem::Groupkind, [](int, const TabRow& row, auto&, bool) {
        return TreasureItem{.ShowName = CellToString(CellAt(row, TABItem::ShowName)),
                            .Icon = CellToString(CellAt(row, TABItem::Icon)),
                            .Quality = CellToInt(CellAt(row, TABItem::Quality)),
                            .ItemKind = static_cast<int>(DropKind::Item)};
    });
    std::ranges::stable_sort(mAllGroupRunes, &TreasurePartGroup::Sort);
}

// Builds the list on first need, picks the groups whose key equals the tab's and counts them. Two
// matching groups with 4 and 6 entries, of which 1 and 5 are owned, give the title 6/10.
void TreasureMapMainPanel::FillTab(const Ref<TreasureListCell>& cell, std::vector<TreasurePartGroup>& list,
                                   void (TreasureMapMainPanel::*build)(), const std::string& groupkey, bool isunfold) {
    // The table is read only while the list is empty. A list that the pass leaves empty is
    // therefore tried again on the next filling.
    if (list.empty()) (this->*build)();
    std::vector<TreasurePartGroup> selected;
    int all = 0;
    int have = 0;
    for (const TreasurePartGroup& group : list) {
        if (group.GroupKey != groupkey) continue;
        all += static_cast<int>(group.TreasureList.size());
        have += static_cast<int>(std::ranges::count_if(group.TreasureList, &TreasureItem::IsHave));
        // Copied, not moved: the panel's list must survive for other tabs with another key and for
        // the next opening.
        selected.push_back(group);
    }
    cell->OnRefreshShow(std::move(selected), have, all, true);
    // This toggles, so the tab must be folded at this point. The data has to be stored first, as
    // unfolding draws from it.
    if (isunfold) cell->Uix_OnClickHead();
}

void TreasureMapMainPanel::SetEquipPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey,
                                        bool isunfold) {
    FillTab(listCell, mAllGroupEquips, &TreasureMapMainPanel::ForEachEquip, groupkey, isunfold);
}

// If there are no suits yet, the shared equipment pass also rebuilds the equipment and accessory
// lists.
void TreasureMapMainPanel::SetSuitEquipPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey,
                                            bool isunfold) {
    FillTab(listCell, mAllGroupSuits, &TreasureMapMainPanel::ForEachEquip, groupkey, isunfold);
}

void TreasureMapMainPanel::SetFightPetPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey,
                                           bool isunfold) {
    FillTab(listCell, mAllGroupPets, &TreasureMapMainPanel::ForEachPet, groupkey, isunfold);
}

void TreasureMapMainPanel::SetRunePart(const Ref<TreasureListCell>& listCell, const std::string& groupkey,
                                       bool isunfold) {
    FillTab(listCell, mAllGroupRunes, &TreasureMapMainPanel::ForEachItem, groupkey, isunfold);
}

void TreasureMapMainPanel::SetACCsPart(const Ref<TreasureListCell>& listCell, const std::string& groupkey,
                                       bool isunfold) {
    FillTab(listCell, mAllGroupACCs, &TreasureMapMainPanel::ForEachEquip, groupkey, isunfold);
}

void TreasureMapMainPanel::InitMainPanel() {
    // A missing parameter counts as an empty list: no tabs are shown and the content keeps only
    // its extra height.
    const auto tabs =
        Tables().GetParameter<SqlTabParamTreasureTab::Value>("宝鉴_界面标签").value_or(SqlTabParamTreasureTab::Value{});
    ClearObj();
    // Has to run before the tabs are filled, because FillTab copies the ownership marks and counts
    // them.
    RefrashData();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const TreasureTabVO& tab = tabs[i];
        const Ref<TreasureListCell> cell = GetObj();
        // The handler outlives this call, so it holds a Ref and tests it before use instead of
        // trusting a bare `this`. It lets a click on a tab's head resize the whole content.
        cell->ActionOnLayout = [self = Ref<TreasureMapMainPanel>(this)] {
            if (self) self->OnLayout();
        };
        cell->InitListCell(tab.ShowName);
        // Just the first tab starts unfolded; the others make their group cells when their heads
        // are clicked.
        const bool unfold = i == 0;
        switch (tab.TreasureKind) {
            case TreasureKindFlag::装备:
                SetEquipPart(cell, tab.GroupKey, unfold);
                break;
            case TreasureKindFlag::套装:
                SetSuitEquipPart(cell, tab.GroupKey, unfold);
                break;
            case TreasureKindFlag::战宠:
                SetFightPetPart(cell, tab.GroupKey, unfold);
                break;
            case TreasureKindFlag::神纹:
                SetRunePart(cell, tab.GroupKey, unfold);
                break;
            case TreasureKindFlag::配饰:
                SetACCsPart(cell, tab.GroupKey, unfold);
                break;
        }
    }
    OnLayout();
}

// Uses the heights the tabs have set already. Three folded tabs, for example, give 260 + 3 *
// kHeadHeight.
void TreasureMapMainPanel::OnLayout() const {
    float height = kContentExtra;
    for (const Ref<TreasureListCell>& cell : mShowList) height += cell->Object().Size().y;
    TarBoxRoot->SetHeight(height);
}

// Folds what is open, then reads each tab's height, in that order, so that the sum is that of
// folded tabs. Finally it scrolls to the top and leaves x alone.
void TreasureMapMainPanel::ResetContentSize() const {
    float height = kContentExtra;
    for (const Ref<TreasureListCell>& cell : mShowList) {
        if (cell->IsShowContent) cell->ResetContentShow();
        height += cell->Object().Size().y;
    }
    TarBoxRoot->SetHeight(height);
    TarBoxRoot->SetAnchoredPosition({TarBoxRoot->AnchoredPosition().x, 0});
}

// ---- An award of the strip

void TreasureMapAwardCell::Declare(Fields& fields) {
    FIELDS(AwardRoot, TextCollection, ObjGetFlag, ObjMask, ObjAnimMask, ObjGetAwardBtn);
    HANDLERS(Uix_OnClickGetAward);
}

void TreasureMapAwardCell::SetAwardCellData(const std::string& getlvpoints, const std::string& itemgroupsys) {
    // Cleared before the early return, since InitAwardBox reads the flag even from a cell that has
    // just hidden itself.
    IsCanGetAward = false;
    const auto& record = API().MyUser->UserTreasure;
    if (getlvpoints.empty() || itemgroupsys.empty() || !Tables().HasTab(TableDef::ITEMGROUP, itemgroupsys) || !record) {
        Object().SetActive(false);
        return;
    }
    ObjAnimMask->SetActive(false);
    const auto needed = platform::ParseInt(getlvpoints);
    if (needed) mGetLvPoints = *needed;
    mItemGroupIkey = QZBase::StringEx::ToInt(itemgroupsys);
    // Below the threshold both numbers are shown, above it just the threshold: with 50 needed, 30
    // points read "30/50" in red and 60 points read "50" in green.
    TextCollection->SetText(record->CurPoints < mGetLvPoints
                                ? fmt::format("<color=#D40000>{}/{}</color>", record->CurPoints, getlvpoints)
                                : fmt::format("<color=#45F01A>{}</color>", mGetLvPoints));
    // Claims are recorded by item group key, although TryGetAward asks for them by points. A
    // claimed award stays claimed whatever the points are now.
    const bool claimed = std::ranges::find(record->AwardKeyGetList, mItemGroupIkey) != record->AwardKeyGetList.end();
    ObjGetFlag->SetActive(claimed);
    if (claimed) {
        ObjMask->SetActive(true);
        ObjGetAwardBtn->SetActive(false);
    } else {
        // A points text that is no number is never claimable.
        const bool reached = needed && record->CurPoints >= mGetLvPoints;
        // Mask and button exclude each other in each state: the button shows only for an award
        // that is reached and not yet claimed.
        ObjMask->SetActive(!reached);
        ObjGetAwardBtn->SetActive(reached);
        IsCanGetAward = reached;
    }
    if (!mAwardItem) mAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(AwardRoot);
    const auto& entries = ItemGroupStaticInfo::Get(mItemGroupIkey).ItemList;
    if (!mAwardItem) return;
    // An item group without entries shows no award.
    if (!entries.empty())
        mAwardItem->SetDataDropResult(
            {static_cast<DropKind>(entries.front().Kind), entries.front().ID, entries.front().Count});
    mAwardItem->Object().SetActive(!entries.empty());
}

// The points are compared again at the click, against the record as it is then. Without a record,
// or with too few points, nothing is sent.
void TreasureMapAwardCell::Uix_OnClickGetAward() {
    const auto& record = API().MyUser->UserTreasure;
    if (!record || record->CurPoints < mGetLvPoints) return;
    API().StartRoutine(TryGetAward());
}

// The cell may be gone when the reply arrives, so its fields are touched only after `self` is
// tested. The callback writes to a local of this routine, which stays alive across the wait.
Routine TreasureMapAwardCell::TryGetAward() {
    const Ref<TreasureMapAwardCell> self = this;
    std::optional<AwardResultData> award;
    co_await API().MyUser->OnGetTreasureCollectAward(
        mGetLvPoints, [&award](const std::optional<AwardResultData>& got) { award = got; });
    // No award means that the claim brought nothing; the cell stays as it was and can be clicked
    // again.
    if (!award) co_return;
    // The claim has gone through; what follows on the strip only when it is still there.
    if (self) {
        ObjGetFlag->SetActive(true);
        ObjGetAwardBtn->SetActive(false);
        ObjMask->SetActive(true);
        ObjAnimMask->SetActive(true);
        IsCanGetAward = false;
    }
    // Comes before the lists are gathered, so that what it turns into items is collected with the
    // others.
    award->CombineGoldAndExpToItem();
    std::vector<BagItem> items;
    std::vector<PetItem> pets;
    std::vector<EquipItem> equips;
    std::vector<std::shared_ptr<HelperItem>> helpers;
    // The entries are copied out because the animation goes on after this routine, and `award`
    // with it, has ended.
    award->ForAllBagItem([&items](const BagItem& item) { items.push_back(item); });
    award->ForAllPetItem([&pets](const PetItem& pet) { pets.push_back(pet); });
    award->ForAllEquipItem([&equips](const EquipItem& equip) { equips.push_back(equip); });
    award->ForAllHelperItem(
        [&helpers](const HelperItem& helper) { helpers.push_back(std::make_shared<HelperItem>(helper)); });
    if (self && (!items.empty() || !pets.empty() || !equips.empty())) {
        // A running animation is stopped first, so that two never work on the same mask.
        mGetAnimRoutine.Stop();
        mGetAnimRoutine = API().StartRoutine(GetAnimEffect(std::move(items), std::move(pets), std::move(equips)));
    }
    // Neither this nor the notice below needs the cell, so both happen even if the strip has gone
    // in the meantime.
    if (!helpers.empty()) API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::NotCloseOher(helpers));
    API().NotifyMgr->Notify(NotifyKeys::OnUpdateBaoJianRedPoint);
}

// The lists are taken by value so that they live in the routine's own frame across the waits;
// references to the caller's vectors would dangle.
Routine TreasureMapAwardCell::GetAnimEffect(std::vector<BagItem> bagItems, std::vector<PetItem> petItems,
                                            std::vector<EquipItem> equipItems) {
    const Ref<TreasureMapAwardCell> self = this;
    const auto fly = [](DropKind kind, int id, int count) {
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR", DropResult{kind, id, count}, "Target",
                                std::string("head"));
    };
    for (const BagItem& item : bagItems) {
        if (!item.IsValid()) co_return;
        fly(DropKind::Item, item.ItemID, item.Count);
        // Larger amounts get more time. A stack of 5, a stack of 50 and one pet take 0.2 + 0.6 +
        // 0.2 seconds, and with the closing 0.8 the mask goes after 1.8.
        co_await Seconds{item.Count < 10 ? 0.2f : 0.6f};
    }
    for (const PetItem& pet : petItems) {
        if (!pet.IsValid()) co_return;
        fly(DropKind::Pet, pet.PetID, 1);
        co_await Seconds{0.2f};
    }
    for (const EquipItem& equip : equipItems) {
        if (!equip.IsValid()) co_return;
        fly(DropKind::Equip, equip.EquipID, 1);
        co_await Seconds{0.2f};
    }
    co_await Seconds{0.8f};
    // The loops use only parameters and locals, so this is the one place where the cell itself
    // must still exist.
    if (self) ObjAnimMask->SetActive(false);
}

// ---- The strip

void TreasureMapAwardBox::Declare(Fields& fields) { FIELDS(TemplateAwardCell, RTFContentRoot, RTFScrollRoot); }

// Hidden cells are included and the template is not, so a cell's index is also the index of the
// pair it shows.
std::vector<Ref<TreasureMapAwardCell>> TreasureMapAwardBox::Cells() const {
    std::vector<Ref<TreasureMapAwardCell>> cells;
    for (const Ref<SceneObject>& child : RTFContentRoot->Children()) {
        if (child == TemplateAwardCell) continue;
        if (const auto cell = child->Get<TreasureMapAwardCell>()) cells.push_back(cell);
    }
    return cells;
}

void TreasureMapAwardBox::InitAwardBox() {
    const auto texts = Tables().GetParameter<std::vector<std::string>>(kAwards);
    // Without a record or the parameter the strip is left untouched, cells and position alike.
    if (!API().MyUser->UserTreasure || !texts) return;
    // An unpaired last text is left out.
    const int pairs = static_cast<int>(texts->size() / 2);
    std::vector<Ref<TreasureMapAwardCell>> cells = Cells();
    int first = -1;
    for (int p = 0; p < pairs; ++p) {
        Ref<TreasureMapAwardCell> cell = p < static_cast<int>(cells.size()) ? cells[p] : nullptr;
        if (!cell) {
            const Ref<SceneObject> made = TemplateAwardCell->Clone(RTFContentRoot);
            made->SetName("Award");
            cell = made->Get<TreasureMapAwardCell>();
            cells.push_back(cell);
        }
        // Must come before SetAwardCellData, which hides the cell again when its data is unusable;
        // the other way round, such a cell would be shown.
        cell->Object().SetActive(true);
        cell->SetAwardCellData((*texts)[2 * p], (*texts)[2 * p + 1]);
        // Keeps the position of the first claimable award, or -1 if there is none.
        if (first < 0 && cell->IsCanGetAward) first = p;
    }
    for (std::size_t i = pairs; i < cells.size(); ++i) cells[i]->Object().SetActive(false);
    // Covers -1, 0 and 1: with nothing to claim, or the award among the first two, the strip
    // starts at its beginning.
    if (first - 1 < 1) return ResetContentBox();
    RTFContentRoot->SetAnchoredPosition(
        {AwardStripStart(first, pairs, RTFScrollRoot->Size().x), RTFContentRoot->AnchoredPosition().y});
}

// Leaves one award visible before the first claimable one. With cell width w, 10 awards and a
// viewport of 3w, a `first` of 4 gives -3w. A `first` of 9 would leave only 2w to show, so the end
// is aligned instead: 3w - 10w = -7w.
float AwardStripStart(int first, int awards, float viewport) {
    if (first - 1 < 1) return 0;
    const float total = static_cast<float>(awards) * TreasureMapAwardCell::kWidth;
    const float before = static_cast<float>(first - 1) * TreasureMapAwardCell::kWidth;
    // Near the end the strip's end stands at the viewport's right edge; a strip narrower than the viewport stays put.
    if (total - before <= viewport) return std::min(viewport - total, 0.0f);
    return -before;
}

// Only x is reset, as the strip scrolls sideways; y keeps the value from the layout.
void TreasureMapAwardBox::ResetContentBox() const {
    RTFContentRoot->SetAnchoredPosition({0, RTFContentRoot->AnchoredPosition().y});
}

// ---- The screen

void TreasureMapView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, AwardBox);
    HANDLERS(Uix_OnClickReturnBtn, Uix_OnClickFoldAllBtn);
}

// Runs with each set of parameters, so ownership and points are read anew instead of being carried
// over from the last showing.
void TreasureMapView::OnParams(const ViewParams&) {
    MainPanel->InitMainPanel();
    AwardBox->InitAwardBox();
}

void TreasureMapView::OnHideParams(const ViewParams&) {
    // More than tidying up: the next InitMainPanel unfolds the first tab by a toggle and relies on
    // the tabs having been folded here.
    MainPanel->ResetContentSize();
    AwardBox->ResetContentBox();
}

void TreasureMapView::Uix_OnClickReturnBtn() { API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther()); }

}  // namespace QZ::Game
