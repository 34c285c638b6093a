/*
 * Fills the pet page: the two worn pets, a row of supporter slots for each, and the count of pets
 * held. While enabled, the part redraws from the record on each bag push, with the supporter box
 * following at the end of the frame. A tap on a slot sets mSelPos, and a later tap in the bag or
 * on the detail screen sends a request through TryWearHelper. The request redraws nothing itself;
 * the pushes do.
 */
#include "features/companions/HelperEquipPetPart.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/ItemCellParts.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/params/CompanionParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperPetInfoItem);
REGISTER_COMPONENT(HelperPetHelperBoxPetItem);
REGISTER_COMPONENT(HelperPetHelperCell);
REGISTER_COMPONENT(HelperPetHelperBox);
REGISTER_COMPONENT(HelperEquipPetPart);

namespace {

std::shared_ptr<Sprite> ComSprite(std::string_view name) { return API().IconMgr->GetComAtlasImg(name); }

void SetFrame(const Ref<Image>& frame, int quality) {
    const std::string sprite = ItemFace::QualityFrame(quality);
    if (!sprite.empty()) frame->SetSprite(ComSprite(sprite));
    QZVelk::SetShow(frame, !sprite.empty());
}

const UserHelperPetEquipList& Supporters() { return API().MyUser->PetHelper; }

}  // namespace

// ---- A worn pet

void HelperPetInfoItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, ImgQuality, levelText, posText, ObjLevelBack, PetPos);
}

void HelperPetInfoItem::SetPetPos(int pos) {
    PetPos = pos;
    const UserPetBag& bag = API().MyUser->UserPetBag;
    if (pos != 1 && pos != 2) return SetAsEmpty(true);
    // A null pet is stored too, which is what makes a tap on an empty place do nothing.
    PItem = pos == 1 ? bag.CurPet1 : bag.CurPet2;
    SetPetItem(PItem);
}

void HelperPetInfoItem::SetPetItem(const std::shared_ptr<PetItem>& pet) {
    if (!pet || pet->PetID == 0) return SetAsEmpty(true);
    levelText->SetText(std::to_string(pet->Level));
    if (ObjLevelBack) ObjLevelBack->SetActive(true);
    // The level is written above this check, so a pet going from level 8 to 9 gets its new number
    // while the same picture is not loaded again.
    if (curShowPid != 0 && curShowPid == pet->PetID) return;
    curShowPid = pet->PetID;
    SetPetImage();
}

// The icon stays hidden when the table has no title. As curShowPid is already set, later refreshes
// of the same pet stop in SetPetItem and do not log the error again.
void HelperPetInfoItem::SetPetImage() {
    SetShow(ImgIcon, false);
    const std::string title = TableDef::GetTableString(TableDef::FIGHTPET, curShowPid, TABFightPet::Title);
    if (title.empty()) {
        GameLogError("<color=red> 请配置战援 {}  的称号字段，此字段表示该战宠360*360的图片</color>", curShowPid);
        return;
    }
    ImgIcon->SetSprite(nullptr);
    ImgIcon->SetSprite(LoadManager::ResourcesLoad<Sprite>("monsters/" + title));
    SetShow(ImgIcon, true);
}

void HelperPetInfoItem::SetAsEmpty(bool empty) {
    if (!empty) return;
    SetShow(ImgIcon, false);
    levelText->SetText("");
    if (ObjLevelBack) ObjLevelBack->SetActive(false);
    // Without this, putting the same pet back would count as unchanged in SetPetItem and leave the
    // icon hidden.
    curShowPid = 0;
}

void HelperPetInfoItem::OnSetQualityColor(int quality) const { SetFrame(ImgQuality, quality); }

void HelperPetInfoItem::OnPointerClick(const PointerEvent&) {
    if (!PItem) return;
    API().ViewMgr->Open(ViewList::PetItemTipsView, ViewParams::NotCloseOher(PetItemTipsViewParams{
                                                       .BKind = EquipBagKind::EquipList,
                                                       .PosInBag = PetPos == 1 ? kPetSlot1Pos : kPetSlot2Pos,
                                                       .PetItem = *PItem,
                                                   }));
}

void HelperPetInfoItem::OnDestroy() {
    if (ImgIcon) ImgIcon->SetSprite(nullptr);
}

// ---- The pet at the head of a row

void HelperPetHelperBoxPetItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, ImgQuality, ObjPartImg, TextRightBottom);
}

void HelperPetHelperBoxPetItem::SetPetItem(const std::shared_ptr<PetItem>& pet) {
    if (!pet || pet->PetID == 0) {
        SetAsEmpty(true);
        return TextRightBottom->SetText("");
    }
    // Must run before SetFrame: it shows the quality image, which SetFrame may hide again for a
    // quality without a frame.
    SetAsEmpty(false);
    SetFrame(ImgQuality, pet->Quality);
    ImgIcon->SetSprite(ComSprite(TableDef::GetTableString(TableDef::FIGHTPET, pet->PetID, TABFightPet::Icon)));
    TextRightBottom->SetText(std::to_string(pet->Level));
}

void HelperPetHelperBoxPetItem::SetAsEmpty(bool empty) const {
    ObjPartImg->SetActive(empty);
    SetShow(ImgQuality, !empty);
    SetShow(ImgIcon, !empty);
}

// ---- A supporter slot

void HelperPetHelperCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Card, TextPart, ObjAdd, ObjSel, ObjFight);
}

void HelperPetHelperCell::OnInitBeforeShow() {
    if (Card && Card->TextLevel) Card->TextLevel->SetText("");
}

// The ID, not the item, decides whether the slot is filled: if the bag has no item for the ID, the
// card is still shown, with null data and no level.
void HelperPetHelperCell::SetHelperAsPetHelper(int hid, int pos, const std::shared_ptr<HelperItem>& helper) {
    PosInBag = pos;
    HelperID = hid;
    // The fighting slot is drawn in the fighting companions' colour.
    if (ObjFight) ObjFight->SetActive(UserHelperPetEquipList::IsFightHelperPos(pos));
    if (hid != 0) {
        ObjAdd->SetActive(false);
        Card->SetShow(true);
        Card->SetData(helper);
        TextPart->SetText(Card->GetPartShow());
        if (Card->TextLevel) Card->TextLevel->SetText(helper ? std::to_string(helper->Level) : "");
        return;
    }
    Card->SetData(nullptr);
    Card->Clear();
    Card->SetShow(false);
    TextPart->SetText("");
    ObjAdd->SetActive(true);
}

void HelperPetHelperCell::SetAsSel(bool sel) const {
    if (sel && HelperID == 0) {
        API().SysMessage_Green(Lan::Str("请点选下方佣兵，给战宠支援！"));
        PlayEffect("事件音效_10选中_通用");
    }
    ObjSel->SetActive(sel);
}

void HelperPetHelperCell::OnPointerClick(const PointerEvent&) {
    if (OnClickAction) OnClickAction(*this);
}

// ---- The supporter box

void HelperPetHelperBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PetItem1, PetItem2, PrefabCell, RTFPetHelperRoot1, RTFPetHelperRoot2);
    HANDLERS(Uix_OnClickTipBtn);
}

void HelperPetHelperBox::RefreshAll() { API().StartRoutine(RefreshAtFrameEnd()); }

Routine HelperPetHelperBox::RefreshAtFrameEnd() {
    co_await EndOfFrame{};
    // The routine is started on the API object, not on this box, so it can resume after the box is
    // gone and must check before touching members.
    if (!IsAlive()) co_return;
    RefreshPetItem();
    RefreshHelperList();
}

void HelperPetHelperBox::RefreshPetItem() {
    const UserPetBag& bag = API().MyUser->UserPetBag;
    PetItem1->SetPetItem(bag.CurPet1);
    PetItem2->SetPetItem(bag.CurPet2);
}

// Both rows share one map keyed by position, so it is emptied here and not in
// RefreshHelperShowList, where the second row would wipe out the first.
void HelperPetHelperBox::RefreshHelperList() {
    mAllCellDic.clear();
    RefreshHelperShowList(RTFPetHelperRoot1, false);
    RefreshHelperShowList(RTFPetHelperRoot2, true);
}

// Cells already under the root are reused in child order, and only the shortfall is cloned: four
// cells and six slots make two clones. A reused cell may now stand for another position, so
// position and callback are set on each pass.
void HelperPetHelperBox::RefreshHelperShowList(const Ref<SceneObject>& root, bool secondPet) {
    std::vector<Ref<HelperPetHelperCell>> cells;
    for (const auto& child : root->Children()) {
        if (const auto cell = child->Get<HelperPetHelperCell>()) cells.push_back(cell);
    }
    auto slots = secondPet ? Supporters().ShowList2() : Supporters().ShowList1();
    // The fighting place leads its row, set apart from the five supporters' places that follow in their order.
    std::ranges::stable_partition(slots,
                                  [](const auto& slot) { return UserHelperPetEquipList::IsFightHelperPos(slot.Pos); });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Ref<HelperPetHelperCell> cell = i < cells.size() ? cells[i] : nullptr;
        if (!cell) {
            cell = Clone(*PrefabCell, root);
            cell->OnInitBeforeShow();
            cell->SetShow(true);
        }
        const auto& slot = slots[i];
        mAllCellDic[slot.Pos] = cell;
        cell->OnClickAction = {this, &HelperPetHelperBox::OnClickHelperItemCell};
        if (slot.HelperID == 0) {
            // SetAsSel is left out for an empty slot, because with that slot selected it would
            // repeat the hint and the sound on each refresh.
            cell->SetHelperAsPetHelper(0, slot.Pos, nullptr);
        } else {
            cell->SetHelperAsPetHelper(slot.HelperID, slot.Pos,
                                       API().MyUser->HelperBag.GetItemByHelperID(slot.HelperID));
            cell->SetAsSel(slot.Pos == mSelPos);
        }
    }
}

Ref<HelperPetHelperCell> HelperPetHelperBox::CellAt(int pos) const {
    const auto found = mAllCellDic.find(pos);
    return found == mAllCellDic.end() ? nullptr : found->second;
}

void HelperPetHelperBox::OnClickHelperItemCell(HelperPetHelperCell& cell) {
    const auto* slot = Supporters().FindHelperByPos(cell.PosInBag);
    if (!slot) return;
    // A filled slot opens the companion's details and is selected as well, so the next tap in the
    // bag can replace that companion. PosInBag is -1 if the bag does not hold it.
    if (slot->HelperID != 0) {
        const auto found = API().MyUser->HelperBag.GetItemAndPosByID(slot->HelperID);
        API().ViewMgr->Open(ViewList::HelperItemTipsView,
                            ViewParams::NotCloseOher(HelperItemTipsViewParams{
                                .CurType = HelperItemTipsViewParams::Type::CurBagHelperItem,
                                .PosInBag = found ? found.Pos : -1,
                                .IsAsPetHelper = true,
                            }));
    }
    mSelPos = slot->Pos;
    OnRefreshSelected();
}

// Marking each cell anew takes the mark off the previous slot. The notification then asks for bag
// kind 2 when the selected position is a fighting one and kind 1 otherwise.
void HelperPetHelperBox::OnRefreshSelected() {
    for (const auto& [pos, cell] : mAllCellDic) {
        if (cell) cell->SetAsSel(pos == mSelPos);
    }
    API().NotifyMgr->Notify(NotifyKeys::OnHelperBagSwitchBagKind,
                            UserHelperPetEquipList::IsFightHelperPos(mSelPos) ? 2 : 1);
}

// True means only that a request was started, not that it succeeded. False covers a negative
// position, a null item, no selected slot, and a companion already standing in that slot.
bool HelperPetHelperBox::OnHelperBagClick(int pos, const std::shared_ptr<HelperItem>& helper) {
    if (pos < 0 || !helper) return false;
    const auto* slot = Supporters().FindHelperByPos(mSelPos);
    if (!slot || slot->HelperID == helper->HelperID) return false;
    API().StartRoutine(TryWearHelper(slot->Pos, helper->HelperID));
    return true;
}

// Works as a switch: a companion already supporting a pet is taken off by sending ID 0 for its own
// slot, whichever slot is selected. Otherwise it goes into the selected slot, and with none
// selected only the message appears.
void HelperPetHelperBox::OnHelperTipsClickForPet(int helperid) {
    if (const int pos = Supporters().FindHelperPos(helperid); pos > 0) {
        API().StartRoutine(TryWearHelper(pos, 0));
    } else if (Supporters().FindHelperByPos(mSelPos)) {
        API().StartRoutine(TryWearHelper(mSelPos, helperid));
    } else {
        API().SysMessage_Red(Lan::Str("请先选中要佣兵的位置"));
    }
}

// Position and ID are passed by value, so the wait does not depend on the record's slot staying in
// place.
Routine HelperPetHelperBox::TryWearHelper(int pos, int helperid) {
    co_await API().MyUser->OnWearPetHelper(pos, helperid);
}

void HelperPetHelperBox::Uix_OnClickTipBtn() { RuleTipsView::ShowRules("支援战宠", "支援战宠"); }

// ---- The part

void HelperEquipPetPart::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Pet1, Pet2, PetHelperBox, TextPetCount);
}

// The pets are drawn at once, the supporter box later in the frame. The count changes colour when
// the bag is full or over: 20 held of 20 gives #E30800, 19 of 20 gives #F3F1D7.
void HelperEquipPetPart::Refresh() {
    Pet1->SetPetPos(1);
    Pet2->SetPetPos(2);
    if (PetHelperBox) PetHelperBox->RefreshAll();
    const UserPetBag& bag = API().MyUser->UserPetBag;
    const int held = bag.ValidCount();
    const bool full = held >= bag.MaxCapacity();
    TextPetCount->SetText(
        fmt::format("<color={}>{}/{}</color>", full ? "#E30800" : "#F3F1D7", held, bag.MaxCapacity()));
}

bool HelperEquipPetPart::OnHelperBagClick(int pos, const std::shared_ptr<HelperItem>& helper) {
    return Object().IsActiveInTree() && PetHelperBox && PetHelperBox->OnHelperBagClick(pos, helper);
}

// mRegistered keeps the handlers from being registered twice, and each one added here needs its
// match in OnDisable. Pushes sent while the part was disabled were missed, so the closing Refresh
// catches up.
void HelperEquipPetPart::OnEnable() {
    if (mRegistered) return;
    mRegistered = true;
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &HelperEquipPetPart::OnBagsUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnHelperBagUpdate, {this, &HelperEquipPetPart::OnBagsUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnHelperTipsClickForPet, {this, &HelperEquipPetPart::OnTipsClickForPet});
    Refresh();
}

void HelperEquipPetPart::OnDisable() {
    if (!mRegistered) return;
    mRegistered = false;
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &HelperEquipPetPart::OnBagsUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperBagUpdate, {this, &HelperEquipPetPart::OnBagsUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperTipsClickForPet, {this, &HelperEquipPetPart::OnTipsClickForPet});
}

void HelperEquipPetPart::OnBagsUpdate(const NotifyParams&) { Refresh(); }

void HelperEquipPetPart::OnTipsClickForPet(const NotifyParams& params) {
    if (PetHelperBox) PetHelperBox->OnHelperTipsClickForPet(params.GetData<int>().value_or(0));
}

}  // namespace QZ::Game
