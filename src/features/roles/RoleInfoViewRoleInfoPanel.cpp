/*
 * Fills the panel from the user's data: RefreshAll updates the figure, the numbers, the pets and
 * the equipment cells in one pass. The figure stands before a camera of its own, which draws into
 * a texture that RawImgRole shows. Cells are collected once and later only refilled, while figure
 * and camera are rebuilt when the user's Work changes. A switch of sets runs as a coroutine that
 * holds EquipOpsLock, and gets SetSwitchState as the handler that repaints the two buttons.
 */
#include "features/roles/RoleInfoViewRoleInfoPanel.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/requests/EquipOpsLock.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/ItemCellParts.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/params/CompanionParams.h"
#include "ui/params/EquipTipsViewParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleInfoViewEquipPartCellUI);
REGISTER_COMPONENT(RoleInfoViewPetCellUI);
REGISTER_COMPONENT(RoleInfoViewRoleInfoPanel);

namespace {

constexpr char kCameraRig[] = "prefibs/RoleInfoViewCamera";
// Far from the world and from the camera of role creation.
constexpr Vec3 kRigPosition(-5000, -1000, 0);
// Compared with the number of user.Work to choose the scale of the figure.
constexpr int kPriest = 3;
constexpr float kPriestScale = 0.24f;
constexpr float kScale = 0.28f;
// Stands in when the configured level for switching sets reads below 1.
constexpr int kDefaultSwitchLevel = 10;
// Passed as PosInBag when a pet's tip is opened: -1001 for pet 1, -1002 for pet 2.
constexpr int kPetPos1 = -1001;
constexpr int kPetPos2 = -1002;

std::shared_ptr<Sprite> ComSprite(std::string_view name) { return API().IconMgr->GetComAtlasImg(name); }

void SetQualityFrame(const Ref<Image>& frame, std::string_view sprite) {
    // An empty name leaves the old sprite in place, since the frame is hidden anyway.
    if (!sprite.empty()) frame->SetSprite(ComSprite(sprite));
    QZVelk::SetShow(frame, !sprite.empty());
}

}  // namespace

// ---- A slot of the worn equipment

void RoleInfoViewEquipPartCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgPart, ImgQuality, ImgIcon, ImgLock, TextPart);
}

// Shows one slot of the set in use. Null drops the piece and gives the empty look, but leaves the
// slot's name and PosInBag as they were. A slot with no piece in this set still gets its name
// before the empty look.
void RoleInfoViewEquipPartCellUI::SetData(const EquipEquipPart* ep) {
    mEPart = ep;
    if (!ep) {
        EquipData = nullptr;
        return Clear();
    }
    const UserEquipEquipList& worn = API().MyUser->EquipList;
    PosInBag = worn.GetPosByEEP(ep);
    const int set = worn.CurUseEquip;
    EquipData = ep->GetCurEquipItemData(set);
    Lan::Show(TextPart, EquipPartsDef::GetPartShowName(Part));
    if (!ep->HasData(set)) return SetShowEmpty();
    // EquipData points at the worn piece until the copy is filled, because both the EquipID and
    // the contents are read through it. Only then does the copy take its place.
    auto copy = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(EquipData->EquipID));
    copy->CloneFrom(*EquipData);
    EquipData = std::move(copy);
    ImgIcon->SetSprite(ComSprite(Tables().GetTableString(TableDef::EQUIP, EquipData->EquipID, TABEquip::Icon)));
    OnSetQualityColor(EquipData->Quality);
    // Icon and part picture exclude each other: a filled slot shows the icon, and Clear does the
    // reverse.
    QZVelk::SetShow(ImgPart, false);
    QZVelk::SetShow(ImgIcon, true);
}

void RoleInfoViewEquipPartCellUI::Clear() const {
    // A locked cell keeps what RefLockShow has set; without this return the part picture would
    // come up beside the lock.
    if (IsLock) return;
    QZVelk::SetShow(ImgQuality, false);
    QZVelk::SetShow(ImgPart, true);
    QZVelk::SetShow(ImgIcon, false);
    LoadSetPartImage();
}

void RoleInfoViewEquipPartCellUI::LoadSetPartImage() const {
    std::string icon = EquipPartsDef::GetPartIcon(Part);
    // A part without a picture of its own gets the stone. The image then takes the size of the
    // sprite just set.
    ImgPart->SetSprite(ComSprite(icon.empty() ? "roleinfoviewui:part_stone" : icon));
    ImgPart->SetNativeSize();
}

void RoleInfoViewEquipPartCellUI::OnSetQualityColor(int quality) const {
    SetQualityFrame(ImgQuality, ItemFace::EquipFrame(EquipData.get(), quality));
}

// Has to run before SetData, as it does in RefreshAll: for an open slot it turns on both the icon
// and the part picture, and SetData then leaves just one of them.
void RoleInfoViewEquipPartCellUI::RefLockShow() const {
    QZVelk::SetShow(ImgIcon, !IsLock);
    QZVelk::SetShow(ImgPart, !IsLock);
    QZVelk::SetShow(ImgLock, IsLock);
}

void RoleInfoViewEquipPartCellUI::OnPointerClick(const PointerEvent&) {
    if (!EquipData) return;
    API().ViewMgr->Open(ViewList::EquipTipsView, ViewParams::NotCloseOher(EquipTipsViewParams{
                                                     .BKind = EquipBagKind::EquipList,
                                                     .PosInBag = PosInBag,
                                                     .Part = Part,
                                                     .Equip = EquipData,
                                                     .EPart = mEPart,
                                                 }));
}

// ---- A battle pet

void RoleInfoViewPetCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, ImgQuality, ObjPartImg, TextRightBottom);
}

void RoleInfoViewPetCellUI::SetPetPos(int pos) {
    PetPos = pos;
    const UserPetBag& bag = API().MyUser->UserPetBag;
    if (pos != 1 && pos != 2) return SetAsEmpty(true);
    PItem = pos == 1 ? bag.CurPet1 : bag.CurPet2;
    SetPetItem(PItem);
}

void RoleInfoViewPetCellUI::SetPetItem(const std::shared_ptr<PetItem>& pet) {
    // A null pet and a pet with PetID 0 both count as an empty place, and the level text is wiped
    // as well.
    if (!pet || pet->PetID == 0) {
        SetAsEmpty(true);
        return TextRightBottom->SetText("");
    }
    OnSetQualityColor(pet->Quality);
    ImgIcon->SetSprite(ComSprite(Tables().GetTableString(TableDef::FIGHTPET, pet->PetID, TABFightPet::Icon)));
    TextRightBottom->SetText(std::to_string(pet->Level));
    // Turns the quality frame on whatever the quality, which undoes the hiding in
    // OnSetQualityColor. That is why the frame is checked once more afterwards.
    SetAsEmpty(false);
    // The frame may have no picture for this quality.
    if (ItemFace::QualityFrame(pet->Quality).empty()) QZVelk::SetShow(ImgQuality, false);
}

void RoleInfoViewPetCellUI::SetAsEmpty(bool empty) const {
    ObjPartImg->SetActive(empty);
    QZVelk::SetShow(ImgQuality, !empty);
    QZVelk::SetShow(ImgIcon, !empty);
}

void RoleInfoViewPetCellUI::OnSetQualityColor(int quality) const {
    SetQualityFrame(ImgQuality, ItemFace::QualityFrame(quality));
}

void RoleInfoViewPetCellUI::OnPointerClick(const PointerEvent&) {
    if (!PItem) return;
    const int pos = PetPos == 1 ? kPetPos1 : PetPos == 2 ? kPetPos2 : 0;
    API().ViewMgr->Open(ViewList::PetItemTipsView, ViewParams::NotCloseOher(PetItemTipsViewParams{
                                                       .BKind = EquipBagKind::EquipList,
                                                       .PosInBag = pos,
                                                       .PetItem = *PItem,
                                                   }));
}

// ---- The panel

void RoleInfoViewRoleInfoPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TmplCell, TFPartRoot, skeloShowTopParent, TextMaxHP, TextMaxMP, TextAttack, Pet1, Pet2, RawImgRole,
           switchEquipImage1, switchEquipImage2);
    HANDLERS(Uix_OnClickSwitchEquip1, Uix_OnClickSwitchEquip2, Uix_OnOpenWindEnhanceView, Uix_OnOpenRideEnhanceView,
             Uix_TestSwitchPlayerEquip);
}

void RoleInfoViewRoleInfoPanel::OnDestroy() {
    // The rig is loaded with an empty parent, so it does not go away with the panel's own objects.
    // The figure is loaded under the rig's Model object.
    if (ObjPlayerCamera) ObjPlayerCamera->DestroyNow();
}

void RoleInfoViewRoleInfoPanel::RefreshAll() {
    LoadPlayerModel();
    RefreshRoleInfo();
    RefreshPetInfo();
    // Runs until the first cells are found. A child that already has a cell keeps it; the others
    // get a clone of TmplCell, placed at the child's anchor.
    if (mEquipPartList.empty()) {
        for (const Ref<SceneObject>& slot : TFPartRoot->Children()) {
            Ref<RoleInfoViewEquipPartCellUI> cell = slot->GetInChildren<RoleInfoViewEquipPartCellUI>();
            if (!cell) {
                cell = Clone(*TmplCell->Get<RoleInfoViewEquipPartCellUI>(), slot);
                cell->Object().SetActive(true);
                cell->Object().SetAnchoredPosition({0, 0});
            }
            mEquipPartList.push_back(cell);
        }
    }
    const UserEquipEquipList& worn = API().MyUser->EquipList;
    std::vector<const EquipEquipPart*> parts;
    // Stores addresses of the slots, not copies, and SetData keeps them in mEPart. The slots must
    // therefore stay where they are as long as a cell may use them.
    worn.ForAll([&](int, const EquipEquipPart& slot) { parts.push_back(&slot); });
    // Cell i takes its Part and its lock from slot i. With fewer slots than cells, the remaining
    // cells keep the Part they had; slots beyond the last cell get none of their own.
    for (std::size_t i = 0; i < parts.size() && i < mEquipPartList.size(); ++i) {
        mEquipPartList[i]->Part = parts[i]->Part;
        mEquipPartList[i]->IsLock = parts[i]->IsLock == 1;
        mEquipPartList[i]->RefLockShow();
    }
    for (const auto& cell : mEquipPartList) {
        // A matched slot is erased from the list, so that slots with an equal Part go to different
        // cells. With parts 7, 8, 8 the second cell takes the first 8 and the third cell finds the
        // other one.
        const auto found = std::ranges::find_if(parts, [&](const EquipEquipPart* p) { return p->Part == cell->Part; });
        if (found == parts.end()) {
            cell->SetData(nullptr);
            continue;
        }
        cell->SetData(*found);
        parts.erase(found);
    }
}

void RoleInfoViewRoleInfoPanel::RefreshRoleInfo() const {
    const MyUserData& user = *API().MyUser;
    TextMaxHP->SetText(std::to_string(user.AAttr[static_cast<int>(ALLAttrDef::生命)]));
    TextMaxMP->SetText(std::to_string(user.AAttr[static_cast<int>(ALLAttrDef::魔法)]));
    // The one attack text shows physical attack for two kinds of Work and magic attack for three.
    // For any other value it keeps its earlier content.
    switch (user.Work) {
        case UserWork::战士:
        case UserWork::刺客:
            return TextAttack->SetText(std::to_string(user.AAttr[static_cast<int>(ALLAttrDef::物攻)]));
        case UserWork::法师:
        case UserWork::牧师:
        case UserWork::学士:
            return TextAttack->SetText(std::to_string(user.AAttr[static_cast<int>(ALLAttrDef::魔攻)]));
        default:
            return;
    }
}

void RoleInfoViewRoleInfoPanel::LoadPlayerModel() {
    const int work = static_cast<int>(API().MyUser->Work);
    // With Work 0 nothing is loaded, and a figure already shown is left alone.
    if (work == 0) return;
    // The figure's path depends on mCurShowWork, so a new Work needs a new figure. The number is
    // stored before SetPlayerSkelo reads it below.
    if (work != mCurShowWork) {
        DestroyCameraAndRoleObj();
        mCurShowWork = work;
    }
    RawImgRole->Object().SetActive(true);
    skeloShowTopParent->SetActive(false);
    // Later refreshes reuse the rig and its texture. If the load fails, ObjPlayerCamera stays
    // empty and the next refresh tries again.
    if (!ObjPlayerCamera) {
        ObjPlayerCamera = LoadManager::LoadSceneobj(kCameraRig, {});
        if (!ObjPlayerCamera) return;
        ObjPlayerCamera->SetPosition(kRigPosition);
        const Ref<Camera> camera = ObjPlayerCamera->GetInChildren<Camera>();
        const auto texture = std::make_shared<RenderTexture>(kTextureSize, kTextureSize);
        texture->Name = "RoleInfoTexture";
        // Camera and image share this one texture: what the first draws, the second shows.
        camera->SetTarget(texture);
        RawImgRole->SetTexture(texture);
    }
    SetPlayerSkelo(ObjPlayerCamera->Find("Model"));
}

void RoleInfoViewRoleInfoPanel::SetPlayerSkelo(const Ref<SceneObject>& parent) {
    const MyUserData& user = *API().MyUser;
    if (!skeloPlayerobj && parent) {
        skeloPlayerobj = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(mCurShowWork), parent);
        if (!skeloPlayerobj) return;
        skeloPlayerobj->SetLocalPosition(Vec3(0));
        // A Work of 3 gets the scale 0.24, the others 0.28.
        skeloPlayerobj->SetLocalScale(static_cast<int>(user.Work) == kPriest ? kPriestScale : kScale);
        skeloPlayerobj->SetActive(true);
    }
    const int weapon = user.ModelWeaponBag.CurUse;
    const int cloth = user.ModelClothBag.CurUse;
    // Skips the work only if both ids are set and neither has changed. With 5 and 9 shown, 5 and 9
    // return here, 5 and 10 go on, and 0 and 9 go on at every refresh.
    if (weapon != 0 && cloth != 0 && !CheckChangeSkelo(weapon, cloth)) return;
    StartSetChangeSkelo(weapon, cloth);
}

void RoleInfoViewRoleInfoPanel::StartSetChangeSkelo(int weapon, int cloth) {
    curShowWeapon = weapon;
    curShowCloth = cloth;
    if (!skeloPlayerobj) return;
    if (const auto figure = skeloPlayerobj->Peek<UISkeloChange>()) {
        // Weapon and body are combined in one call, so a change of one passes the other again too.
        figure->CombineSkelo(SuitType::Weapon, weapon, SuitType::Body, cloth, true);
        figure->PlayFightAnimation("Idle", true);
    }
}

void RoleInfoViewRoleInfoPanel::DestroyCameraAndRoleObj() {
    if (skeloPlayerobj) skeloPlayerobj->DestroyNow();
    if (ObjPlayerCamera) ObjPlayerCamera->DestroyNow();
    // LoadPlayerModel and SetPlayerSkelo load only into empty refs. The shown ids go back to 0 as
    // well; otherwise a new figure with the same weapon and cloth would pass for dressed already
    // and be skipped.
    skeloPlayerobj = {};
    ObjPlayerCamera = {};
    curShowWeapon = 0;
    curShowCloth = 0;
}

void RoleInfoViewRoleInfoPanel::SetCameraShow(bool show) const {
    // Acts on the whole rig, the figure under it included, and does nothing before the rig is
    // loaded.
    if (ObjPlayerCamera) ObjPlayerCamera->SetActive(show);
}

void RoleInfoViewRoleInfoPanel::InitSwitchEquipImgShow() const {
    SetSwitchEquipBtnState(API().MyUser->EquipList.CurUseEquip);
}

void RoleInfoViewRoleInfoPanel::SetSwitchEquipBtnState(int index) const {
    // Any index other than 2 counts as the first set. The button of the set in use gets the
    // picture ending in _a, the other the one ending in _b.
    const bool second = index == 2;
    switchEquipImage1->SetSprite(ComSprite(second ? "roleinfoviewui:cloth1_b" : "roleinfoviewui:cloth1_a"));
    switchEquipImage2->SetSprite(ComSprite(second ? "roleinfoviewui:cloth2_a" : "roleinfoviewui:cloth2_b"));
}

void RoleInfoViewRoleInfoPanel::RefreshPetInfo() const {
    Pet1->SetPetPos(1);
    Pet2->SetPetPos(2);
}

void RoleInfoViewRoleInfoPanel::StartSwitch(int index) {
    // The buttons are not repainted at the click but through the handler, so they keep showing the
    // old set until it is called.
    API().StartRoutine(TryCurUseSwitchEquip(index, {this, &RoleInfoViewRoleInfoPanel::SetSwitchState}));
}

void RoleInfoViewRoleInfoPanel::Uix_OnClickSwitchEquip1() {
    if (API().MyUser->EquipList.CurUseEquip == 1) return GameLog("当前已经是第一套装备");
    StartSwitch(1);
}

void RoleInfoViewRoleInfoPanel::Uix_OnClickSwitchEquip2() {
    int lock = MyUserData::GetFunctionLimitLevel("各功能开放等级_换装");
    // With the fallback of 10, level 9 gets the message and level 10 may switch. The first set has
    // no such check, so the way back to it is open at any level.
    if (lock < 1) lock = kDefaultSwitchLevel;
    if (API().MyUser->Level < lock)
        return API().SysMessage_Green(Lan::Marked("角色达到%lv%级后解锁换装", "%lv%", lock));
    if (API().MyUser->EquipList.CurUseEquip == 2) return GameLog("当前已经是第二套装备");
    StartSwitch(2);
}

Routine RoleInfoViewRoleInfoPanel::TryCurUseSwitchEquip(int index, Handler<int> onSuccess) {
    EquipOpsLock& lock = EquipOpsLock::Current();
    // The 1.5 is plain text, while the wait itself comes from kHoldSeconds; a change to one has to
    // be carried over to the other by hand.
    if (lock.IsOn()) co_return API().SysMessage_Green(Lan::Marked("$n$秒后切换另一套装备", "$n$", "1.5"));
    // Nothing suspends between the check above and this line, so another call on the same thread
    // cannot slip in between. The lock then stays on through the request and the wait after it.
    lock.Switch = true;
    co_await API().MyUser->OnSwitchCurUseEquip(index, onSuccess);
    co_await Seconds{EquipOpsLock::kHoldSeconds};
    lock.Switch = false;
}

namespace {

// The appearance screen opens only from the level of "翅膀进阶" on, on the line that `line` names if any.
void OpenLooks(std::optional<EquipAdvancedTreeType> line) {
    // Played before the level check, so it is heard on a refusal too.
    PlayEffect("事件音效_11打开界面_打开特殊界面");
    const int lock = MyUserData::GetFunctionLimitLevel("各功能开放等级_翅膀进阶");
    if (API().MyUser->Level < lock)
        return API().SysMessage_Green(Lan::Marked("角色达到%lv%级后解锁外观", "%lv%", lock));
    API().ViewMgr->Open(ViewList::WindEnhanceView, line ? ViewParams::CloseOther(*line) : ViewParams::CloseOther());
}

}  // namespace

void RoleInfoViewRoleInfoPanel::Uix_OnOpenWindEnhanceView() { OpenLooks(std::nullopt); }

void RoleInfoViewRoleInfoPanel::Uix_OnOpenRideEnhanceView() { OpenLooks(EquipAdvancedTreeType::坐骑); }

}  // namespace QZ::Game
