/*
 * Runs the battle pet's tip screen and the small parts it is built from: skill cells, stars, page
 * dots, the battle-slot chooser and the first page. Opening copies the parameters, hands one copy
 * of the pet to the pages, registers for notifications and scrolls to the first page. From then on
 * the bag position is the link to the pet: a pet-bag push makes the pages read it again from
 * there. The first page's wear button acts through notifications, which the screen answers by
 * showing the slot chooser or by sending the pet to rest and closing. The screen and the first
 * page each hold a sellClick flag, and the two are raised together. Hiding has to unregister the
 * handlers, since the screen is kept for the next opening.
 */
#include "features/companions/PetItemTipsView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/companions/PetItemTipsPanels.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/Tween.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/ItemCellParts.h"
#include "ui/cells/QZBagItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZScrollPage.h"
#include "ui/widgets/QZScrollSetPage.h"

namespace QZ::Game {

REGISTER_COMPONENT(PetItemTipsViewSkillCell);
REGISTER_COMPONENT(PetItemTipsViewStarBox);
REGISTER_COMPONENT(PetItemTipsViewTipsPanel);
REGISTER_COMPONENT(PetItemTipsViewPetItemCell);
REGISTER_COMPONENT(PetItemTipsViewWearPanel);
REGISTER_COMPONENT(PetItemTipViewPageBox);
REGISTER_COMPONENT(PetItemTipsViewSetPage);
REGISTER_COMPONENT(PetItemTipsView);

namespace {

// This is half a flip: the cell takes 0.15 s to close and 0.15 s to open again, 0.3 s together.
constexpr float kFlipSeconds = 0.15f;
constexpr int kStars = 5;
constexpr float kDotWidth = 30;
constexpr float kWidestDots = 900;
// The places are indexed by skill position, so there must be one for each of the three cells that
// PetSkillRow::Fill creates.
constexpr Vec2 kSkillPlaces[] = {{-240, 30}, {0, 30}, {240, 30}};
constexpr char kClickSound[] = "事件音效_03按钮_点击";
constexpr char kPageSound[] = "事件音效_07滑动_滑动切换音效";

std::shared_ptr<Sprite> ComSprite(std::string_view name) { return API().IconMgr->GetComAtlasImg(name); }

// A quality without a frame sprite hides the image, because a reused cell would otherwise go on
// showing the frame of the pet before it.
void SetFrame(const Ref<Image>& frame, int quality) {
    const std::string sprite = ItemFace::QualityFrame(quality);
    if (!sprite.empty()) frame->SetSprite(ComSprite(sprite));
    QZVelk::SetShow(frame, !sprite.empty());
}

}  // namespace

// The result can be null when the pet has left its place, so callers test it before use.
std::shared_ptr<PetItem> PetAtTipPos(int pos) { return API().MyUser->UserPetBag.GetByPos(pos); }

// The order of this list is the order of the lines on the tip: six basic attributes first, then
// the rest by rising number.
std::vector<int> PetAttrKinds() {
    std::vector<int> kinds{ALLAttrDef::生命, ALLAttrDef::魔法, ALLAttrDef::物攻,
                           ALLAttrDef::魔攻, ALLAttrDef::物防, ALLAttrDef::魔防};
    for (int kind = 10; kind <= 49; ++kind) {
        // Attack and defence kinds are left out of the range, and the search keeps a kind already
        // among the first six from being listed twice.
        if (!ALLAttrDef::IsAtkOrDef(kind) && std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
    }
    return kinds;
}

// Names and values go into two separate texts that are shown side by side, so both must get their
// line breaks at the same moment. With values 120, 0 and a percentage of 5, Values becomes 120, a
// line break, then 5%, and Names has two lines as well.
PetAttrLines BuildPetAttrLines(const ActorAttr& attr) {
    PetAttrLines lines;
    for (const int kind : PetAttrKinds()) {
        if (attr[kind] == 0) continue;
        // The break is put before a line and not after it, so neither text ends in an empty line.
        // Testing Names is enough for both, as they grow together.
        if (!lines.Names.empty()) {
            lines.Names += "\r\n";
            lines.Values += "\r\n";
        }
        lines.Names += Lan::Translated(ALLAttrDef::String(kind));
        lines.Values += std::to_string(attr[kind]) + (ALLAttrDef::IsPercent(kind) ? "%" : "");
    }
    return lines;
}

// ---- A skill

void PetItemTipsViewSkillCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(BackGround, Icon, TextSkillName, ObjLightFrame);
}

// Position, id and callback are stored before the test for an empty skill, so an emptied cell
// still answers clicks, reporting id 0.
void PetItemTipsViewSkillCell::SetSkill(int pos, int skillid, OnClick onclick) {
    Pos = pos;
    SkillID = skillid;
    OnClickSkill = std::move(onclick);
    if (skillid == 0) {
        TextSkillName->SetText("");
        Icon->SetSprite(nullptr);
        SetShow(Icon, false);
        SetShow(BackGround, false);
        return;
    }
    const bool passive =
        TableDef::GetTableInt(TableDef::SKILL, skillid, TABSkill::Target) == static_cast<int>(SKILLTarget::被动技能);
    BackGround->SetSprite(ComSprite(passive ? "skillicon:skillbk2" : "skillicon:skillbk1"));
    Lan::SetLanguageText(TextSkillName, TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::ShowName));
    const auto icon = ComSprite(TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Icon));
    Icon->SetSprite(icon);
    // A skill whose icon cannot be found keeps its background and name but hides the icon image.
    SetShow(Icon, icon != nullptr);
    SetShow(BackGround, true);
}

// The cell narrows to width 0, takes its new skill while nothing of it can be seen, and widens
// again. The callback is taken by value because it has to outlast the wait between the two halves.
Routine PetItemTipsViewSkillCell::SetSkillReversal(int pos, int skillid, OnClick onclick) {
    SceneObject& cell = Object();
    const Vec3 scale = cell.LocalScale();
    Tween::Scale(cell, {0, scale.y, scale.z}, kFlipSeconds);
    co_await Seconds{kFlipSeconds};
    // The target width is a fixed 1, not the width read at the start, so a flip begun on a
    // half-closed cell still ends fully open. Height and depth keep their values.
    Tween::Scale(cell, {1, scale.y, scale.z}, kFlipSeconds);
    SetSkill(pos, skillid, std::move(onclick));
    // SetSkill has just written the name, so it is cleared after that call; the name stays blank
    // until SetSkill runs again.
    TextSkillName->SetText("");
}

void PetItemTipsViewSkillCell::SetHighlight(bool on) const {
    if (ObjLightFrame) ObjLightFrame->SetActive(on);
}

// The callback may be empty, as it is for the cells of the first page, and calling an empty one
// would fail.
void PetItemTipsViewSkillCell::OnPointerClick(const PointerEvent&) {
    if (OnClickSkill) OnClickSkill(Pos, SkillID);
}

// Missing cells are cloned once and then reused, so this can be called on each redraw. With two
// skills, cells 0 and 1 show them and cell 2 stays empty; a fourth skill and later ones are
// ignored.
void PetSkillRow::Fill(const Ref<PetItemTipsViewSkillCell>& prefab, const Ref<SceneObject>& root,
                       const std::vector<int>& skills, const PetItemTipsViewSkillCell::OnClick& onclick) {
    Ref<PetItemTipsViewSkillCell>* cells[] = {&Skill1, &Skill2, &Skill3};
    for (int i = 0; i < 3; ++i) {
        Ref<PetItemTipsViewSkillCell>& cell = *cells[i];
        // Without a prefab or a root the cell stays null, which is why the loops below test each
        // cell.
        if (!cell && prefab && root) {
            cell = Clone(*prefab, root);
            cell->Object().SetName("SkillCell" + std::to_string(i + 1));
            cell->SetShow(true);
            cell->Object().SetAnchoredPosition(kSkillPlaces[i]);
        }
    }
    // Emptying the whole row first makes sure that a shorter list leaves no skill of the previous
    // one behind.
    for (int i = 0; i < 3; ++i) {
        if (*cells[i]) (*cells[i])->SetSkill(i, 0, onclick);
    }
    for (int i = 0; i < std::min<int>(3, static_cast<int>(skills.size())); ++i) {
        if (*cells[i]) (*cells[i])->SetSkill(i, skills[i], onclick);
    }
}

// Cells that were never created are left out, so an index in this list need not equal a skill
// position.
std::vector<Ref<PetItemTipsViewSkillCell>> PetSkillRow::Existing() const {
    std::vector<Ref<PetItemTipsViewSkillCell>> list;
    for (const auto& cell : {Skill1, Skill2, Skill3}) {
        if (cell) list.push_back(cell);
    }
    return list;
}

// ---- The stars

void PetItemTipsViewStarBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabCell);
}

// One star fewer than the given level is lit: level 4 lights stars 1 to 3, level 1 or lower lights
// none, and 6 or more lights all five.
void PetItemTipsViewStarBox::SetStarBox(int starLv) {
    if (mCellList.size() != kStars) {
        mCellList.clear();
        // Leftover children are removed before the new stars are cloned; the prefab is spared
        // because it is the source of the clones.
        for (const auto& child : Object().Children()) {
            if (child != PrefabCell) child->Destroy();
        }
        for (int number = 1; number <= kStars; ++number) {
            const auto cell = PrefabCell->Clone(Object());
            cell->SetName("Cell_" + std::to_string(number));
            cell->SetActive(true);
            mCellList.push_back({cell, cell->Find("starActive")});
        }
    }
    for (int i = 0; i < kStars; ++i) {
        if (mCellList[i].ObjActive) mCellList[i].ObjActive->SetActive(i + 1 <= starLv - 1);
    }
}

int PetItemTipsViewStarBox::LitCount() const {
    return static_cast<int>(std::ranges::count_if(
        mCellList, [](const Star& star) { return star.ObjActive && star.ObjActive->IsActive(); }));
}

// ---- The tips page

void PetItemTipsViewTipsPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(PrefabSkill, StarBox, TextName, TextSpiritual, TextAttr, TextAttrValue, RTFSkillRoot, RTFItemRoot,
           TextBtnWear, BtnWear);
}

// Stars and item cell are drawn from the pet passed in, while the texts and skills come from the
// bag through RefrashDataShow. A later push therefore redraws only the texts and skills.
void PetItemTipsViewTipsPanel::SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi) {
    // The page is reused between openings, so old handlers must go first, or one click would run
    // several. As this comes before the null test, a button without a pet does nothing.
    BtnWear->OnClick.Clear();
    SKind = showkind;
    PosInBag = pos;
    if (!pi) return;
    StarBox->SetStarBox(pi->Quality);
    if (showkind == EquipBagKind::EquipList) {
        Lan::Show(TextBtnWear, Lan::Str("休   息"));
        BtnWear->OnClick.Add({this, &PetItemTipsViewTipsPanel::OnUnWear});
    } else if (showkind == EquipBagKind::Bag) {
        Lan::Show(TextBtnWear, Lan::Str("出   战"));
        BtnWear->OnClick.Add({this, &PetItemTipsViewTipsPanel::OnWear});
    }
    RefrashDataShow();
    // The item cell is instantiated on the first opening that has a pet and filled anew on later
    // ones.
    if (!ItemShow && RTFItemRoot) {
        ItemShow = API().LoadMgr->Instantiate<QZBagItem>(RTFItemRoot);
        if (ItemShow) {
            ItemShow->Object().SetName("Item");
            ItemShow->Object().SetAnchoredPosition({0, 0});
            ItemShow->ShowItemCount = false;
        }
    }
    if (ItemShow) {
        ItemShow->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, pi));
        ItemShow->SetShow(true);
    }
}

// If the pet is no longer at its position, the page keeps its last texts instead of going blank.
void PetItemTipsViewTipsPanel::RefrashDataShow() {
    const auto pet = PetAtTipPos(PosInBag);
    if (!pet) return;
    const std::string name = TableDef::GetTableString(TableDef::FIGHTPET, pet->PetID, TABFightPet::ShowName);
    // One text for both, so that a language may set them apart.
    TextName->SetText(Lan::Format("{0}级{1}", pet->Level, Lan::Translated(name)));
    TextSpiritual->SetText(Lan::Marked("灵性：$cur$(最大 $max$)",
                                       {{"$cur$", pet->CalcAttrFinalSpiritual()}, {"$max$", pet->CalcMaxSpiritual()}}));
    ActorAttr attr;
    pet->CalcAttrForCln(attr);
    // Both texts come from a single pass over the attributes, so line n of one belongs to line n
    // of the other.
    const PetAttrLines lines = BuildPetAttrLines(attr);
    TextAttr->SetText(lines.Names);
    TextAttrValue->SetText(lines.Values);
    // Skill clicks on this page do nothing.
    Skills.Fill(PrefabSkill, RTFSkillRoot, pet->SkillList, {});
}

// Nothing is worn yet: the notification makes the screen show the slot chooser for this position.
// While sellClick is false the click only makes its sound.
void PetItemTipsViewTipsPanel::OnWear() {
    PlayEffect(kClickSound);
    if (sellClick) API().NotifyMgr->Notify(NotifyKeys::PetItemTipsWear, PosInBag);
}

void PetItemTipsViewTipsPanel::OnUnWear() {
    PlayEffect(kClickSound);
    API().NotifyMgr->Notify(NotifyKeys::PetItemTipsUnWear, PosInBag);
}

// ---- The battle slots

void PetItemTipsViewPetItemCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, ImgQuality, ObjPartImg);
}

// A null pet and a pet with id 0 both count as an empty slot, which shows the placeholder and
// hides icon and frame.
void PetItemTipsViewPetItemCell::SetPetItem(const std::shared_ptr<PetItem>& pi) const {
    const bool empty = !pi || pi->PetID == 0;
    ObjPartImg->SetActive(empty);
    SetShow(ImgIcon, !empty);
    if (empty) return SetShow(ImgQuality, false);
    SetFrame(ImgQuality, pi->Quality);
    ImgIcon->SetSprite(ComSprite(TableDef::GetTableString(TableDef::FIGHTPET, pi->PetID, TABFightPet::Icon)));
}

void PetItemTipsViewWearPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(Item1, Item2);
    HANDLERS(Uix_OnClickPosition1, Uix_OnClickPosition2);
}

// The position is kept for the two slot buttons, which pass it on as the pet to wear. The chooser
// appears only if a pet is found there.
void PetItemTipsViewWearPanel::SetShowData(int posinbag) {
    BagPos = posinbag;
    if (!PetAtTipPos(posinbag)) return;
    const UserPetBag& bag = API().MyUser->UserPetBag;
    Item1->SetPetItem(bag.CurPet1);
    Item2->SetPetItem(bag.CurPet2);
    SetShow(true);
}

void PetItemTipsViewWearPanel::Uix_OnClickPosition1() {
    // The routine is started on the API object and not on this panel, whose view is closed by the
    // next statement.
    API().StartRoutine(API().MyUser->OnTryWearPet(BagPos, kPetSlot1Pos));
    API().ViewMgr->Close(ViewList::PetItemTipsView, ViewParams::NotCloseOher());
}

void PetItemTipsViewWearPanel::Uix_OnClickPosition2() {
    API().StartRoutine(API().MyUser->OnTryWearPet(BagPos, kPetSlot2Pos));
    API().ViewMgr->Close(ViewList::PetItemTipsView, ViewParams::NotCloseOher());
}

// ---- Pages and dots

void PetItemTipViewPageBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabPagingImage, FirstPagingImage, RTFBtnRoot);
}

// The list holds the fixed first dot plus count clones, so a count of 3 gives four dots, with
// indices 0 to 3. If that number is already there, nothing is rebuilt.
void PetItemTipViewPageBox::SetBtnCount(int count) {
    if (std::ssize(mImgList) == count + 1) return;
    for (const auto& child : RTFBtnRoot->Children()) {
        // The first dot is part of the layout and is put back into the list below, so it must
        // survive the clearing.
        if (child.Get() != &FirstPagingImage->Object()) child->Destroy();
    }
    mImgList.assign({FirstPagingImage});
    for (int number = 1; number <= count; ++number) {
        const auto dot = Clone(*PrefabPagingImage, RTFBtnRoot);
        dot->Object().SetName("PagingImg" + std::to_string(number));
        dot->SetShow(true);
        mImgList.push_back(dot);
    }
}

// Here max is the highest page index, not the number of pages. The strip is 30 wide per dot: max 3
// gives 120, and from max 29 on the width stays at 900.
void PetItemTipViewPageBox::SetBtnActive(int btnid, int max) {
    SetBtnCount(max);
    RTFBtnRoot->SetWidth(std::min(kDotWidth * static_cast<float>(max) + kDotWidth, kWidestDots));
    for (int index = 0; index < std::ssize(mImgList); ++index) mImgList[index]->SetAsActive(index == btnid);
}

void PetItemTipsViewSetPage::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PageList, PageBox, Scroll);
}

void PetItemTipsViewSetPage::OnStart() {
    if (Scroll) Scroll->SetBeginDragToContent({this, &PetItemTipsViewSetPage::OnDragPageOver});
}

// A drag that ends on the page already current changes nothing and makes no sound. A page that is
// not in PageList is treated as index 0.
void PetItemTipsViewSetPage::OnDragPageOver(const Ref<SceneObject>& rtf) {
    if (mCurRTF && mCurRTF == rtf) return;
    const auto found = std::ranges::find(PageList, rtf);
    mCurSelBtnID = found == PageList.end() ? 0 : static_cast<int>(found - PageList.begin());
    mCurRTF = rtf;
    PlayEffect(kPageSound);
    PageBox->SetBtnActive(mCurSelBtnID, mMaxPageCount);
}

// This only records the page; scrolling and drawing the dots are left to the caller. An id outside
// the list changes the index but keeps the previous mCurRTF.
void PetItemTipsViewSetPage::SetCurSelBtnId(int id) {
    mCurSelBtnID = id;
    if (id >= 0 && id < std::ssize(PageList)) mCurRTF = PageList[id];
}

// Only the index moves here. mCurRTF keeps the old page, so a following OnDragPageOver for the new
// one is not taken for a repeat and can update the dots.
void PetItemTipsViewSetPage::ScrollToLeftContent() {
    if (mCurSelBtnID <= 0 || mCurSelBtnID > std::ssize(PageList)) return;
    --mCurSelBtnID;
    Scroll->ScrollToContent(PageList[mCurSelBtnID]);
}

void PetItemTipsViewSetPage::ScrollToRightContent() {
    // Two limits apply, and the smaller one wins: the index may reach mMaxPageCount but must also
    // stay inside PageList.
    if (mCurSelBtnID >= mMaxPageCount || mCurSelBtnID + 1 >= std::ssize(PageList)) return;
    ++mCurSelBtnID;
    Scroll->ScrollToContent(PageList[mCurSelBtnID]);
}

// ---- The screen

void PetItemTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TipsPanel, WearPanel, LvUpPanel, SpiritPanel, ClearSkillPanel, SetPage, SummitPanel, bg);
    HANDLERS(Uix_OnCloseThisView, Uix_OnClickCloseWearPanel, Uix_OnShowEquipPetPanel, Uix_OnClickFosterBtn,
             Uix_OnClickDissmiss);
}

// The flag makes repeated calls harmless: opening twice without hiding in between does not
// register a handler twice. One table serves both directions, so what is registered is also what
// gets unregistered.
void PetItemTipsView::RegEvents(bool reg) {
    if (reg == mRegistered) return;
    mRegistered = reg;
    const std::pair<const char*, NotifyHandler> events[] = {
        {NotifyKeys::PetItemTipsWear, {this, &PetItemTipsView::OnWear}},
        {NotifyKeys::PetItemTipsUnWear, {this, &PetItemTipsView::OnUnWear}},
        {NotifyKeys::OnUserBagUpdate, {this, &PetItemTipsView::OnUserBagUpdate}},
        {NotifyKeys::OnUpdateUserMoney, {this, &PetItemTipsView::OnUpdateUserMoney}},
        {NotifyKeys::PetItemTipsStopEff, {this, &PetItemTipsView::OnStopEff}},
    };
    for (const auto& [key, handler] : events)
        reg ? API().NotifyMgr->Reg(key, handler) : API().NotifyMgr->UnReg(key, handler);
}

void PetItemTipsView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<PetItemTipsViewParams>();
    // Without parameters there is no pet position to work with, so the screen closes before
    // anything is registered or drawn.
    if (!params) return Uix_OnCloseThisView();
    mViewParam = *params;
    // The screen is kept between openings: each one starts with its buttons alive and its background shown.
    RestoreAfterRefusedDismissal();
    if (bg) bg->SetActive(true);
    SummitPanel->mainView = Ref<PetItemTipsView>(this);
    SummitPanel->tipPanel = TipsPanel;
    SummitPanel->Object().SetActive(false);
    RegEvents(true);
    // The pages share this one copy, made from the parameters, so what they are handed is not the
    // object in the bag. A missing pet is passed on as null.
    const auto pet = mViewParam.PetItem ? std::make_shared<PetItem>(*mViewParam.PetItem) : nullptr;
    TipsPanel->SetDataShow(mViewParam.BKind, mViewParam.PosInBag, pet);
    TipsPanel->SetShow(true);
    WearPanel->SetShow(false);
    LvUpPanel->SetDataShow(mViewParam.BKind, mViewParam.PosInBag, pet);
    SpiritPanel->SetDataShow(mViewParam.BKind, mViewParam.PosInBag, pet);
    ClearSkillPanel->SetDataShow(mViewParam.BKind, mViewParam.PosInBag, pet);
    // The 3 is the highest page index, which gives four dots with the first one active.
    SetPage->PageBox->SetBtnActive(0, 3);
    // Recording the first page before the scroll means that a page callback for it counts as a
    // repeat and plays no page sound.
    SetPage->SetCurSelBtnId(0);
    if (SetPage->Scroll && !SetPage->PageList.empty())
        SetPage->Scroll->ScrollToContent(SetPage->PageList.front(), true);
}

// The pages give up their own effects before the effects and prefabs are destroyed by name.
// Unregistering at the end keeps later pushes from redrawing a hidden screen.
void PetItemTipsView::OnHideParams(const ViewParams&) {
    LvUpPanel->DestroyEff();
    SpiritPanel->DestroyEff();
    API().UIEffMgr->DestroyEffectAndPrefab({"shengji", "zctl"});
    LvUpPanel->ResetData();
    RegEvents(false);
}

// The flag exists twice, here for the foster and dismiss buttons and on the first page for
// wearing, so both must be raised together or some buttons would stay dead.
void PetItemTipsView::RestoreAfterRefusedDismissal() {
    sellClick = true;
    TipsPanel->sellClick = true;
}

void PetItemTipsView::OnUserBagUpdate(const NotifyParams& params) {
    // The notification covers more than the pet bag; a push whose PBag entry is missing or not 1
    // is ignored.
    if (params.GetParams<int>("PBag").value_or(0) != 1) return;
    LvUpPanel->RefrashDataShow();
    SpiritPanel->RefrashDataShow();
    TipsPanel->RefrashDataShow();
    ClearSkillPanel->RefrashDataShow();
    const auto pet = PetAtTipPos(mViewParam.PosInBag);
    // The stored copy is renewed because the dismissal is opened from it. If the pet is gone it
    // becomes empty, and the dismiss button then does nothing.
    mViewParam.PetItem = pet ? std::optional<PetItem>(*pet) : std::nullopt;
}

void PetItemTipsView::OnUpdateUserMoney(const NotifyParams&) {
    // Only the level-up and spirit pages are told about money, and they redraw just their costs,
    // not the pet.
    LvUpPanel->RefreshMonry();
    SpiritPanel->RefreshMonry();
}

// The routine runs on the level-up page, the owner of the animation it resets.
void PetItemTipsView::OnStopEff(const NotifyParams&) { LvUpPanel->StartRoutine(LvUpPanel->ResetDataAndEff()); }

void PetItemTipsView::OnWear(const NotifyParams& params) { WearPanel->SetShowData(params.GetData<int>().value_or(0)); }

void PetItemTipsView::OnUnWear(const NotifyParams& params) {
    // A notification for another position must neither send this pet to rest nor close this
    // screen.
    if (params.GetData<int>().value_or(0) != mViewParam.PosInBag) return;
    API().StartRoutine(API().MyUser->OnTryUnWearPet(mViewParam.PosInBag));
    Uix_OnCloseThisView();
}

void PetItemTipsView::Uix_OnCloseThisView() {
    API().ViewMgr->Close(ViewList::PetItemTipsView, ViewParams::NotCloseOher());
}

void PetItemTipsView::Uix_OnClickCloseWearPanel() { WearPanel->SetShow(false); }

void PetItemTipsView::Uix_OnShowEquipPetPanel() { WearPanel->SetShow(true); }

// Each click moves one page to the right, and on the last page it has no effect.
void PetItemTipsView::Uix_OnClickFosterBtn() {
    if (sellClick) SetPage->ScrollToRightContent();
}

// The panel is made active before it is filled, and it works from the screen's own parameters,
// which the latest pet-bag push has kept current.
void PetItemTipsView::Uix_OnClickDissmiss() {
    if (!sellClick || !mViewParam.PetItem) return;
    SummitPanel->Object().SetActive(true);
    SummitPanel->InitSellPanel(mViewParam);
}

}  // namespace QZ::Game
