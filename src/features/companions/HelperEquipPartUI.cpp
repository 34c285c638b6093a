/*
 * Draws the battle team from the player's record and, on page 3, the dressed heroine.
 * SetCurPageIndex stores the page that the later steps read, then starts a coroutine that works at
 * the end of the frame. It builds a page's cards on first need, binds them to their slots and
 * notes the filled ones in mDic, from which the bobbing cards are picked. Page 3 leaves the pets
 * to PetPart, while the camera rig belongs to this panel and is freed in OnDestroy.
 */
#include "features/companions/HelperEquipPartUI.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/HelperLevelUp.h"
#include "player/MyUserData.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZScrollPage.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperEquipCellUI);
REGISTER_COMPONENT(HelperRoleAttributeUI);
REGISTER_COMPONENT(HelperEquipPartUI);

namespace {

constexpr char kCameraRig[] = "prefibs/RoleInfoViewCamera";
// Far from the world, the role screen's camera and role creation's.
constexpr Vec3 kRigPosition(-7000, -1000, 0);
constexpr int kPriest = 3;
constexpr float kPriestScale = 0.24f;
constexpr float kScale = 0.28f;
// Compared with a slot's Part, not with its index in the record: the fighting places have Parts up
// to 4 but sit at indexes 12 to 15.
constexpr int kFightingParts = 4;
constexpr int kPetPage = 3;

std::shared_ptr<Sprite> AtlasSprite(std::string_view atlasAndName) {
    return API().IconMgr->GetComAtlasImg(atlasAndName);
}

std::shared_ptr<Sprite> BagUi(std::string_view name) { return API().IconMgr->GetAtlasImg("helperbagui", name); }

const std::shared_ptr<Material>& Grey() {
    static const std::shared_ptr<Material> material = LoadManager::LoadMaterial("UIGray");
    return material;
}

const std::shared_ptr<Material>& Black() {
    static const std::shared_ptr<Material> material = LoadManager::LoadMaterial("UIPureColor");
    return material;
}

}  // namespace

// ---- A card

void HelperEquipCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextPart, ImgIcon, ObjSel, ImgColorBK1, ImgColorBK2, ImgBK, ObjAdd, ImgNum, ImgQuality, RTFIcon, TextLv);
}

// The sine term runs from -29 to 11; halving its negative part and adding 5 gives an uneven swing
// from -9.5 up to 16. At 0 seconds a is -9, so the height is -4.5 + 5 = 0.5.
float HelperEquipCellUI::BobHeight(float seconds) {
    const float a = std::sin(5 * seconds) * 20 - 9;
    return (a < 0 ? a * 0.5f : a) + 5;
}

void HelperEquipCellUI::OnUpdate() {
    if (IsPlayAnim) PlayIntensityAnim();
}

void HelperEquipCellUI::PlayIntensityAnim() {
    mIconMoveR += platform::Time::Delta();
    const Vec2 at = RTFIcon->AnchoredPosition();
    RTFIcon->SetAnchoredPosition({at.x, BobHeight(mIconMoveR)});
}

void HelperEquipCellUI::ResetHalfBodyPos() {
    const Vec2 at = RTFIcon->AnchoredPosition();
    RTFIcon->SetAnchoredPosition({at.x, kRestY});
}

// Bobbing stops first because the card may now show another companion; JudgeIsNeedShowTip picks
// anew after the binding. With no slot at pos, the card keeps its old name and picture.
void HelperEquipCellUI::SetBindPos(int pos) {
    IsPlayAnim = false;
    ResetHalfBodyPos();
    mPosInBag = pos;
    if (TextLv) TextLv->SetText("");
    const HelperEquipPart* slot = API().MyUser->HelperEquip.Item(pos);
    if (!slot) return;
    SetAsFightHelper(slot->Part <= kFightingParts);
    TextPart->SetText(DEFHelperParts::GetPartName(slot->Part));
    SetNumImg(slot->Part);
    if (!slot->HasData()) {
        mHelperID = 0;
        return Clear();
    }
    mHelperID = slot->ItemData->HelperID;
    SetIconImg(mHelperID);
    SetHelperQuality(slot->ItemData.get());
    if (TextLv) TextLv->SetText(Lan::Format("Lv.{0}", slot->ItemData->Level));
}

// Shows a companion by ID, in the team or not, so the part comes from the static data and no level
// or frame is shown. With a negative pos, a tap is resolved through the ID.
void HelperEquipCellUI::SetHelperItem(int hid, int pos) {
    IsPlayAnim = false;
    mPosInBag = pos;
    mHelperID = hid;
    const int part = static_cast<int>(HelperStaticInfo::Get(hid).Part);
    SetAsFightHelper(part <= kFightingParts);
    TextPart->SetText(DEFHelperParts::GetPartName(part));
    SetIconImg(hid);
    ImgQuality->Object().SetActive(false);
    if (TextLv) TextLv->SetText("");
}

void HelperEquipCellUI::SetAsFightHelper(bool fighting) const {
    ImgColorBK1->SetSprite(BagUi(fighting ? "equipcardbk11" : "equipcardbk21"));
    ImgColorBK2->SetSprite(BagUi(fighting ? "bg_red" : "bg_yellow"));
    ImgBK->SetSprite(BagUi(fighting ? "equipcardbk0" : "equipcardbk1"));
}

void HelperEquipCellUI::SetIconImg(int helperid) const {
    ImgIcon->SetSprite(AtlasSprite(Tables().GetTableString(TableDef::HELPER, helperid, TABHelper::Icon)));
    ImgIcon->Object().SetActive(true);
}

// Only qualities 2 to 6 have a frame: 4 loads bagitemui:q_4, while 1, 7 or a null item hides the
// image.
void HelperEquipCellUI::SetHelperQuality(const HelperItem* item) const {
    const int quality = item ? item->Quality : 0;
    const bool framed = quality >= 2 && quality <= 6;
    if (framed) ImgQuality->SetSprite(AtlasSprite("bagitemui:q_" + std::to_string(quality)));
    ImgQuality->Object().SetActive(framed);
}

void HelperEquipCellUI::Clear() const {
    TextPart->Object().SetActive(true);
    ImgIcon->Object().SetActive(false);
    ObjSel->SetActive(false);
    ImgQuality->Object().SetActive(false);
}

void HelperEquipCellUI::SetSpecialState(SpecialShowKind kind) {
    mSpeShowKind = kind;
    RefreshSpecialShowKind();
}

// ObjAdd is hidden up front so that a card leaving Black loses it. Normal passes a null material,
// or the previous one would stay on the icon.
void HelperEquipCellUI::RefreshSpecialShowKind() const {
    ObjAdd->SetActive(false);
    switch (mSpeShowKind) {
        case SpecialShowKind::Normal:
            return ImgIcon->SetMaterial(nullptr);
        case SpecialShowKind::Gray:
            return ImgIcon->SetMaterial(Grey());
        case SpecialShowKind::Black:
            ObjAdd->SetActive(true);
            return ImgIcon->SetMaterial(Black());
    }
}

void HelperEquipCellUI::SetNumImg(int part) const {
    if (part >= 1 && part <= 16) ImgNum->SetSprite(BagUi(std::to_string(part)));
}

// A card with a slot reports that slot even when it is empty. Otherwise the companion is sought by
// ID, in the team before the bag, so a worn one is reported by its team position; one found in
// neither brings up the message.
void HelperEquipCellUI::OnPointerClick(const PointerEvent&) {
    if (mPosInBag >= 0) return API().NotifyMgr->Notify(NotifyKeys::OnHelperBagClickEquipItem, mPosInBag);
    const MyUserData& user = *API().MyUser;
    if (user.IsHelperInEquip(mHelperID)) {
        const auto slot = user.HelperEquip.GetHelperPosByID(mHelperID);
        return API().NotifyMgr->Notify(NotifyKeys::OnHelperBagClickEquipItem, slot.Pos);
    }
    if (const auto found = user.HelperBag.GetItemAndPosByID(mHelperID))
        return API().NotifyMgr->Notify(NotifyKeys::OnHelperBagClickBagItem, found.Pos);
    API().SysMessage_Green("还未拥有此佣兵");
}

// ---- The attribute row

void HelperRoleAttributeUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextMaxHP, TextMaxMP, TextAttack, haveSet);
}

// Attack comes from a different entry according to Work: 1 and 4 read entry 8, while 2, 3 and 5
// read entry 14. Another value leaves the text as it was.
void HelperRoleAttributeUI::SetRoleAttrinute() const {
    if (haveSet) return;
    const MyUserData& user = *API().MyUser;
    TextMaxHP->SetText(std::to_string(user.AAttr[6]));
    TextMaxMP->SetText(std::to_string(user.AAttr[7]));
    switch (static_cast<int>(user.Work)) {
        case 1:
        case 4:
            return TextAttack->SetText(std::to_string(user.AAttr[8]));
        case 2:
        case 3:
        case 5:
            return TextAttack->SetText(std::to_string(user.AAttr[14]));
        default:
            return;
    }
}

// ---- The panel

void HelperEquipPartUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabCell, Helper1InfoRoot, helper1Grid, Helper2InfoRoot, helper2Grid, PetInfoRoot, RawImgRole1,
           RawImgRole3, Attr1, Attr2, Attr3, PrefabSuitBox, RTFSuitBoxRoot, BtnBox, BtnEquip, PrefabSuitBtn, Scroll,
           PetPart);
    HANDLERS(Uix_OnClickTipBtn);
}

void HelperEquipPartUI::OnWake() {
    PrefabCell->Object().SetActive(false);
    attributeUIList = {Attr1, Attr2, Attr3};
    Scroll->IsPosToZero = false;
    Scroll->SetBeginDragToContent({this, &HelperEquipPartUI::OnDragPageOver});
}

void HelperEquipPartUI::OnDestroy() { DestroyCameraAndRoleObj(); }

void HelperEquipPartUI::SetCurPageIndex(int index) {
    mCurSelBtnID = index;
    CheckSetShowPlayer(index != 2);
    RefreshAttributeUI();
    Helper1InfoRoot->SetActive(index == 1);
    Helper2InfoRoot->SetActive(index == 2);
    PetInfoRoot->SetActive(index == kPetPage);
    if (index == kPetPage) return RefreshPetInfo();
    // Stopping the pending refresh means that quick switches between pages 1 and 2 end in one
    // refresh, for the page shown last.
    mRefreshBagRoutine.Stop();
    mRefreshBagRoutine = StartRoutine(RefreshPage());
    if (index == 2) {
        BuildSuitBox();
        SetSuitIndex(0);
    }
}

void HelperEquipPartUI::RefreshBag() {
    if (!Object().IsActiveInTree()) return;
    mRefreshBagRoutine.Stop();
    mRefreshBagRoutine = StartRoutine(RefreshPage());
}

// The page is read after the wait, so the refresh serves whichever page is current by then.
// Several RefreshBag calls in one frame come down to one pass, as each stops the one before.
Routine HelperEquipPartUI::RefreshPage() {
    co_await EndOfFrame{};
    CheckBuildItem();
    BuildSuitBox();
    const UserHelperEquipList& team = API().MyUser->HelperEquip;
    mDic.clear();
    const int first = mCurSelBtnID == 1 ? 12 : 0;
    const int end = mCurSelBtnID == 1 ? 16 : 12;
    for (int slot = first; slot < end; ++slot) {
        const Ref<HelperEquipCellUI>& cell = CellArray[slot];
        // Page 3 falls into the supporting range too, and those cards do not exist until page 2
        // has been opened.
        if (!cell) continue;
        cell->SetBindPos(slot);
        if (team.AllList[slot].HasData()) mDic.emplace_back(cell, team.AllList[slot].ItemData);
    }
    JudgeIsNeedShowTip();
    mRefreshBagRoutine = {};
}

// Builds a page's cards once, after which they are only rebound. On the fighting page i = 0 makes
// the card of slot 12, named Item_12.
void HelperEquipPartUI::CheckBuildItem() {
    if (mCurSelBtnID == kPetPage) return;
    const int page = mCurSelBtnID == 1 ? 0 : 1;
    if (helpHaveSet[page]) return;
    helpHaveSet[page] = true;
    const int count = page == 0 ? helper1ItemCount : helper2ItemCount;
    const Ref<SceneObject>& grid = page == 0 ? helper1Grid : helper2Grid;
    for (int i = 0; i < count; ++i) {
        const int slot = page == 0 ? i + 12 : i;
        const Ref<HelperEquipCellUI> cell = Clone(*PrefabCell, grid);
        cell->Object().SetActive(true);
        cell->Object().SetName("Item_" + std::to_string(slot));
        CellArray[slot] = cell;
    }
    if (page == 0) return;
    // The record keeps the supporting places from the back row forward; the grid shows them in the order of their
    // numbers, as the fighting page does.
    const UserHelperEquipList& team = API().MyUser->HelperEquip;
    // Only the sibling order changes; CellArray stays indexed by slot. If slots 0, 1 and 2 had
    // Parts 9, 5 and 7, their cards would be moved to the end in the order 1, 2, 0.
    std::vector<int> slots(helper2ItemCount);
    std::iota(slots.begin(), slots.end(), 0);
    std::ranges::stable_sort(slots, {}, [&team](int slot) { return team.AllList[slot].Part; });
    for (const int slot : slots) CellArray[slot]->Object().SetAsLastSibling();
}

void HelperEquipPartUI::RefrashIntensityAnim() { JudgeIsNeedShowTip(); }

// Returns indexes into page, not slot numbers. The walk goes from the highest quality down; the
// first companion that can level fixes the quality, and the first lower one that can level ends
// the walk. With qualities 3, 5, 5, 4 and only indexes 2 and 3 able to level, the order is 1, 2,
// 3, 0: 1 is skipped, 2 sets the quality to 5, 3 stops the walk, and the result holds just 2.
std::vector<int> HelperEquipPartUI::LevelUpCandidates(const MyUserData& user,
                                                      const std::vector<std::pair<int, const HelperItem*>>& page) {
    std::vector<int> order(page.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    const auto quality = [&](int i) { return page[i].second ? page[i].second->Quality : 0; };
    std::ranges::stable_sort(order, [&](int a, int b) { return quality(a) > quality(b); });
    std::vector<int> candidates;
    int hintQuality = -1;
    for (const int i : order) {
        const HelperItem* helper = page[i].second;
        if (!helper) return {};
        if (!HelperLevelUp::CanLevelUp(user, *helper)) continue;
        if (hintQuality < 0) hintQuality = helper->Quality;
        if (helper->Quality != hintQuality) break;
        candidates.push_back(i);
    }
    return candidates;
}

void HelperEquipPartUI::JudgeIsNeedShowTip() {
    const MyUserData& user = *API().MyUser;
    if (user.Level < MyUserData::GetFunctionLimitLevel("各功能开放等级_援助升级")) return;
    std::vector<std::pair<int, const HelperItem*>> page;
    // The cards are checked before the first is changed, so a destroyed one leaves the others as
    // they were.
    for (const auto& [cell, helper] : mDic) {
        if (!cell) return;
        page.emplace_back(cell->PosInBag(), helper.get());
    }
    for (const auto& [cell, helper] : mDic) {
        cell->IsPlayAnim = false;
        cell->ResetHalfBodyPos();
    }
    const std::vector<int> candidates = LevelUpCandidates(user, page);
    if (candidates.empty()) return;
    const int n = static_cast<int>(candidates.size());
    // At most three draws are made, and a card may come up twice, so fewer may bob: with five
    // candidates, draws of 1, 4 and 1 set two cards moving. An empty list has already returned, so
    // n is at least 1.
    const int draws = std::min(platform::SceneRandom(1, n + 1), 3);
    for (int i = 0; i < draws; ++i) mDic[candidates[platform::SceneRandom(n)]].first->IsPlayAnim = true;
}

// Looks through the whole team, not just the page on show, and is true once a worn companion's ID
// is absent from the claimed list.
bool HelperEquipPartUI::RefrashAwardTipShow() const {
    const std::vector<int>& claimed = API().MyUser->HelperCollectionList();
    return std::ranges::any_of(API().MyUser->HelperEquip.AllList, [&](const HelperEquipPart& slot) {
        return slot.HasData() && slot.ItemData->HelperID != 0 &&
               std::ranges::find(claimed, slot.ItemData->HelperID) == claimed.end();
    });
}

void HelperEquipPartUI::RefreshAttributeUI() const {
    const int row = mCurSelBtnID - 1;
    if (row >= 0 && row < static_cast<int>(attributeUIList.size()) && attributeUIList[row])
        attributeUIList[row]->SetRoleAttrinute();
}

void HelperEquipPartUI::RefreshPetInfo() const {
    if (PetPart) PetPart->Refresh();
}

void HelperEquipPartUI::OnUserBagUpdate() const {
    if (mCurSelBtnID == kPetPage) RefreshPetInfo();
}

// False tells the caller that the pet part did not take the tap, which is the answer on pages 1
// and 2.
bool HelperEquipPartUI::OnHelperBagClick(int pos, const std::shared_ptr<HelperItem>& item) const {
    return mCurSelBtnID == kPetPage && PetPart && PetPart->OnHelperBagClick(pos, item);
}

void HelperEquipPartUI::Uix_OnClickTipBtn() {
    API().ViewMgr->Open(ViewList::RuleTipsView,
                        ViewParams::NotCloseOher(RuleTipParams{
                            .TitleStr = "支援角色", .RuleStr = API().TranslateMgr->GetTabDesByPartSkey("支援角色")}));
}

// ---- The heroine of page 3

const Ref<SceneObject>& HelperEquipPartUI::CameraOf(int page) const {
    // The function returns a reference, so a page without a camera needs an empty Ref that
    // outlives the call.
    static const Ref<SceneObject> none;
    const auto found = cameraObjDic.find(page);
    return found == cameraObjDic.end() ? none : found->second;
}

// SetCurPageIndex passes true for pages 1 and 3, but only page 3 goes on to use a rig. It is
// loaded on the first visit and switched on later; after a failed load no entry exists, so the
// next visit tries again.
void HelperEquipPartUI::CheckSetShowPlayer(bool show) {
    if (show && mCurSelBtnID != kPetPage) return;
    if (show) {
        if (const Ref<SceneObject>& camera = CameraOf(kPetPage))
            camera->SetActive(true);
        else
            AddRoleCamera();
    }
    CheckSetAnotherCameraDisable();
}

void HelperEquipPartUI::CheckSetAnotherCameraDisable() {
    for (int page = 1; page <= 3; ++page) {
        if (page == mCurSelBtnID) continue;
        if (const Ref<SceneObject>& camera = CameraOf(page)) camera->SetActive(false);
    }
}

// The rig is loaded without a parent, so it would not go with the panel; its entry in cameraObjDic
// is what lets DestroyCameraAndRoleObj free it. The camera draws into the texture that RawImgRole3
// shows.
void HelperEquipPartUI::AddRoleCamera() {
    const Ref<SceneObject> rig = LoadManager::LoadSceneobj(kCameraRig, {});
    if (!rig) return;
    rig->SetPosition(kRigPosition);
    const auto texture = std::make_shared<RenderTexture>(kTextureWidth, kTextureHeight);
    texture->Name = "HelperBagRoleTexture";
    if (const Ref<Camera> camera = rig->GetInChildren<Camera>()) camera->SetTarget(texture);
    RawImgRole3->Object().SetActive(true);
    RawImgRole3->SetTexture(texture);
    RawImgRole3->SetNativeSize();
    cameraObjDic[mCurSelBtnID] = rig;
    SetPlayerSkelo(rig->Find("Model"));
}

// The figure is dressed from the weapon and clothes in use at this moment; switching the rig on
// again does not dress it anew.
void HelperEquipPartUI::SetPlayerSkelo(const Ref<SceneObject>& parent) {
    if (!parent) return;
    const MyUserData& user = *API().MyUser;
    const int work = static_cast<int>(user.Work);
    const Ref<SceneObject> figure = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(work), parent);
    if (!figure) return;
    figure->SetLocalPosition(Vec3(0));
    figure->SetLocalScale(work == kPriest ? kPriestScale : kScale);
    figure->SetActive(true);
    roleObjDic[mCurSelBtnID] = figure;
    if (const auto dress = figure->Peek<UISkeloChange>()) {
        dress->CombineSkelo(SuitType::Weapon, user.ModelWeaponBag.CurUse, SuitType::Body, user.ModelClothBag.CurUse,
                            true);
        dress->PlayFightAnimation("Idle", true);
    }
}

// The figures hang under the rigs, so they go first, while their own references still hold.
// Clearing the maps lets a later visit load a new rig.
void HelperEquipPartUI::DestroyCameraAndRoleObj() {
    for (auto& [page, figure] : roleObjDic) {
        if (figure) figure->DestroyNow();
    }
    roleObjDic.clear();
    for (auto& [page, camera] : cameraObjDic) {
        if (camera) camera->DestroyNow();
    }
    cameraObjDic.clear();
}

}  // namespace QZ::Game
