/*
 * Runs the alchemy screen: a folding list of formulas by group, a box of candidates for an input,
 * and the combining itself. Cells do not call the screen; they send notifications, which
 * AlchemyBoxView registers for while it is open and passes on to its boxes. A chosen formula goes
 * to both the combine box and the list, and its id stays in CurSelAlchemyID, from which the cost
 * is later built. Combining checks the cost, awaits the user data's answer, then awaits the
 * playing of the result, and takes no second request until that ends. Lists reuse the cells under
 * their roots, clone a template when short and hide the rest.
 */
#include "features/equipment/AlchemyBoxView.h"

#include <algorithm>
#include <map>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/AlchemyBoxStaticInfo.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "tables/values/ActorAttr.h"
#include "ui/cells/QZItemData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(AlchemyListCellItem);
REGISTER_COMPONENT(AlchemyListCell);
REGISTER_COMPONENT(AlchemyListBox);
REGISTER_COMPONENT(AlchemySelectItem);
REGISTER_COMPONENT(AlchemySelectItemBox);
REGISTER_COMPONENT(AlchemyBoxView);

namespace {

// The number of cells a row of the alchemy table must have; OnInitBox passes over rows of another
// size.
constexpr std::size_t kFormulaCells = 11;
// Both flags are bit masks tested with &, so one formula may carry either or both: the first keeps
// it out of the list, the second leaves it there but makes OnCombine refuse it.
constexpr int kHiddenFlag = static_cast<int>(AlchemyBoxKindFlag::隐藏公式);
constexpr int kNotOpenFlag = static_cast<int>(AlchemyBoxKindFlag::未开放公式);

// An empty name or a sprite that cannot be had hides the image, so a reused cell does not keep
// showing the icon of what it held before.
void ShowIcon(const Ref<Image>& image, const std::string& icon) {
    if (!image) return;
    const auto sprite = icon.empty() ? nullptr : API().IconMgr->GetComAtlasImg(icon);
    if (sprite) image->SetSprite(sprite);
    image->Object().SetActive(sprite != nullptr);
}

template <class Cell>
std::vector<Ref<Cell>> CellsUnder(const Ref<SceneObject>& root) {
    std::vector<Ref<Cell>> cells;
    // An empty root gives an empty list, so callers then treat every cell as one still to be
    // cloned.
    if (root) QZVelk::GetComponentsInChildrenDirect(root, cells);
    return cells;
}

std::string Coloured(int quality, const std::string& name) {
    return DEFQuality::MakeQualityColorStrEx(quality, Lan::Translated(name));
}

}  // namespace

// ---- A formula

void AlchemyListCellItem::Declare(Fields& fields) {
    AlchemyPressShowTips::Declare(fields);
    FIELDS(ImgIcon, ObjSel);
    HANDLERS(Uix_OnClickSelectThis);
}

// Keeps a copy of the formula, so the caller's list may go afterwards, as RefreshItemCells's local
// one does. Null clears the copy and hides the cell, and Formula-based selection then has nothing
// to match.
void AlchemyListCellItem::SetData(const AlchemyFormula* formula) {
    if (!formula) {
        mData.reset();
        return Object().SetActive(false);
    }
    mData = *formula;
    ShowIcon(ImgIcon, formula->Icon);
    // Compared with the id this cell was last told of, so when a reused cell takes another formula
    // its mark is worked out again and not carried over.
    ObjSel->SetActive(mSelAlchemyid == formula->IKey);
    Object().SetActive(true);
}

void AlchemyListCellItem::OnSelectAlchemyID(int id) {
    mSelAlchemyid = id;
    ObjSel->SetActive(mData && mData->IKey == id);
}

void AlchemyListCellItem::Uix_OnClickSelectThis() {
    // A click that ends a long press is used up here and selects nothing.
    if (TakeLongPress()) return;
    // The cell sends itself; OnSelFormula asks for exactly a Ref<AlchemyListCellItem>, so the type
    // sent here and the type read there must change together.
    API().NotifyMgr->Notify(NotifyKeys::OnAlchemyBoxViewSelFormula, Ref<AlchemyListCellItem>(this));
}

void AlchemyListCellItem::OpenBagItemTipView(const PointerEvent* event) const {
    if (!event || MakeShowID() == 0) return;
    // Only the height of the press is passed on; the tip's other coordinates are zero.
    API().ViewMgr->Open(ViewList::BagItemTipView,
                        ViewParams::NotCloseOher(BagItemTipViewParams{.ItemPosition = Vec3(0, event->Position.y, 0),
                                                                      .AlchemyID = MakeShowID()}));
}

// ---- A group

void AlchemyListCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextGroupName, RTFArrow, TmplItem, RTFItemRoot);
    HANDLERS(Uix_OnClickHead);
}

void AlchemyListCell::SetData(const AlchemyFormulaGroup* group, int index) {
    // Each filling resets the folding: the first group starts open and the others folded, whatever
    // the player had opened before.
    IsShowContent = index == 0;
    if (!group) {
        mGroupData.reset();
        return Object().SetActive(false);
    }
    mGroupData = *group;
    Lan::SetLanguageText(TextGroupName, group->GroupName);
    // Ends in ActionOnLayout, so the owner must set that handler before it calls SetData.
    OnRefreshContentShow();
}

void AlchemyListCell::Uix_OnClickHead() {
    IsShowContent = !IsShowContent;
    OnRefreshContentShow();
}

void AlchemyListCell::OnRefreshContentShow() {
    RTFItemRoot->SetActive(IsShowContent);
    RTFArrow->SetLocalRotation(IsShowContent ? Vec3(0) : Vec3(0, 0, 90));
    RefreshItemCells();
}

// Rebuilds the group's cells and its height from the fold state and the player's level. A folded
// group has no formulas to show, so its cells are hidden and its height shrinks to kHeadHeight.
void AlchemyListCell::RefreshItemCells() {
    mCellList.clear();
    std::vector<AlchemyFormula> shown;
    if (IsShowContent && mGroupData) {
        const int level = API().MyUser->Level;
        // The level bound is inclusive: a player of level 10 gets formulas with ShowLevel 10 but
        // not 11.
        std::ranges::copy_if(mGroupData->FormulaList, std::back_inserter(shown),
                             [level](const AlchemyFormula& formula) { return formula.ShowLevel <= level; });
    }
    const auto reuse = CellsUnder<AlchemyListCellItem>(RTFItemRoot);
    std::size_t taken = 0;
    for (const AlchemyFormula& formula : shown) {
        // Skipped before a cell is taken, which is why taken is counted apart from the formulas:
        // with formulas A, hidden B and C, C gets the second cell and leaves no gap.
        if ((formula.Flag & kHiddenFlag) != 0) continue;
        Ref<AlchemyListCellItem> cell = taken < reuse.size() ? reuse[taken] : Clone(*TmplItem, RTFItemRoot);
        ++taken;
        cell->SetData(&formula);
        mCellList.push_back(cell);
    }
    for (std::size_t index = taken; index < reuse.size(); ++index) reuse[index]->Object().SetActive(false);
    // Hidden formulas still take their room.
    const auto rows = static_cast<float>((shown.size() + kPerRow - 1) / kPerRow);
    // The rows are rounded up: kPerRow formulas make one row, one more makes two, and none makes
    // zero rows and leaves the head alone.
    Object().SetHeight(rows * kRowHeight + kHeadHeight);
    // The group's height must be set before this call, because the list box adds up the heights of
    // its groups in answer to it.
    ActionOnLayout();
}

void AlchemyListCell::OnSelectAlchemyID(int id) const {
    for (const auto& cell : mCellList) {
        if (cell) cell->OnSelectAlchemyID(id);
    }
}

// ---- The list

void AlchemyListBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFCellRoot, TmplCell);
}

// Reads the table only while AllGroups is empty; later openings skip the reading and sorting and
// just refill the cells. Rows are gathered by group name first, since the rows of one group need
// not stand together in the table.
void AlchemyListBox::OnInitBox() {
    if (AllGroups.empty()) {
        std::map<std::string, AlchemyFormulaGroup> byName;
        Tables().ForAllTable(
            TableDef::AlchemyBox,
            [&](int id, const TabRow& cells) {
                if (cells.size() != kFormulaCells) return;
                const std::string text = TableDef::GetTableString(TableDef::AlchemyBox, id, TABAlchemyBox::GroupKind);
                if (text.empty()) return;
                const AlchemyGroupKindVO kind = GSDBAlchemyGroupKind::AnalyzeStr(CellText(text));
                if (kind.Group.empty()) return;
                auto [group, added] = byName.try_emplace(kind.Group);
                // The first row met of a group decides the group's sort value; a different value
                // in a later row of the same group has no effect.
                if (added) group->second = {.GroupName = kind.Group, .SortValue = kind.GroupSort};
                group->second.FormulaList.push_back(
                    {.IKey = id,
                     .SKey = TableDef::GetTableString(TableDef::AlchemyBox, id, TABAlchemyBox::SKey),
                     .SortValue = kind.Sort,
                     .Flag = TableDef::GetTableInt(TableDef::AlchemyBox, id, TABAlchemyBox::Flag),
                     .ShowLevel = kind.Level,
                     .ShowName = TableDef::GetTableString(TableDef::AlchemyBox, id, TABAlchemyBox::ShowName),
                     .Icon = TableDef::GetTableString(TableDef::AlchemyBox, id, TABAlchemyBox::Icon)});
            },
            true);
        for (auto& [name, group] : byName) {
            // Higher sort values come first, for formulas here and for groups below. The sort is
            // not stable, so entries with equal values may stand in any order among themselves.
            std::ranges::sort(group.FormulaList, std::ranges::greater{}, &AlchemyFormula::SortValue);
            // Moving out of the map is fine because it is local and not read again; its order by
            // name is replaced by the sort that follows.
            AllGroups.push_back(std::move(group));
        }
        std::ranges::sort(AllGroups, std::ranges::greater{}, &AlchemyFormulaGroup::SortValue);
    }
    OnRefreshShow();
}

void AlchemyListBox::OnRefreshShow() {
    // Each opening fills the cells anew, so the list of the last one goes first.
    mCellList.clear();
    const auto reuse = CellsUnder<AlchemyListCell>(RTFCellRoot);
    for (std::size_t index = 0; index < AllGroups.size(); ++index) {
        Ref<AlchemyListCell> cell = index < reuse.size() ? reuse[index] : Clone(*TmplCell, RTFCellRoot);
        // Must come before SetData, which calls the handler at once. Those early calls add up only
        // the groups already in mCellList; the call after the loops gives the full height.
        cell->ActionOnLayout = {this, &AlchemyListBox::OnLayout};
        cell->SetData(&AllGroups[index], static_cast<int>(index));
        cell->Object().SetActive(true);
        mCellList.push_back(cell);
    }
    for (std::size_t index = AllGroups.size(); index < reuse.size(); ++index) reuse[index]->Object().SetActive(false);
    OnLayout();
}

void AlchemyListBox::OnLayout() const {
    float height = kExtraHeight;
    for (const auto& cell : mCellList) {
        // Hidden groups add nothing, so the scrolled height covers just the groups on show plus
        // kExtraHeight.
        if (cell && cell->Object().IsActive()) height += cell->Object().Size().y;
    }
    RTFCellRoot->SetHeight(height);
}

void AlchemyListBox::OnSelectAlchemyID(int id) const {
    for (const auto& cell : mCellList) {
        if (cell) cell->OnSelectAlchemyID(id);
    }
}

// ---- The candidates

void AlchemySelectItem::Declare(Fields& fields) {
    AlchemyPressShowTips::Declare(fields);
    FIELDS(ImgIcon, TextDes);
    HANDLERS(Uix_OnClickSelectThis);
}

// Shows one candidate and remembers its kind, place and id for the click. The icon comes from the
// table by id, while the text needs the actual piece in the bag at that place; if the place is
// empty, the icon shows with no text. An unhandled kind gives neither.
void AlchemySelectItem::SetDataByPos(int kind, int pos, int id) {
    Data = {.Kind = kind, .BPos = pos, .ID = id};
    const MyUserData& user = *API().MyUser;
    std::string text;
    std::string icon;
    if (kind == DEFBagKind::Pet) {
        icon = TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::Icon);
        if (const auto pet = user.UserPetBag.GetByPos(pos)) {
            text = DEFQuality::MakeQualityColorStrEx(pet->Quality, pet->Nick) +
                   Lan::Marked(" $lv$级", "$lv$", pet->Level) + "\n" +
                   Lan::Marked("灵性：$cur$(最大 $max$)",
                               {{"$cur$", pet->CalcAttrFinalSpiritual()}, {"$max$", pet->CalcMaxSpiritual()}});
        }
    } else if (kind == DEFBagKind::Equip) {
        icon = TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::Icon);
        if (const auto piece = user.EquipBag.GetByPos(pos)) {
            text =
                Coloured(piece->Quality, TableDef::GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::ShowName));
            // A suit set on the piece itself goes before the one its table row names.
            const std::string suitKey = piece->Suit.empty()
                                            ? TableDef::GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::Suit)
                                            : piece->Suit;
            const std::string suit = Lan::Translated(
                TableDef::GetTableString(TableDef::SUIT, QZBase::StringEx::ToInt(suitKey), TABSuit::ShowName));
            if (!suitKey.empty() && !suit.empty()) text += "  " + Lan::Marked("【佣兵团：%suit%】", "%suit%", suit);
            ActorAttr attr;
            piece->CalcAttr(attr);
            std::string attrs;
            for (int kindOfAttr = 1; kindOfAttr <= 49; ++kindOfAttr) {
                // Attributes that are zero or of a hidden kind are left out, and the rest are
                // joined by single spaces, each as its name, a plus sign and its value.
                if (attr[kindOfAttr] == 0 || ALLAttrDef::IsComHideAttrType(kindOfAttr)) continue;
                if (!attrs.empty()) attrs += " ";
                attrs += ALLAttrDef::String(kindOfAttr) + "+" + std::to_string(attr[kindOfAttr]);
            }
            text += "\n" + attrs;
        }
    } else if (kind == DEFBagKind::Item) {
        icon = TableDef::GetTableString(TableDef::ITEM, id, TABItem::Icon);
        if (const auto item = user.ItemBag.GetByPos(pos)) {
            text = Coloured(TableDef::GetTableInt(TableDef::ITEM, item->ItemID, TABItem::Quality),
                            TableDef::GetTableString(TableDef::ITEM, item->ItemID, TABItem::ShowName)) +
                   "\n" + Lan::Marked("数量：%c%", "%c%", item->Count);
        }
    }
    ShowIcon(ImgIcon, icon);
    TextDes->SetText(text);
}

void AlchemySelectItem::Uix_OnClickSelectThis() {
    // OnSelectItem reads these values back by the same three names and does nothing if one is
    // missing, so a name changed here must change there too.
    API().NotifyMgr->Notify(NotifyKeys::OnAlchemyBoxSelectItem, "Kind", Data.Kind, "ID", Data.ID, "BPos", Data.BPos);
}

void AlchemySelectItemBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplItem, RTFItemRoot);
}

// Gathers every pet or piece of equipment with the wanted id, the one in use included, and opens
// only if there is a choice. No match closes the box silently, one match closes it with a message,
// and two or more open it. Other kinds gather nothing and so close it.
void AlchemySelectItemBox::OnShowSelect(int kind, int id) {
    std::vector<AlchemyInputItemData> list;
    const MyUserData& user = *API().MyUser;
    if (kind == DEFBagKind::Pet) {
        user.UserPetBag.ForAllValid([&](int pos, const auto& pet) {
            if (pet->PetID == id) list.push_back({.Kind = kind, .BPos = pos, .ID = id});
        });
    } else if (kind == DEFBagKind::Equip) {
        user.EquipBag.ForAllValid([&](int pos, const auto& piece) {
            // Pieces whose LockFlag is 1 are not offered and do not count towards the two that
            // open the box.
            if (piece->EquipID == id && piece->LockFlag != 1) list.push_back({.Kind = kind, .BPos = pos, .ID = id});
        });
    }
    if (list.size() == 1) API().SysMessage_Green(Lan::Translated("没有其他可选物品"));
    if (list.size() < 2) return Object().SetActive(false);
    OnRefreshAllItems(list);
    Object().SetActive(true);
}

void AlchemySelectItemBox::OnRefreshAllItems(const std::vector<AlchemyInputItemData>& list) {
    const auto reuse = CellsUnder<AlchemySelectItem>(RTFItemRoot);
    for (std::size_t index = 0; index < list.size(); ++index) {
        Ref<AlchemySelectItem> cell = index < reuse.size() ? reuse[index] : Clone(*TmplItem, RTFItemRoot);
        cell->SetDataByPos(list[index].Kind, list[index].BPos, list[index].ID);
        cell->Object().SetActive(true);
    }
    for (std::size_t index = list.size(); index < reuse.size(); ++index) reuse[index]->Object().SetActive(false);
}

// ---- The screen

void AlchemyBoxView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CombineBox, ListBox);
    // A layout may do without the candidate box, so each use of SelectBox checks it first.
    OPTIONAL_FIELDS(SelectBox);
    HANDLERS(Uix_OnCloseThisView, Uix_OnCombine, Uix_OnCloseSelectItemBox);
}

// The five registrations here are undone one for one in OnHideParams; a handler added to one list
// must be added to the other, or it would go on being called after the screen is hidden.
void AlchemyBoxView::OnParams(const ViewParams&) {
    auto& bus = *API().NotifyMgr;
    bus.Reg(NotifyKeys::OnAlchemyBoxViewSelFormula, {this, &AlchemyBoxView::OnSelFormula});
    bus.Reg(NotifyKeys::OnUserBagUpdate, {this, &AlchemyBoxView::OnBagOrMoney});
    bus.Reg(NotifyKeys::OnUpdateUserMoney, {this, &AlchemyBoxView::OnBagOrMoney});
    bus.Reg(NotifyKeys::OnAlchemyBoxOpenSelectItem, {this, &AlchemyBoxView::OnOpenSelectItem});
    bus.Reg(NotifyKeys::OnAlchemyBoxSelectItem, {this, &AlchemyBoxView::OnSelectItem});
    CombineBox->OnInitBox();
    ListBox->OnInitBox();
    if (SelectBox) SelectBox->Object().SetActive(false);
}

void AlchemyBoxView::OnHideParams(const ViewParams&) {
    CombineBox->DestroyEffOnViewClose();
    auto& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnAlchemyBoxViewSelFormula, {this, &AlchemyBoxView::OnSelFormula});
    bus.UnReg(NotifyKeys::OnUserBagUpdate, {this, &AlchemyBoxView::OnBagOrMoney});
    bus.UnReg(NotifyKeys::OnUpdateUserMoney, {this, &AlchemyBoxView::OnBagOrMoney});
    bus.UnReg(NotifyKeys::OnAlchemyBoxOpenSelectItem, {this, &AlchemyBoxView::OnOpenSelectItem});
    bus.UnReg(NotifyKeys::OnAlchemyBoxSelectItem, {this, &AlchemyBoxView::OnSelectItem});
}

void AlchemyBoxView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("notchg")));
}

void AlchemyBoxView::Uix_OnCloseSelectItemBox() {
    if (SelectBox) SelectBox->Object().SetActive(false);
}

void AlchemyBoxView::OnSelFormula(const NotifyParams& params) {
    const auto cell = params.GetData<Ref<AlchemyListCellItem>>();
    // Three things may be missing: the notification's data, the cell it refers to, or the formula
    // in that cell. In each case the earlier selection stays.
    if (!cell || !*cell || !(*cell)->Formula()) return;
    CurSelAlchemyID = (*cell)->Formula()->IKey;
    OnRefreshSelectCombineID();
}

// Both boxes hear of the same id together. MakeCostData relies on this, since it matches the
// formula of CurSelAlchemyID against the inputs held by the combine box.
void AlchemyBoxView::OnRefreshSelectCombineID() {
    CombineBox->OnSelectAlchemyID(CurSelAlchemyID);
    ListBox->OnSelectAlchemyID(CurSelAlchemyID);
}

void AlchemyBoxView::OnBagOrMoney(const NotifyParams&) { CombineBox->OnRefreshCount(); }

void AlchemyBoxView::OnOpenSelectItem(const NotifyParams& params) {
    const auto kind = params.GetParams<int>("Kind");
    const auto id = params.GetParams<int>("ID");
    if (kind && id && SelectBox) SelectBox->OnShowSelect(*kind, *id);
}

void AlchemyBoxView::OnSelectItem(const NotifyParams& params) {
    const auto kind = params.GetParams<int>("Kind");
    const auto id = params.GetParams<int>("ID");
    const auto pos = params.GetParams<int>("BPos");
    if (!kind || !id || !pos) return;
    Uix_OnCloseSelectItemBox();
    CombineBox->OnChengeSelectItem(*kind, *id, *pos);
}

// Returns false if no formula is selected or a matched input falls short. The cost may then be
// partly filled, so it must be used only after true.
bool AlchemyBoxView::MakeCostData(AlchemyBoxCost& cost) {
    cost = {};
    if (CurSelAlchemyID == 0) return false;
    cost.SysID = CurSelAlchemyID;
    const AlchemyBoxStaticInfo& formula = AlchemyBoxStaticInfo::Get(CurSelAlchemyID);
    // A copy, so that inputs can be struck off as they are used without touching the combine box.
    std::vector<AlchemyInputItemData> inputs = CombineBox->GetAllCostList();
    int pos = -1;
    for (std::size_t index = 0; index < formula.CostList.size(); ++index) {
        const auto& entry = formula.CostList[index];
        const int id = QZBase::StringEx::ToInt(entry.SysName);
        const auto found = std::ranges::find_if(
            inputs, [&](const AlchemyInputItemData& input) { return input.Kind == entry.Kind && input.ID == id; });
        if (found != inputs.end()) {
            // The place and the shortage are read before the erase, which invalidates found.
            // Erasing keeps one input from serving twice: if a formula asks for pet 7 in two
            // entries, the first takes the first matching input's place and the second takes the
            // next one's.
            pos = found->BPos;
            const bool short_ = found->HasCount < found->NeedCount;
            inputs.erase(found);
            if (short_) return false;
        }
        cost.SetAlchemyBoxCostVO(static_cast<int>(index), entry.Kind, pos);
    }
    return true;
}

void AlchemyBoxView::Uix_OnCombine() { API().StartRoutine(OnCombine()); }

Routine AlchemyBoxView::OnCombine() {
    // Checked after each await, because the screen can be destroyed while the routine is suspended
    // and its members must not be touched then.
    const Ref<AlchemyBoxView> self = this;
    if (mIsCombineing) co_return;
    AlchemyBoxCost cost;
    if (!MakeCostData(cost)) co_return API().SysMessage_Red(Lan::Translated("材料不足"));
    // The row is checked before its flag is read, so an unknown formula gets its own message.
    if (!Tables().HasTab(TableDef::AlchemyBox, cost.SysID))
        co_return API().SysMessage_Red(Lan::Translated("未知合成秘籍"));
    if ((TableDef::GetTableInt(TableDef::AlchemyBox, cost.SysID, TABAlchemyBox::Flag) & kNotOpenFlag) != 0)
        co_return API().SysMessage_Red(Lan::Translated("未开放秘籍"));
    // Set only once all checks have passed, so the early returns above need not reset it. From
    // here on each path on which the screen still exists must clear it, or the button would stay
    // dead.
    mIsCombineing = true;
    bool called = false;
    bool success = false;
    std::optional<AwardResultData> awards;
    std::optional<AwardResultData> costs;
    // The callback writes into locals of this routine, which stay alive while it is suspended
    // here.
    co_await API().MyUser->OnAlchemyCombine(
        cost, [&](bool took, const std::optional<AwardResultData>& made, const std::optional<AwardResultData>& taken) {
            called = true;
            success = took;
            awards = made;
            costs = taken;
        });
    // The screen may have gone meanwhile; its result then plays on nothing.
    if (!self) co_return;
    // The await can end without the callback having run; there is then no result to play, and the
    // player may try again.
    if (!called) {
        mIsCombineing = false;
        co_return;
    }
    // A refused combining is played too, with success false. The flag stays set until the playing
    // ends, so another press during it does nothing.
    co_await CombineBox->PlayCombineResult(success, awards, costs);
    if (self) mIsCombineing = false;
}

}  // namespace QZ::Game
