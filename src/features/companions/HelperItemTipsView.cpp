/*
 * Shows one companion in detail and sends the player's requests for it: wear, take off, level up,
 * reset, rune. OnParams keeps the parameters that say where the companion lies, and the record is
 * looked up from them at each refresh; if none is found, the screen closes. Requests run as
 * routines that draw nothing. Changes arrive through OnHelperBagUpdate, which updates the level-up
 * box and then the main panel. The box works out a gain by comparing the record with the level it
 * showed last. Handlers registered in OnParams are taken off in OnHideParams.
 */
#include "features/companions/HelperItemTipsView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "features/companions/HelperItemTipsViewData.h"
#include "features/guide/NoviceGuideManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/MemoryStreamEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/MyUserData.h"
#include "player/records/HelperCardGroup.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/figures/SkeloManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(UpgradeItemUI);
REGISTER_COMPONENT(HelperTipUpdateBoxUI);
REGISTER_COMPONENT(HelperTipPagingImg);
REGISTER_COMPONENT(HelperTipsPagingBoxUI);
REGISTER_COMPONENT(HelperTipsMoreInfoBoxUI);
REGISTER_COMPONENT(HelperTipsSummitPanel);
REGISTER_COMPONENT(HelperTipsMainPanel);
REGISTER_COMPONENT(HelperItemTipsView);

namespace {

namespace Costs = HelperGrowthCosts;
using Type = HelperItemTipsViewParams::Type;

constexpr char kLineBreak[] = "\r\n";
// One step of alpha out of 255: the image stays active but can hardly be seen until its sprite has
// arrived.
constexpr Color kNearlyClear = kWhite.WithAlpha(1 / 255.0f);
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A missing or invalid stack counts as 0, so costs can be compared without a null check.
int Stock(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack && stack->IsValid() ? stack->Count : 0;
}

int PlayerLevel() { return API().MyUser->Level; }

void CloseDetail() { API().ViewMgr->Close(ViewList::HelperItemTipsView, ViewParams::NotCloseOher()); }

}  // namespace

// ---- A cost cell

void UpgradeItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(UpgradeText, ExpendMaterialItem);
}

// May be called again: an item that is already there is kept.
void UpgradeItemUI::SetBagItem() {
    if (!ExpendMaterialItem) ExpendMaterialItem = API().LoadMgr->Instantiate<QZBagItem>(Ref<SceneObject>(&Object()));
}

// A shortfall colours just the owned count: 3 owned of 5 needed gives a red 3 before /5, while 5
// of 5 has one colour throughout.
std::string UpgradeItemUI::CostLabel(int costCount, int haveCount) {
    if (haveCount >= costCount) return fmt::format("<color=#F3F1D7>{}/{}</color>", haveCount, costCount);
    return fmt::format("<color=#E30800>{}</color><color=#F3F1D7>/{}</color>", haveCount, costCount);
}

void UpgradeItemUI::SetCostLabelShow(int costCount, int haveCount) const {
    UpgradeText->SetText(CostLabel(costCount, haveCount));
}

// ---- The level-up box

void HelperTipUpdateBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextComAttr, TextMaxAttr, TextBtnWear, TextLvName, TextTitle, TextLv, TextMaxLv, TextTip, TopTextPower,
           LvUpMaterialRoot, PrefabLvUpMaterial, ImgSliderFill, ObjFillUp, ObjTextMax, EffectRoot, CurNumEffectRoot,
           ObjUpgradeBtn, ObjOnKeyUpgradeBtn);
    HANDLERS(Uix_OnClickUpgradeBtn, Uix_OnClickOneKeyUpgradeBtn, Uix_OnClickCloseBtn);
}

// Looked up at each call instead of being kept, so callers see the current level and have to allow
// for null.
std::shared_ptr<HelperItem> HelperTipUpdateBoxUI::Companion() const { return mVPData ? GetHItem(*mVPData) : nullptr; }

// Hides both buttons in either case. DynamicLoadLvBox shows them afterwards if levelling is open,
// so this call has to come before that loop.
void HelperTipUpdateBoxUI::SetUnLockOrLockState(bool isLock, int level) const {
    ObjUpgradeBtn->SetActive(false);
    ObjOnKeyUpgradeBtn->SetActive(false);
    TextTip->Object().SetActive(isLock);
    if (isLock) TextTip->SetText(Lan::Marked("角色达到%lv%级后解锁升级", "%lv%", level));
}

// Fills the box when it is opened. It also sets mCurrentLevel, from which RefrashUpGradeShow
// counts the next gain, so opening plays no level-up effect.
void HelperTipUpdateBoxUI::DynamicLoadLvBox(const HelperItemTipsViewParams& vpdata) {
    mVPData = vpdata;
    const auto helper = Companion();
    if (!helper) return;
    mLimitLv = MyUserData::GetFunctionLimitLevel("各功能开放等级_援助升级");
    SetUnLockOrLockState(PlayerLevel() < mLimitLv, mLimitLv);
    // With a limit of 20, a player at 19 sees the hint and no buttons; at 20 the costs and buttons
    // appear, unless the companion has reached kMaxLevel.
    const bool open = helper->Level < kMaxLevel && PlayerLevel() >= mLimitLv;
    for (const auto& object : {LvUpMaterialRoot, ObjUpgradeBtn, ObjOnKeyUpgradeBtn}) object->SetActive(open);
    const bool top = helper->Level >= kMaxLevel;
    TextMaxLv->SetText(top ? Lan::Translated("最大") : Lan::Marked("$lv$级<size=25>(最大)</size>", "$lv$", kMaxLevel));
    ObjFillUp->SetActive(top);
    ObjTextMax->SetActive(top);
    mCurrentLevel = helper->Level;
    SetUpgradeAttr(*helper);
    // Cells are cloned once and then refilled; new ones are made when the list is empty or the
    // root has lost its children.
    if (LvUpMaterialRoot->ChildCount() == 0 || mExpendlist.empty()) SetExpendMaterial();
    RefrashExpendMaterial(helper->Level);
    const Color tint = DEFQuality::GetQualityColor(helper->Quality);
    TextLvName->SetText(GetHelperItemName(vpdata));
    TextLvName->SetColor(tint);
    TextTitle->SetText(GetHelperItemTitle(vpdata));
    TextTitle->SetColor(tint);
    TextBtnWear->SetText(GetStateBtnShow(helper->HelperID));
}

// Builds two texts whose lines must match, current values on the left and highest values on the
// right, and notes in mDic the height of each attribute line for SetComNumEffect.
void HelperTipUpdateBoxUI::SetUpgradeAttr(const HelperItem& hltem) {
    TextLv->SetText(Lan::Marked("$lv$级", "$lv$", hltem.Level));
    const std::vector<AttrShow> current = hltem.MakeAttrShow();
    // Writing the record to bytes and reading it back gives a separate copy, whose level can be
    // raised to the maximum without touching the player's companion.
    auto top = QZBase::MemoryStreamEx::ConvertBytesToObj<HelperItem>(QZBase::MemoryStreamEx::ConvertObjToBytes(hltem));
    if (!top) return;
    top->Level = kMaxLevel;
    std::map<int, int> most;
    // If an attribute kind occurs twice, the first maximum stays, as try_emplace does not
    // overwrite.
    for (const AttrShow& line : top->MakeAttrShow()) most.try_emplace(line.AttrKind, line.Value);

    std::string left = "<color=#F9DB13>" + Lan::Translated("战斗属性：") + "</color>";
    std::string right;
    const int attack = hltem.GetExtureAttackPercent();
    const int defence = hltem.GetExtureDefencePercent();
    int counter = 0;
    mDic.clear();
    for (const AttrShow& line : current) {
        // Lines that carry their own description are left out of both columns.
        if (!line.Des.empty()) continue;
        const bool percent = ALLAttrDef::IsPercent(line.AttrKind);
        left += kLineBreak + Lan::Translated(ALLAttrDef::String(line.AttrKind)) + " +" + std::to_string(line.Value) +
                (percent ? "%" : "");
        // Added even when no maximum is found, or the two columns would slip against each other.
        right += kLineBreak;
        if (const auto found = most.find(line.AttrKind); found != most.end()) {
            if (hltem.Level == kMaxLevel)
                right += "(" + Lan::Translated("最大") + ")";
            else
                right += "(" + Lan::Translated("最大") + ": " + std::to_string(found->second) + (percent ? "%)" : ")");
        }
        // Counts the rows below the heading. A bonus row raises the counter without an entry in
        // mDic: attack in row 1 with its bonus in row 2 puts the next attribute in row 3, at -3 *
        // kLineHeight.
        ++counter;
        mDic.emplace_back(counter, -kLineHeight * static_cast<float>(counter));
        if (attack > 0 && ALLAttrDef::IsAtk(line.AttrKind)) {
            left += std::string(kLineBreak) + "    " + std::to_string(attack) + "%" + Lan::Translated("增强攻击");
            right += kLineBreak;
            ++counter;
        }
        if (defence > 0 && ALLAttrDef::IsDef(line.AttrKind)) {
            left += std::string(kLineBreak) + "    " + std::to_string(defence) + "%" + Lan::Translated("增强防御");
            right += kLineBreak;
            ++counter;
        }
    }
    TextComAttr->SetText(left);
    TextMaxAttr->SetText(right);
    mCurNeedEffCount = counter;
}

// Makes a fixed number of cells; RefrashExpendMaterial decides for each level how many of them are
// seen.
void HelperTipUpdateBoxUI::SetExpendMaterial() {
    mExpendlist.clear();
    for (int i = 0; i < kMaterialCells; ++i) {
        const auto cell = Clone(*PrefabLvUpMaterial, LvUpMaterialRoot);
        cell->SetBagItem();
        mExpendlist.push_back(cell);
    }
}

// A level without cost entries leaves the cells as they were. Otherwise each cell takes one entry,
// up to the end of the shorter list.
void HelperTipUpdateBoxUI::RefrashExpendMaterial(int currentlevel) {
    const auto& entries = ItemGroupStaticInfo::Get(Costs::CostGroupKey(currentlevel)).ItemList;
    if (entries.empty()) return;
    std::size_t i = 0;
    for (; i < entries.size() && i < mExpendlist.size(); ++i) {
        const ItemGroupVO& entry = entries[i];
        // A kind other than 1 is logged, yet the entry is still shown as an item.
        if (entry.Kind != 1) LogError("消耗物品类型有误,等级为：{}", currentlevel);
        const auto& cell = mExpendlist[i];
        if (!cell->ExpendMaterialItem) continue;
        cell->ExpendMaterialItem->IsCanClick = true;
        // The cost label gives owned and needed amounts, so the item's own count is switched off.
        cell->ExpendMaterialItem->ShowItemCount = false;
        cell->ExpendMaterialItem->SetDataDropResult({DropKind::Item, entry.ID, entry.Count});
        cell->SetCostLabelShow(entry.Count, Stock(entry.ID));
        // An earlier level with fewer entries may have hidden this cell.
        cell->SetShow(true);
        cell->ExpendMaterialItem->SetShow(true);
    }
    // Two entries hide the cells from index 2 on.
    for (std::size_t hide = entries.size(); hide < mExpendlist.size(); ++hide) mExpendlist[hide]->SetShow(false);
}

// Hands over the stock lookup itself, so the answer follows the bag at the moment of the call.
int HelperTipUpdateBoxUI::GetMaxLevel(int curlevel) {
    return Costs::MaxAffordableLevel(curlevel, &Stock,
                                     [](int level) { LogError("援助升级消耗物品类型有误，等级为：{}", level); });
}

void HelperTipUpdateBoxUI::Uix_OnClickUpgradeBtn() {
    const auto helper = Companion();
    if (!helper) return;
    if (helper->Level >= kMaxLevel) return API().SysMessage_Red(Lan::Str("已达最大等级"));
    mBar.Steps = 1;
    API().StartRoutine(TryLevelUpHelper(helper->Level + 1));
}

// Asks for as many levels as the materials pay for, cut at kOneKeyStepCap. From level 10 with
// materials up to 13, diff is 3: the request names 13 if the cap is 3 or more, otherwise 10 plus
// the cap.
void HelperTipUpdateBoxUI::Uix_OnClickOneKeyUpgradeBtn() {
    const auto helper = Companion();
    if (!helper) return;
    if (helper->Level >= kMaxLevel) return API().SysMessage_Red(Lan::Str("已达最大等级"));
    const int most = GetMaxLevel(helper->Level);
    const int diff = most - mCurrentLevel;
    if (diff <= 0) {
        mBar.Steps = 0;
        return API().SysMessage_Red(Lan::Str("材料不足"));
    }
    mBar.Steps = std::min(diff, Costs::kOneKeyStepCap);
    API().StartRoutine(TryLevelUpHelper(diff <= Costs::kOneKeyStepCap ? most : mCurrentLevel + Costs::kOneKeyStepCap));
}

// A companion may lead the player by the number of levels in the parameter, and a negative number
// counts as 0. With a lead of 5 and player level 30, a companion at 34 sends the request and one
// at 35 gets the message. Nothing is drawn here; the new level appears through RefrashUpGradeShow.
Routine HelperTipUpdateBoxUI::TryLevelUpHelper(int levelnum) {
    if (!mVPData) co_return;
    const auto helper = GetHItem(*mVPData);
    const int type = RequestType(*mVPData);
    if (!helper || type == 0 || helper->Level >= kMaxLevel) co_return;
    const int lead = Tables().GetParameter<int>("援助等级差值");
    const int allowed = std::max(lead, 0);
    if (helper->Level < PlayerLevel() + allowed) {
        co_await API().MyUser->OnLvUpHelperItem(type, mVPData->PosInBag, helper->HelperID, levelnum);
        co_return;
    }
    API().SysMessage_Red(lead < 1 ? Lan::Str("佣兵不可超过玩家等级！")
                                  : Lan::Marked("佣兵不可超过玩家等级%level%级！", "%level%", allowed));
}

void HelperTipUpdateBoxUI::Uix_OnClickCloseBtn() { CloseDetail(); }

// Runs after a bag change, whatever caused it. The gain has to be taken before mCurrentLevel is
// overwritten: level 12 against 10 shown gives 2 and the one-key sound, a gain of 1 the level-up
// sound, and 0 or less neither sound nor effects.
void HelperTipUpdateBoxUI::RefrashUpGradeShow(const HelperItemTipsViewParams& vpdata) {
    const auto helper = GetHItem(vpdata);
    if (!helper) return;
    // Clears the effect of an earlier gain; UIEffect may then refer to nothing, which StepBar
    // tests.
    EffectRoot->DestroyChildren();
    const int gained = helper->Level - mCurrentLevel;
    // The bar waits for a push that shows a higher level: without one, a press starts nothing before the reply.
    mBar.Begin(gained);
    const bool top = helper->Level >= kMaxLevel;
    TextMaxLv->SetText(top ? Lan::Translated("最大") : Lan::Marked("$lv$级<size=25>(最大)</size>", "$lv$", kMaxLevel));
    ObjTextMax->SetActive(top);
    if (top) {
        for (const auto& object : {LvUpMaterialRoot, ObjUpgradeBtn, ObjOnKeyUpgradeBtn}) object->SetActive(false);
    } else if (PlayerLevel() >= mLimitLv) {
        for (const auto& object : {LvUpMaterialRoot, ObjUpgradeBtn, ObjOnKeyUpgradeBtn}) object->SetActive(true);
    }
    if (gained > 1) PlayEffect("动画音效_03一键操作");
    if (gained == 1) PlayEffect("动画音效_01升级音效");
    mVPData = vpdata;
    mCurrentLevel = helper->Level;
    TextLvName->SetText(GetHelperItemName(vpdata));
    SetUpgradeAttr(*helper);
    TextComAttr->Object().SetAnchoredPosition({TextComAttr->Object().AnchoredPosition().x, 0});
    // Without a gain the cost cells stay as they are; changes of stock reach them through
    // OnUserBagUpdate.
    if (gained <= 0) return;
    TextMaxAttr->Object().SetAnchoredPosition({TextMaxAttr->Object().AnchoredPosition().x, 0});
    UIEffect = API().UIEffMgr->LoadEffect("shengji", EffectRoot, true, 200000);
    // Needs the offsets that SetUpgradeAttr has just rebuilt in mDic.
    SetComNumEffect(CurNumEffectRoot);
    RefrashExpendMaterial(helper->Level);
}

// Places one glint for each attribute line, up to kMostNumberEffects; a load that fails still uses
// up its turn.
void HelperTipUpdateBoxUI::SetComNumEffect(const Ref<SceneObject>& root) const {
    int made = 0;
    for (const auto& [line, offset] : mDic) {
        if (made++ >= kMostNumberEffects) break;
        if (const auto glint = API().UIEffMgr->LoadEffect("tfjm1", root, true, 500))
            glint->Object().SetLocalPosition({0, offset, 0});
    }
}

// Spaces the glints evenly instead of reading mDic: a count of 3 puts them at -41, -82 and -123,
// and 0 or less makes none.
void HelperTipUpdateBoxUI::SetHideNumEffect(const Ref<SceneObject>& root, int count) const {
    for (int i = 1; i <= std::min(count, kMostNumberEffects); ++i) {
        if (const auto glint = API().UIEffMgr->LoadEffect("tfjm1", root, true, 500))
            glint->Object().SetLocalPosition({0, -41.0f * static_cast<float>(i), 0});
    }
}

void HelperTipUpdateBoxUI::DestroyEff() const { CurNumEffectRoot->DestroyChildren(); }

// Nothing happens until the bar reports its end; then effect and bar are cleared together.
// ObjFillUp waits for this moment, so the full mark does not appear while the bar is still
// running.
void HelperTipUpdateBoxUI::StepBar() {
    if (!mBar.Step(*ImgSliderFill)) return;
    // The end: the effect may have gone with its root meanwhile.
    if (UIEffect) UIEffect->DestroyNow();
    UIEffect = nullptr;
    mBar.Reset();
    if (mCurrentLevel == kMaxLevel) ObjFillUp->SetActive(true);
}

// Puts the box at rest, with the fill at a fifth. UIEffect is cleared because its object goes with
// the children of EffectRoot.
void HelperTipUpdateBoxUI::ResetData() {
    mBar.Reset();
    ImgSliderFill->SetFillAmount(0.2f);
    EffectRoot->DestroyChildren();
    UIEffect = nullptr;
    DestroyEff();
}

// The box can be destroyed during the wait, hence the reference taken before it and tested after
// it.
Routine HelperTipUpdateBoxUI::ResetDataAndEff() {
    const Ref<HelperTipUpdateBoxUI> self = this;
    co_await Seconds{0.2f};
    if (!self) co_return;
    ResetData();
    if (const auto helper = Companion()) ObjFillUp->SetActive(helper->Level >= kMaxLevel);
}

// ---- The dots and the pages

void HelperTipPagingImg::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjActive);
}

void HelperTipsPagingBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabPagingImage, RTFBtnRoot, GuidePagingImage);
}

// The list holds count + 1 dots, since GuidePagingImage is entry 0: a count of 2 gives that dot
// and two clones. If the number already fits, nothing is rebuilt, so SetBtnActive can call this at
// each page change.
void HelperTipsPagingBoxUI::SetBtnCount(int count) {
    if (static_cast<int>(mImgList.size()) == count + 1) return;
    std::vector<Ref<SceneObject>> old;
    // Collected first and destroyed later, so nothing disappears during the walk. The guide dot is
    // spared because it is used again.
    for (const auto& child : RTFBtnRoot->Children())
        if (child != Ref<SceneObject>(&GuidePagingImage->Object())) old.push_back(child);
    mImgList.clear();
    mImgList.push_back(GuidePagingImage);
    for (const auto& child : old) child->DestroyNow();
    for (int i = 1; i <= count; ++i) {
        const auto dot = Clone(*PrefabPagingImage, RTFBtnRoot);
        dot->Object().SetName("PagingImg" + std::to_string(i));
        dot->SetShow(true);
        mImgList.push_back(dot);
    }
}

// Here max is the index of the last dot. The width grows by 30 for each dot: 90 for max = 2, and
// the ceiling of 900 is reached at max = 29.
void HelperTipsPagingBoxUI::SetBtnActive(int btnid, int max) {
    SetBtnCount(max);
    RTFBtnRoot->SetWidth(std::min(30.0f * static_cast<float>(max) + 30, 900.0f));
    for (int i = 0; i <= max && i < static_cast<int>(mImgList.size()); ++i) mImgList[i]->SetAsActive(i == btnid);
}

void HelperTipsMoreInfoBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFGuideRoot, RTFCorauaRoot, RTFUpgradeRoot, HelperTipsPagingBox, Scroll);
}

// Runs again from InitHelperTipsMoreInfoBox, so it has to bear repetition.
void HelperTipsMoreInfoBoxUI::OnStart() {
    if (Scroll) Scroll->SetBeginDragToContent({this, &HelperTipsMoreInfoBoxUI::OnDragPageOver});
}

// Sets page 0 by hand instead of through MakeCurrent, so opening sends no page notification.
void HelperTipsMoreInfoBoxUI::InitHelperTipsMoreInfoBox(const HelperItemTipsViewParams& vpdata) {
    if (!GetHItem(vpdata)) return;
    HelperTipsPagingBox->SetBtnActive(0, MaxPageCount);
    mCurSelBtnID = 0;
    // A tab may be pressed before the panel's first frame.
    OnStart();
    // Every opening starts on the level-up page, without a glide.
    if (Scroll && Scroll->Content) {
        Scroll->StopMovement();
        Scroll->Content->SetAnchoredPosition({0, Scroll->Content->AnchoredPosition().y});
    }
}

void HelperTipsMoreInfoBoxUI::ScrollToPage(const Ref<SceneObject>& root) const {
    if (Scroll) Scroll->ScrollToContent(root);
}

// A drag that comes back to the page it started from stops at the first test, so the notification
// goes out once for each real change.
void HelperTipsMoreInfoBoxUI::MakeCurrent(int page, std::string_view notify) {
    if (mCurSelBtnID == page) return;
    mCurSelBtnID = page;
    API().NotifyMgr->Notify(notify);
    HelperTipsPagingBox->SetBtnActive(page, MaxPageCount);
}

// Ties page numbers to the roots: level-up 0, guide 1, RTFCorauaRoot 2. Arriving at the guide
// sends the notification that HelperItemTipsView answers with ResetDataAndEff, which puts the
// level-up box at rest. A root that matches none of the three gets the sound alone.
void HelperTipsMoreInfoBoxUI::OnDragPageOver(const Ref<SceneObject>& rtf) {
    PlayEffect("事件音效_07滑动_滑动切换音效");
    if (rtf == RTFGuideRoot) return MakeCurrent(1, NotifyKeys::OnHelperItemTipViewResetLvUp);
    if (rtf == RTFCorauaRoot) return MakeCurrent(2, NotifyKeys::OnHelperItemTipViewStopEff);
    if (rtf == RTFUpgradeRoot) return MakeCurrent(0, NotifyKeys::OnHelperItemTipViewStopEff);
}

// ---- The dismissal price

void HelperTipsSummitPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, TextPrice);
    HANDLERS(Uix_OnClickCancelBtn);
}

// Qualities 0 to 6 have a price; any other value is kept from being used as an index and shows 0.
void HelperTipsSummitPanel::SetSummitPanel(int quality) const {
    ImgIcon->SetSprite(API().IconMgr->GetComAtlasImg("itemicon:dj0005"));
    const int price = quality >= 0 && quality <= 6 ? kHelperSellCount[quality] : 0;
    TextPrice->SetText(Lan::Translated("遣散将获得 ") + std::to_string(price));
}

// ---- The main panel

void HelperTipsMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextTitle, TextName, TextPower, TextBtnWear, TextLv, ImgHalf, ImgHalfBK, ImgBtnRune, ScaleRoot,
           lineImageRect, RTFInfoBox, RTFScrollContent, ObjTip, RTFHalfBody, ObjBtnsBag, ObjBtnsSBag, skeloParent,
           skeloMaskRect, helperResetBtnObj, AttrBox, SkillBox, LegendBox, SuitBox, RuneBox, AutoSize);
}

void HelperTipsMainPanel::OnWake() {
    QZUIPanel::OnWake();
    if (lineImageRect) lineImageRect->SetSize({Lan::GetCurUseLanguage() == Language::English ? 216.0f : 136.0f, 2});
}

// Without data the normal buttons show, as for any companion outside the reserve. The rest is
// drawn by OnRefreshShow.
void HelperTipsMainPanel::SetData(const std::optional<HelperItemTipsViewParams>& data) {
    mVPData = data;
    const bool reserve = data && data->CurType == Type::CurSpareBagHelperItem;
    ObjBtnsBag->SetActive(!reserve);
    ObjBtnsSBag->SetActive(reserve);
}

void HelperTipsMainPanel::SetHelperResetBtnState() const {
    helperResetBtnObj->SetActive(mVPData && mVPData->CurType != Type::CurEquipHelperItem);
}

// Answers false when no companion is found, and Refresh then closes the screen. It also runs after
// each bag change, so it renews the texts and boxes completely.
bool HelperTipsMainPanel::OnRefreshShow() {
    SetHelperResetBtnState();
    const auto helper = mVPData ? GetHItem(*mVPData) : nullptr;
    if (!helper) return false;
    const Color tint = DEFQuality::GetQualityColor(helper->Quality);
    TextTitle->SetText(GetHelperItemTitle(*mVPData));
    TextName->SetText(GetHelperItemName(*mVPData));
    TextPower->SetText(GetPowerQuality(*mVPData));
    for (const auto& text : {TextTitle, TextName, TextPower}) text->SetColor(tint);
    ImgHalfBK->SetSprite(API().IconMgr->GetComAtlasImg(GetQualitySpriteOfHalfBK(*mVPData)));
    const std::string model = Tables().GetTableString(TableDef::HELPER, helper->HelperID, TABHelper::Model);
    // Dimmed until SetBackGround is done, so the old picture does not stand beside the new name.
    ImgHalf->SetColor(kNearlyClear);
    // A picture of the companion shown before would land on this one: the last load gives way.
    mLoad.Stop();
    mLoad = API().StartRoutine(SetBackGround("imgs/halfbody/" + model));
    AttrBox->SetHelperData(*helper);
    SkillBox->SetHelperData(helper.get());
    LegendBox->SetHelperData(helper.get());
    SuitBox->SetHelperData(helper.get());
    RuneBox->SetRunBoxData(helper.get());
    ImgBtnRune->SetColor(helper->Rune && helper->Rune->RuneID != 0 ? kWhite : kGrey);
    AutoSize->UpdateY();
    TextBtnWear->SetText(GetStateBtnShow(helper->HelperID));
    // The tip and the bobbing share one condition. When it fails, the picture has to be put back,
    // since OnUpdate leaves it wherever the swing had got to.
    mIsPlayAnim = JudgeIsNeedShowTip(helper->Level, helper->AppendLv);
    ObjTip->SetActive(mIsPlayAnim);
    if (!mIsPlayAnim) ResetHalfBodyPos();
    CheckAddSkelo(model);
    return true;
}

// Tells whether a level-up is possible now: below the top, below the player's level plus the lead,
// feature open and materials in stock. The cost lookup stands last, so it is skipped once a
// simpler test has failed. The second parameter plays no part.
bool HelperTipsMainPanel::JudgeIsNeedShowTip(int curlevel, int) {
    return curlevel < HelperTipUpdateBoxUI::kMaxLevel && curlevel < PlayerLevel() + Costs::LevelLead() &&
           PlayerLevel() >= MyUserData::GetFunctionLimitLevel("各功能开放等级_援助升级") &&
           JudgeIsHaveCostMaterial(Costs::CostGroupKey(curlevel));
}

// Each entry must be covered by its own stock. An empty cost group counts as covered, since all_of
// is true for an empty list.
bool HelperTipsMainPanel::JudgeIsHaveCostMaterial(const std::string& helperupgradeskey) {
    return std::ranges::all_of(ItemGroupStaticInfo::Get(helperupgradeskey).ItemList,
                               [](const ItemGroupVO& entry) { return Stock(entry.ID) >= entry.Count; });
}

void HelperTipsMainPanel::OnUpdate() {
    if (mIsPlayAnim) PlayIntensityAnim(Time::Delta());
}

// Swings by 20 around y = 85, thus between 65 and 105, once in about 1.26 seconds (2 pi / 5).
// Adding up time instead of frames keeps the pace independent of the frame rate.
void HelperTipsMainPanel::PlayIntensityAnim(float delta) {
    mIconMoveR += delta;
    const float y = 80 + 20 * std::sin(5 * mIconMoveR) + 5;
    RTFHalfBody->SetAnchoredPosition({RTFHalfBody->AnchoredPosition().x, y});
}

void HelperTipsMainPanel::ResetHalfBodyPos() const {
    RTFHalfBody->SetAnchoredPosition({RTFHalfBody->AnchoredPosition().x, 100});
}

// The path is taken by value, because the routine can outlive the string its caller passed.
Routine HelperTipsMainPanel::SetBackGround(std::string img) {
    if (img.empty()) co_return;
    // The path last asked for is not loaded again, but the tint that OnRefreshShow has just dimmed
    // has to be restored.
    if (img == mImgHalfPath) {
        ImgHalf->SetColor(kWhite);
        co_return;
    }
    // Noted before the wait, so the routine can tell afterwards whether a later call has asked for
    // another picture.
    mImgHalfPath = img;
    const Ref<HelperTipsMainPanel> self = this;
    std::shared_ptr<Sprite> picture;
    co_await LoadManager::AsyncLoadHalfBody(img, [&picture](std::shared_ptr<Sprite> loaded) { picture = loaded; });
    // The screen may have gone, or moved on to another companion, meanwhile.
    if (!self || mImgHalfPath != img) co_return;
    ImageEx::SetHalfBodySprite(ImgHalf, picture);
    // If no sprite came, the image stays nearly clear.
    ImgHalf->SetColor(picture ? kWhite : kNearlyClear);
    if (picture) ImgHalf->SetNativeSize();
}

// The offset has two uses: kNoSkelo means the flat picture is shown, any other value is the height
// of the figure in its parent. The figure is kept while the model stays the same, as refreshes
// come often, and is replaced when the model changes.
void HelperTipsMainPanel::CheckAddSkelo(const std::string& helperModelId) {
    const int offset = SkeloManager::HelperIsHaveSkelo(helperModelId);
    if (offset == SkeloManager::kNoSkelo) {
        ImgHalf->Object().SetActive(true);
        return ClearSkelo();
    }
    if (!curShowSkeloId.empty() && curShowSkeloId != helperModelId) ClearSkelo();
    curShowSkeloId = helperModelId;
    ImgHalf->Object().SetActive(false);
    skeloMaskRect->SetSize({GetMaskWidth(helperModelId), 684});
    if (!skeloHelperobj) {
        skeloHelperobj =
            LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(ParseInt(helperModelId).value_or(0)), skeloParent);
        if (!skeloHelperobj) return;
        skeloHelperobj->SetLocalPosition({0, static_cast<float>(offset), 0});
        // The parent carries the scale of the model; the figure's own scale is set to 1 so that
        // the two do not multiply.
        skeloParent->SetLocalScale(GetSkeloScale(helperModelId));
        skeloHelperobj->SetLocalScale(1);
    }
    skeloHelperobj->SetActive(true);
}

// The id is forgotten with the object, so the next CheckAddSkelo loads a figure afresh.
void HelperTipsMainPanel::ClearSkelo() {
    if (skeloHelperobj) skeloHelperobj->DestroyNow();
    skeloHelperobj = nullptr;
    curShowSkeloId.clear();
}

// Exceptions by model id, with 0.7 for the rest. Ids are compared as text, so the leading zero
// counts: 0116 gives 0.5, but 116 would get the default.
float HelperTipsMainPanel::GetSkeloScale(std::string_view id) {
    if (id == "0116") return 0.5f;
    if (id == "0407" || id == "0607" || id == "0716") return 0.6f;
    if (id == "0312" || id == "0710" || id == "0906" || id == "1504") return 0.65f;
    if (id == "0316" || id == "0704") return 0.8f;
    return 0.7f;
}

// Compares ids as text too; a model that is not listed gets 1080.
float HelperTipsMainPanel::GetMaskWidth(std::string_view id) {
    if (id == "0101" || id == "0704") return 800;
    if (id == "0202") return 896;
    return 1080;
}

void HelperTipsMainPanel::Clear() const { CloseDetail(); }

// ---- The screen

void HelperItemTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, MoreInfoPanel, SummitPanel, HelperTipUpdateBox, HelperTipsMoreInfoBox, ObjBigBtn, RTFContent,
           descriptionTipRect, tipContentRect, descriptionText, ObjBtnDebug);
    HANDLERS(Uix_HelperWear, Uix_OnClickMorebtn, Uix_OnClickBigButton, Uix_OnOpenHelperRune, Uix_OnClickReset,
             Uix_OnLevelUp, Uix_ClickOpenDescription, Uix_CloseDescription, Uix_OnPageGuide, Uix_OnPageThird,
             Uix_OnPageUpgrade, Uix_EditorDebugHelperItem);
}

// Keeps a copy of the parameters, from which the later notifications and buttons work. Without
// companion data Refresh finds no record and closes the screen.
void HelperItemTipsView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<HelperItemTipsViewParams>();
    mVPData = data ? std::optional(*data) : std::nullopt;
    mIsOverOpen = true;
    MainPanel->SetData(mVPData);
    // The three handlers here and the three in OnHideParams must stay the same.
    API().NotifyMgr->Reg(NotifyKeys::OnHelperBagUpdate, {this, &HelperItemTipsView::OnHelperBagUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &HelperItemTipsView::OnUserBagUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnHelperItemTipViewResetLvUp,
                         {this, &HelperItemTipsView::OnHelperItemTipViewResetLvUp});
    MainPanel->SetShow(true);
    Refresh();
    ObjBigBtn->SetActive(false);
    SummitPanel->SetShow(false);
    descriptionTipRect->SetActive(false);
    ObjBtnDebug->SetActive(GlobalAPI::IsInnerDebug());
    // Limit for the rune button; the level-up box keeps one of its own.
    mLimitLv = Tables().GetParameter<int>("各功能开放等级_援助纹身");
}

void HelperItemTipsView::Refresh() {
    if (!MainPanel->OnRefreshShow()) Clear();
}

// Leaves the screen ready for its next opening, with effects gone, bar at rest and the content
// scrolled back to its start.
void HelperItemTipsView::OnHideParams(const ViewParams&) {
    HelperTipUpdateBox->DestroyEff();
    API().UIEffMgr->DestroyEffectAndPrefab({"tiaojiao", "shengji", "tfjm1"});
    HelperTipUpdateBox->ResetData();
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperBagUpdate, {this, &HelperItemTipsView::OnHelperBagUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &HelperItemTipsView::OnUserBagUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperItemTipViewResetLvUp,
                           {this, &HelperItemTipsView::OnHelperItemTipViewResetLvUp});
    MainPanel->SetShow(true);
    // The exchange clears the mark, so the guide is told of one closing for each opening even if
    // this runs twice.
    if (std::exchange(mIsOverOpen, false)) {
        API().StartRoutine(API().GuideMgr->OnTrigger(NoviceGuideTrigger::关闭界面,
                                                     std::string(ViewList::HelperItemTipsView), Vec3(0)));
    }
    RTFContent->SetAnchoredPosition({0, 0});
}

// Tests the whole tree for the box, so one under a hidden parent counts as not shown.
bool HelperItemTipsView::UpdateBoxShown() const {
    return MoreInfoPanel->Object().IsActive() && HelperTipUpdateBox->Object().IsActiveInTree();
}

// The box goes first, since Refresh may close the screen.
void HelperItemTipsView::OnHelperBagUpdate(const NotifyParams&) {
    if (!mVPData) return;
    if (UpdateBoxShown()) HelperTipUpdateBox->RefrashUpGradeShow(*mVPData);
    Refresh();
}

// Items changed, not the companion, so just the costs of its current level are redrawn.
void HelperItemTipsView::OnUserBagUpdate(const NotifyParams&) {
    if (!mVPData || !UpdateBoxShown()) return;
    if (const auto helper = GetHItem(*mVPData)) HelperTipUpdateBox->RefrashExpendMaterial(helper->Level);
}

void HelperItemTipsView::OnHelperItemTipViewResetLvUp(const NotifyParams&) {
    API().StartRoutine(HelperTipUpdateBox->ResetDataAndEff());
}

// The action depends on where the companion lies. From the bag it is offered as a pet's supporter,
// or, if it supports a pet already, its slot is sent with id 0, or else it goes to the formation.
// A worn one is taken off. For a reserve companion nothing is sent. All of these end by closing
// the screen.
void HelperItemTipsView::Uix_HelperWear() {
    if (!mVPData) return;
    MyUserData& user = *API().MyUser;
    if (mVPData->CurType == Type::CurBagHelperItem) {
        const auto entry = user.HelperBag.GetByPos(mVPData->PosInBag);
        if (mVPData->IsAsPetHelper && entry) {
            API().NotifyMgr->Notify(NotifyKeys::OnHelperTipsClickForPet, entry->HelperID);
        } else if (!mVPData->IsAsPetHelper && entry && user.PetHelper.FindHelperPos(entry->HelperID) >= 1) {
            API().StartRoutine(user.OnWearPetHelper(user.PetHelper.FindHelperPos(entry->HelperID), 0));
        } else {
            API().StartRoutine(user.OnTryWearHelper(mVPData->PosInBag));
        }
    } else if (mVPData->CurType == Type::CurEquipHelperItem) {
        API().StartRoutine(user.OnTryUnWearHelper(mVPData->PosInBag));
    }
    Clear();
}

// Loading the box sets the level from which gains are counted, so this has to run each time the
// pages are opened.
void HelperItemTipsView::Uix_OnClickMorebtn() {
    if (!mVPData) return Clear();
    ObjBigBtn->SetActive(true);
    MoreInfoPanel->SetShow(true);
    HelperTipsMoreInfoBox->InitHelperTipsMoreInfoBox(*mVPData);
    HelperTipUpdateBox->DynamicLoadLvBox(*mVPData);
}

// The companion may have gained levels on the other pages, so the main panel is drawn anew.
void HelperItemTipsView::Uix_OnClickBigButton() {
    MainPanel->SetShow(true);
    ObjBigBtn->SetActive(false);
    Refresh();
    HelperTipUpdateBox->ResetData();
}

// A player level too low and a reserve companion are refused with a message; a record without a
// request type is passed over in silence.
void HelperItemTipsView::Uix_OnOpenHelperRune() {
    if (!mVPData) return;
    if (PlayerLevel() < mLimitLv) return API().SysMessage_Green(std::to_string(mLimitLv) + "级解锁");
    if (mVPData->CurType == Type::CurSpareBagHelperItem) return API().SysMessage_Red(Lan::Str("预备佣兵无法铭文"));
    if (RequestType(*mVPData) == 0) return;
    // Built before Clear, so the rune screen gets its data independently of the closing of this
    // one.
    const HelperRuneViewParams rune = HelperRuneViewParams::FromDetail(*mVPData);
    Clear();
    API().NotifyMgr->Notify(NotifyKeys::OnSaveHelperBagIndex);
    API().ViewMgr->Open(ViewList::HelperRuneView, ViewParams::CloseOther(rune));
}

// A missing companion gets the same message as one at level 1. The confirmation comes later, when
// this screen may be gone, hence the reference tested inside the callback.
void HelperItemTipsView::Uix_OnClickReset() {
    if (!mVPData) return;
    const auto helper = GetHItem(*mVPData);
    if (!helper || helper->HelperID == 0 || helper->Level <= 1)
        return API().SysMessage_Red(Lan::Str("佣兵等级为1，无需重塑"));
    const Ref<HelperItemTipsView> self = this;
    HelperResetInfo info{.helperId = helper->HelperID, .helperLevel = helper->Level, .CallBack = [self](int id) {
                             if (self) self->ConfirmResetEvent(id);
                         }};
    API().ViewMgr->Open(ViewList::HelperResetTipView, ViewParams::NotCloseOher(info));
}

// Request type and bag place are read at the moment of confirmation; the id comes back from the
// confirm screen.
void HelperItemTipsView::ConfirmResetEvent(int helperId) {
    const int type = mVPData ? RequestType(*mVPData) : 0;
    API().StartRoutine(TryResetHelper(helperId, type, BagPos()));
}

Routine HelperItemTipsView::TryResetHelper(int helperId, int type, int bagPos) {
    co_await API().MyUser->OnResetHelperItem(helperId, type, bagPos);
}

void HelperItemTipsView::Uix_OnLevelUp() { API().StartRoutine(OnLevelUpHelperItem()); }

// Raises the companion by one level. The limit here is the player's own level: at player level 30
// a companion at 29 asks for 30, and one at 30 gets the message.
Routine HelperItemTipsView::OnLevelUpHelperItem() {
    if (!mVPData) co_return;
    const HelperItemTipsViewParams record = *mVPData;
    const auto helper = GetHItem(record);
    const int type = RequestType(record);
    if (!helper || type == 0 || helper->Level >= HelperTipUpdateBoxUI::kMaxLevel) co_return;
    if (helper->Level < PlayerLevel()) {
        co_await API().MyUser->OnLvUpHelperItem(type, record.PosInBag, helper->HelperID, helper->Level + 1);
        co_return;
    }
    API().SysMessage_Red(Lan::Str("佣兵不可超过玩家等级！"));
}

// Places the description by the height of the legend box. Up to 140 it goes 20 higher and stays
// upright, above that it goes 80 lower and is mirrored: heights of 100 and 200 both give y = 120,
// with flip 1 and -1. The text takes the same flip, which cancels the mirroring of a parent.
void HelperItemTipsView::Uix_ClickOpenDescription() {
    descriptionTipRect->SetActive(true);
    const float a = descriptionTipRect->ToLocal(MainPanel->LegendBox->Object().Position()).y;
    const bool below = a + 20 <= 160;
    const float flip = below ? 1.0f : -1.0f;
    const float y = below ? a + 20 : a - 80;
    descriptionText->Object().SetLocalScale({1, flip, 1});
    tipContentRect->SetLocalScale({1, flip, 1});
    tipContentRect->SetAnchoredPosition({0, y});
    descriptionText->SetText(API().TranslateMgr->GetTabDesByPartSkey("我是传奇说明"));
    // Comes after the text is set, so that the layout is worked out for the new words.
    platform::Layout::RebuildNow(*tipContentRect);
}

void HelperItemTipsView::Uix_CloseDescription() { descriptionTipRect->SetActive(false); }

// Writes the record to the log; the rune is added if there is one, and empty affix entries are
// skipped.
void HelperItemTipsView::EditorDebugHelperItem() const {
    if (!mVPData) return;
    const auto helper = GetHItem(*mVPData);
    if (!helper) return;
    std::string line = fmt::format("援助属性>>>{} : {}:等级={}:精炼={}:品质={}", helper->HelperID,
                                   Tables().GetTableString(TableDef::HELPER, helper->HelperID, TABHelper::SKey),
                                   helper->Level, helper->AppendLv, helper->Quality);
    if (helper->Rune)
        line += fmt::format(":神符={}:{}", helper->Rune->RuneID,
                            Tables().GetTableString(TableDef::Rune, helper->Rune->RuneID, TABRune::SKey));
    LogInfo("{}", line);
    for (const auto& affix : helper->GetAllAffix()) {
        if (!affix) continue;
        LogInfo("词缀：{}:{} : {}", affix->AffixID,
                Tables().GetTableString(TableDef::EquipAffix, affix->AffixID, TABEquipAffix::SKey), affix->AffixValue);
    }
    LogInfo("援助属性<<<<<<<<<<<<<<<<<<<<<<<<");
}

void HelperItemTipsView::Clear() const { CloseDetail(); }

// Without a companion the answer is level 1, while GetHelperId gives 0.
int HelperItemTipsView::GetHelperLevel() const {
    const auto helper = mVPData ? GetHItem(*mVPData) : nullptr;
    return helper && helper->HelperID != 0 ? helper->Level : 1;
}

int HelperItemTipsView::GetHelperId() const {
    const auto helper = mVPData ? GetHItem(*mVPData) : nullptr;
    return helper ? helper->HelperID : 0;
}

}  // namespace QZ::Game
