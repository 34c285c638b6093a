/*
 * Lets the player set gems into the slots of an equipment suit, take them out or swap them. The
 * panel draws equipment, slots, attribute lines and the gems of the current tab from its own copy
 * of the view parameters. A click on a gem only marks it; a click on a slot sends the change,
 * through a routine behind a lock shared by all panels. That routine doesn't redraw: the bag
 * update does, when the view fetches the equipment again and calls Init anew. Init therefore has
 * to bear being run repeatedly over the same objects.
 */
#include "features/equipment/DynSuitForgeView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "player/MyUserData.h"
#include "player/PlayerSuitWearer.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(DynSuitViewEffectJewelItemUI);
REGISTER_COMPONENT(DynSuitForgeViewMainPanel);
REGISTER_COMPONENT(DynSuitForgeView);

namespace {

constexpr char kTabNormal[] = "tab_normal";
constexpr char kTabLegend[] = "tab_legend";

std::string ItemName(int itemId) {
    const std::string name = TableDef::GetTableString(TableDef::ITEM, itemId, TABItem::ShowName);
    return DEFQuality::MakeQualityColorStrEx(TableDef::GetTableInt(TableDef::ITEM, itemId, TABItem::Quality),
                                             Lan::Translated(name));
}

// The item holds its effect as text. Parsed to a number, it is the key of the DynamicSuitEffect
// row whose flag decides on which tab the gem is listed.
bool IsLegendGem(int itemId) {
    const int effect = QZBase::StringEx::ToInt(ItemStaticInfo::Get(itemId).DynamicSuitEffect);
    return TableDef::GetTableIntAsBool(TableDef::DynamicSuitEffect, effect, TABDynamicSuitEffect::IsLegendBuff);
}

void ShowEntry(const Ref<QZBagItem>& cell, int itemId, int count) {
    if (!cell) return;
    cell->OnInitItemData(
        std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(BagItem{itemId, count})));
}

Ref<QZBagItem> IconUnder(const Ref<SceneObject>& root) {
    if (!root) return nullptr;
    Ref<QZBagItem> icon = API().LoadMgr->Instantiate<QZBagItem>(root);
    if (!icon) return nullptr;
    icon->Object().SetLocalPosition(Vec3(0));
    // A root smaller than the cell, as a gem card's or a slot's, takes it smaller, so that it stays inside the edge.
    const float cell = icon->Object().Size().x;
    // A cell 100 wide under a root of 60 is scaled by 0.6; under a root of 120 it keeps its size.
    // A width of 0 on either side leaves the scale alone, which also avoids a division by zero.
    if (const float fit = root->Size().x; cell > 0 && fit > 0 && fit < cell) icon->Object().SetLocalScale(fit / cell);
    icon->ShowItemCount = false;
    icon->IsCanClick = false;
    icon->IsRaycastable = false;
    return icon;
}

}  // namespace

// ---- A gem of the bag

void DynSuitViewEffectJewelItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SelectedImageObj, EffectJewelItemImageRoot, EffectJewelItemTitleText, EffectJewelItemDescText, ClickButton);
}

void DynSuitViewEffectJewelItemUI::Init(std::shared_ptr<BagItem> entry) {
    EffectJewelBagItem = std::move(entry);
    if (!EffectJewelBagItem || !EffectJewelBagItem->IsValid()) return Clear();
    SetAsSelected(false);
    if (!effectJewelIconUI) {
        effectJewelIconUI = IconUnder(EffectJewelItemImageRoot);
        // IconUnder turns the count off, as slots and the equipment need it; a gem card turns it
        // on again. Once is enough, because the icon is kept for later calls.
        if (effectJewelIconUI) effectJewelIconUI->ShowItemCount = true;
    }
    ShowEntry(effectJewelIconUI, EffectJewelBagItem->ItemID, EffectJewelBagItem->Count);
    if (effectJewelIconUI) effectJewelIconUI->SetShow(true);
    EffectJewelItemTitleText->SetText(ItemName(EffectJewelBagItem->ItemID));
    EffectJewelItemDescText->SetText(
        Lan::Translated(TableDef::GetTableString(TableDef::ITEM, EffectJewelBagItem->ItemID, TABItem::Des)));
}

void DynSuitViewEffectJewelItemUI::Clear() {
    SetAsSelected(false);
    EffectJewelItemTitleText->SetText("");
    EffectJewelItemDescText->SetText("");
}

// Entries are compared by item id, not by object, so two stacks of the same gem match. Two missing
// or invalid entries also count as equal; a valid and an invalid one don't.
bool DynSuitViewEffectJewelItemUI::Match(const std::shared_ptr<BagItem>& other) const {
    const bool mine = EffectJewelBagItem && EffectJewelBagItem->IsValid();
    const bool theirs = other && other->IsValid();
    if (!mine || !theirs) return mine == theirs;
    return EffectJewelBagItem->ItemID == other->ItemID;
}

void DynSuitViewEffectJewelItemUI::SetAsSelected(bool selected) const {
    if (SelectedImageObj) SelectedImageObj->SetActive(selected);
    if (selected) PlayEffect(kSelectSound);
}

// ---- The panel

void DynSuitForgeViewMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TmplJewelItem, NormalPanel, LegendPanel, TabBox, EquipItemImageRoot, EquipItemNameText, DynSuitTitleText,
           DynSuitAttrDescsText, DynSuitEffectItemTrans);
    HANDLERS(Uix_OnShowTip);
}

void DynSuitForgeViewMainPanel::Init(const DynSuitForgeViewParams& vp) {
    if (!vp.IsVaild()) return;
    viewParam = vp;
    selectedJewelItem = nullptr;
    InitEquipInfo();
    dynSuitInfo = GetDynSuitInfo();
    InitSlots();
    InitAttrDescs();
    InitDynSuitEffectItemBag();
    // Bound after InitSlots has selected the tab, so the first selection can't come back here. On
    // later runs the handler is already bound, but SwitchTo returns at once for the mode it is in.
    TabBox->OnTabChg = {this, &DynSuitForgeViewMainPanel::OnTabChange};
}

void DynSuitForgeViewMainPanel::InitEquipInfo() {
    if (!equipIconUI) equipIconUI = IconUnder(EquipItemImageRoot);
    if (!equipIconUI) return;
    if (viewParam.IsVaild()) {
        equipIconUI->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, viewParam.Equip));
    } else {
        equipIconUI->Clear();
    }
    equipIconUI->SetShow(true);
    const int id = viewParam.Equip ? viewParam.Equip->EquipID : 0;
    EquipItemNameText->SetText(DEFQuality::MakeQualityColorStrEx(
        viewParam.Equip ? viewParam.Equip->Quality : 0,
        Lan::Translated(TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::ShowName))));
}

SuitStaticInfo DynSuitForgeViewMainPanel::GetDynSuitInfo() const {
    return API().MyUser->DynamicSuits.GetSuitStaticInfo(viewParam.SuitName());
}

const SuitPartAttrDataStaticInfo* DynSuitForgeViewMainPanel::FilledSlot(int slotID) const {
    if (!dynSuitInfo) return nullptr;
    const SuitPartAttrDataStaticInfo* entry = dynSuitInfo->GetPartAttr(slotID);
    return entry && entry->HasData() && entry->IsDynSuitEffect ? entry : nullptr;
}

void DynSuitForgeViewMainPanel::InitSlots() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto* entry = FilledSlot(slot);
        if (const auto object = Object().FindDescendant("SlotInfo" + std::to_string(slot)))
            InitSlotInfo(object, entry ? entry->DynSuitSourceEffectItemID : 0, slot);
    }
    TabBox->OnSelectByKey(IsLegendTab() ? kTabLegend : kTabNormal, true);
    NormalPanel->SetActive(!IsLegendTab());
    LegendPanel->SetActive(IsLegendTab());
}

void DynSuitForgeViewMainPanel::InitSlotInfo(const Ref<SceneObject>& slot, int sourceEffectItemID, int slotID) {
    const Ref<SceneObject> imageRoot = slot->Find("SlotItemImageRoot");
    const Ref<SceneObject> empty = slot->Find("SlotItemEmptyImage");
    const Ref<SceneObject> nameObject = slot->Find("TextName");
    const Ref<Text> name = nameObject ? nameObject->GetInChildren<Text>() : nullptr;
    // This refers to the stored entry itself, so an icon created below is kept and used again at
    // the next refresh.
    Ref<QZBagItem>& icon = slotIconUIs[slotID];
    if (!icon) icon = IconUnder(imageRoot);
    if (sourceEffectItemID != 0) {
        ShowEntry(icon, sourceEffectItemID, 0);
        if (imageRoot) imageRoot->SetActive(true);
        if (empty) empty->SetActive(false);
        if (name) name->SetText(ItemName(sourceEffectItemID));
    } else {
        if (icon) icon->Clear();
        if (imageRoot) imageRoot->SetActive(false);
        if (empty) empty->SetActive(true);
        if (name) name->SetText("");
    }
    if (icon) icon->SetShow(true);
    if (const auto button = slot->Peek<Button>()) {
        // Refreshes run this again on the same button. Without the Clear the handlers would pile
        // up, and one click would call OnClickSlot once for every refresh so far.
        button->OnClick.Clear();
        button->OnClick.Add({this, [this, slotID] { OnClickSlot(slotID); }});
    }
}

void DynSuitForgeViewMainPanel::InitAttrDescs() {
    if (!dynSuitInfo) return;
    const MyUserData& user = *API().MyUser;
    const PlayerSuitWearer wearer(user);
    const bool empty = !dynSuitInfo->IsDynSuit;
    const std::string name = Lan::Translated(empty ? viewParam.SuitName() : dynSuitInfo->DynSuitName);
    const int cur = empty ? 0 : dynSuitInfo->GetActiveSuitCount(wearer);
    // One list of marks serves both wordings, which differ in the case of the name mark. With 3
    // active parts the normal tab adds 3 and kNormalSlots after the name; the legend tab shows the
    // name alone.
    DynSuitTitleText->SetText(
        Lan::Marked(IsLegendTab() ? "套装:【$name$】" : "套装:【$Name$】($cur$/$tol$)",
                    {{"$name$", name}, {"$Name$", name}, {"$cur$", cur}, {"$tol$", kNormalSlots}}));
    const auto lines = dynSuitInfo->GetAllPartAttrList(wearer, user.EquipList.GetSuitSubCount().Equip, IsLegendTab());
    std::string joined;
    // The break goes in front of every line but the first. No lines at all give an empty text,
    // which wipes the old one.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
    DynSuitAttrDescsText->SetText(joined);
}

void DynSuitForgeViewMainPanel::InitDynSuitEffectItemBag() {
    // The selection goes with the old cells: it is compared by object, and after an update the bag
    // may hold other objects.
    selectedJewelItem = nullptr;
    effectJewelItemUIs.clear();
    DynSuitEffectItemTrans->DestroyChildren();
    std::vector<std::shared_ptr<BagItem>> gems;
    API().MyUser->ItemBag.ForAllValid([&](int, const std::shared_ptr<BagItem>& item) {
        const ItemStaticInfo& info = ItemStaticInfo::Get(item->ItemID);
        if (info.InnerKind != ItemInnerKind::动态套装宝石 || info.DynamicSuitEffect.empty()) return;
        if (IsLegendGem(item->ItemID) == IsLegendTab()) gems.push_back(item);
    });
    const auto quality = [](int id) { return TableDef::GetTableInt(TableDef::ITEM, id, TABItem::Quality); };
    const auto order = [](int id) { return TableDef::GetTableInt(TableDef::ITEM, id, TABItem::SortValue); };
    // Higher quality comes first, then the lower SortValue. Gems with quality and order (4,1),
    // (5,2), (5,1) come out as (5,1), (5,2), (4,1). Gems equal in both have no fixed order, as
    // this sort isn't stable.
    std::ranges::sort(gems, [&](const auto& a, const auto& b) {
        if (quality(a->ItemID) != quality(b->ItemID)) return quality(a->ItemID) > quality(b->ItemID);
        return order(a->ItemID) < order(b->ItemID);
    });
    for (const auto& gem : gems) {
        const Ref<DynSuitViewEffectJewelItemUI> cell = Clone(*TmplJewelItem, DynSuitEffectItemTrans);
        cell->Init(gem);
        cell->Object().SetActive(true);
        cell->ClickButton->OnClick.Clear();
        // The handler holds the shared pointer, so the entry lives as long as the handler and each
        // click passes the same object, on which the toggle in OnClickEffectJewelItem relies.
        cell->ClickButton->OnClick.Add({this, [this, gem] { OnClickEffectJewelItem(gem); }});
        effectJewelItemUIs.push_back(cell);
    }
}

void DynSuitForgeViewMainPanel::OnClickEffectJewelItem(const std::shared_ptr<BagItem>& entry) {
    if (!entry || !entry->IsValid()) return;
    // A second click on the same entry drops the selection. A click on another stack of the same
    // gem moves it there instead, since pointers are compared here.
    selectedJewelItem = selectedJewelItem == entry ? nullptr : entry;
    MarkSelection();
}

void DynSuitForgeViewMainPanel::MarkSelection() {
    for (const auto& cell : effectJewelItemUIs) {
        if (cell) cell->SetAsSelected(selectedJewelItem && cell->Match(selectedJewelItem));
    }
}

void DynSuitForgeViewMainPanel::ResetEffectJewelItemUISelectors() {
    for (const auto& cell : effectJewelItemUIs) {
        if (cell) cell->SetAsSelected(false);
    }
}

// Slot and selection decide together: an empty slot without a selected gem does nothing, an empty
// slot with one sets it, a filled slot without one is emptied, and a filled slot with one is
// swapped.
void DynSuitForgeViewMainPanel::OnClickSlot(int slotID) {
    if (!dynSuitInfo) return;
    const auto* entry = dynSuitInfo->GetPartAttr(slotID);
    const bool slotEmpty = !entry || !entry->HasData();
    const bool selectionEmpty = !selectedJewelItem || !selectedJewelItem->IsValid();
    if (slotEmpty && selectionEmpty) return;
    if (!selectionEmpty) {
        // Every slot is searched, whatever tab is shown and the clicked slot included, so a gem
        // can't be set over itself either.
        for (int slot = 1; slot <= kSlots; ++slot) {
            const auto* filled = FilledSlot(slot);
            if (filled && filled->DynSuitSourceEffectItemID == selectedJewelItem->ItemID) {
                selectedJewelItem = nullptr;
                ResetEffectJewelItemUISelectors();
                return API().SysMessage_Green(Lan::Translated("相同效果只能塑造1个，请先摘除"));
            }
        }
    }
    const std::string suit = dynSuitInfo->IsDynSuit ? dynSuitInfo->DynSuitName : viewParam.SuitName();
    const int itemId = selectionEmpty ? 0 : selectedJewelItem->ItemID;
    // The change outlives the screen; the bag push that it brings rebuilds the panel.
    selectedJewelItem = nullptr;
    ResetEffectJewelItemUISelectors();
    API().StartRoutine(TryDynSuitDataChange(suit, slotEmpty, selectionEmpty, slotID, itemId));
}

// Takes its input by value and touches no member of the panel, since it may run on after the
// screen has closed. The lock belongs to the view class, so reopening the screen doesn't lift it.
Routine DynSuitForgeViewMainPanel::TryDynSuitDataChange(std::string suitName, bool isSlotEmpty, bool isSelectItemEmpty,
                                                        int slotID, int selectedItemID) {
    const QZBase::DateTime now = QZBase::DateTime::Now();
    if (DynSuitForgeView::IsOpsLocked) {
        // A routine that didn't reach its last line leaves the lock set. Once kStaleLockSeconds
        // have passed, the next attempt lifts it and goes on; before that, an attempt only brings
        // the message.
        if (QZBase::TotalSeconds(now - DynSuitForgeView::LastLockTime) >= DynSuitForgeView::kStaleLockSeconds) {
            DynSuitForgeView::IsOpsLocked = false;
        } else {
            API().SysMessage_Green(Lan::Translated("点击过快了，慢点呦~"));
            co_return;
        }
    }
    DynSuitForgeView::LastLockTime = now;
    DynSuitForgeView::IsOpsLocked = true;
    // A swap is two calls in a row: the old gem is taken out before the new one goes into the same
    // slot.
    if (!isSlotEmpty) co_await API().MyUser->OnUnwearSuitEffectItem(suitName, slotID);
    // Set even when the removal was refused, as the servers expect.
    if (!isSelectItemEmpty) co_await API().MyUser->OnWearSuitEffectItem(suitName, slotID, selectedItemID);
    co_await Seconds{DynSuitForgeView::kUnlockSeconds};
    DynSuitForgeView::IsOpsLocked = false;
}

void DynSuitForgeViewMainPanel::OnTabChange(const std::string& key) {
    if (key == kTabNormal) return OnSwitchToNormalPanel();
    if (key == kTabLegend) return OnSwitchToLegendPanel();
}

void DynSuitForgeViewMainPanel::OnSwitchToNormalPanel() { SwitchTo(ViewTabMode::NormalDynSuit); }
void DynSuitForgeViewMainPanel::OnSwitchToLegendPanel() { SwitchTo(ViewTabMode::LegendDynSuit); }

void DynSuitForgeViewMainPanel::SwitchTo(ViewTabMode mode) {
    if (viewParam.TabMode == mode) return;
    selectedJewelItem = nullptr;
    // Stored before InitSlots selects the tab, so a change reported by that selection ends at the
    // check above instead of starting another rebuild.
    viewParam.TabMode = mode;
    dynSuitInfo = GetDynSuitInfo();
    InitSlots();
    InitAttrDescs();
    InitDynSuitEffectItemBag();
}

void DynSuitForgeViewMainPanel::Uix_OnShowTip() {
    RuleTipsView::Show({.TitleStr = Lan::Translated(kRuleKey),
                        .RuleStr = API().TranslateMgr->GetTabDesByPartSkey(kRuleKey),
                        .CloseOtherAll = false});
}

// ---- The screen

void DynSuitForgeView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_OnCloseThisView);
}

void DynSuitForgeView::OnParams(const ViewParams& vp) {
    // Registered before the check, so that OnHideParams has a registration to take back even when
    // bad parameters close the screen at once.
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &DynSuitForgeView::OnUserBagUpdate});
    const auto* params = vp.GetData<DynSuitForgeViewParams>();
    if (!params || !params->IsVaild()) return Close();
    viewParam = *params;
    MainPanel->Init(viewParam);
}

void DynSuitForgeView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &DynSuitForgeView::OnUserBagUpdate});
}

void DynSuitForgeView::OnUserBagUpdate(const NotifyParams&) {
    const MyUserData& user = *API().MyUser;
    // The equipment is looked up again by position, among the worn pieces of the set in use or in
    // the bag, as the pointer held so far may be outdated after the update.
    if (viewParam.IsFromEquipList) {
        const EquipEquipPart* part = user.EquipList.Item(viewParam.Pos);
        viewParam.Equip = part ? part->GetCurEquipItemData(user.EquipList.CurUseEquip) : nullptr;
    } else {
        viewParam.Equip = user.EquipBag.GetByPos(viewParam.Pos);
    }
    if (!viewParam.IsVaild()) return Close();
    // The panel switches tabs on its own copy of the parameters. Without taking the mode back from
    // it, a bag update would throw the player onto the tab that the screen was opened with.
    viewParam.TabMode = MainPanel->TabMode();
    MainPanel->Init(viewParam);
}

// Leaving means opening the role screen and having it close the others; this view isn't closed by
// name.
void DynSuitForgeView::Close() { API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther()); }

}  // namespace QZ::Game
