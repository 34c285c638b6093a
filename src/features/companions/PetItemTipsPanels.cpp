/*
 * Runs the pages of the pet tip: level-up, spirit raise, skill wash and dismissal. On the three
 * growth pages SetDataShow loads a pet and remembers its position and present state, and the
 * buttons check limits and stock before a routine sends the request. The outcome is drawn
 * elsewhere: RefrashDataShow reads the pet at the remembered position again, and the level and
 * spirit pages compare it with the remembered value to choose effects and sound. SetDataShow
 * therefore has to run first. Dismissal differs, as it takes its award from the request's callback
 * and closes the view itself.
 */
#include "features/companions/PetItemTipsPanels.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/records/PetGrowth.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZCostItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(PetItemTipsViewLvUpPanel);
REGISTER_COMPONENT(PetItemTipsViewMentionSpiritPanel);
REGISTER_COMPONENT(PetItemTipViewClearSkillPanel);
REGISTER_COMPONENT(PetItemTipViewSellPanel);

namespace {

constexpr char kLevelEffect[] = "shengji";
constexpr char kLineEffect[] = "tfjm1";
constexpr char kSpiritEffect[] = "zctl";
constexpr int kLevelEffectMs = 200000;
constexpr int kSpiritEffectMs = 2000;
constexpr int kLineEffectMs = 500;
constexpr int kMostLineEffects = 11;
constexpr float kLineStep = 37;
constexpr char kManySound[] = "动画音效_03一键操作";
constexpr char kOneSound[] = "动画音效_01升级音效";
constexpr char kSelectSound[] = "事件音效_10选中_通用";

// A missing or invalid stack counts as 0. The cost cells use this number, and the one-key buttons
// hand the function itself to PetGrowth as their view of the stock.
long long Owned(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack && stack->IsValid() ? stack->Count : 0;
}

// A negative limit is treated as 0. With a limit of 30, level 29 is still locked and level 30 is
// not.
bool BelowUnlock(int limit) { return API().MyUser->Level < std::max(limit, 0); }

// Row i sits 37 units below the one before: row 2 is at -74, and the last possible one, row 10, at
// -370. A pet with more lines gets no further effects.
void LineEffects(const Ref<SceneObject>& root, int count) {
    for (int i = 0; i < std::min(count, kMostLineEffects); ++i) {
        if (const auto effect = API().UIEffMgr->LoadEffect(kLineEffect, root, true, kLineEffectMs))
            effect->Object().SetAnchoredPosition({0, -kLineStep * static_cast<float>(i)});
    }
}

// LineEffects places its rows from y 0 downwards, so the text is put back to y 0 first; x is kept.
void ToTop(const Ref<Text>& text) {
    const Vec2 place = text->Object().AnchoredPosition();
    text->Object().SetAnchoredPosition({place.x, 0});
}

// The two columns of the growth pages: what the pet has, and what the next step adds.
struct GrowthColumns {
    std::string Current;
    std::string Next;
    int Lines = 0;
};

// Percent kinds are skipped, and a column leaves out a kind whose value on its own side is 0. A
// value of 100 now and 120 next gives "name: 100" on the left and "+20" on the right; with atMost
// the right side reads 最大 instead. Lines counts the left column, because the row effects are laid
// over that one.
GrowthColumns BuildColumns(const ActorAttr& now, const ActorAttr& next, bool atMost) {
    GrowthColumns columns;
    const auto append = [](std::string& text, const std::string& line) {
        if (!text.empty()) text += "\r\n";
        text += line;
    };
    for (const int kind : PetAttrKinds()) {
        if (ALLAttrDef::IsPercent(kind)) continue;
        if (now[kind] != 0) {
            append(columns.Current, Lan::Translated(ALLAttrDef::String(kind)) + ": " + std::to_string(now[kind]));
            ++columns.Lines;
        }
        if (next[kind] != 0)
            append(columns.Next, atMost ? Lan::Translated("最大") : "+" + std::to_string(next[kind] - now[kind]));
    }
    return columns;
}

}  // namespace

// ---- Cost cells

void PetCostRow::Make(const Ref<SceneObject>& root) {
    // Cells survive from one opening to the next, so SetDataShow may call this each time without
    // doubling them. One that fails to load is left out, which is why Show goes by the size of
    // mCells and not by kCells.
    if (!mCells.empty() || !root) return;
    for (int i = 0; i < kCells; ++i) {
        if (const auto cell = API().LoadMgr->Instantiate<QZCostItem>(root)) mCells.push_back(cell);
    }
}

// Cells beyond the goods are hidden and not destroyed: with two goods, those from index 2 on
// disappear until a longer cost needs them. Goods beyond the cells are not drawn.
void PetCostRow::Show(const std::vector<ItemGroupVO>& goods, const std::string& wrongKindLog) const {
    for (std::size_t i = 0; i < mCells.size(); ++i) {
        const Ref<QZCostItem>& cell = mCells[i];
        if (i >= goods.size()) {
            cell->SetShow(false);
            continue;
        }
        const ItemGroupVO& entry = goods[i];
        // A wrong kind is logged but still drawn; since Owned looks up item ids, its stock is then
        // given as 0.
        if (entry.Kind != DEFBagKind::Item) GameLogError("{}", wrongKindLog);
        cell->SetDataDropResult({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
        // The cell's own number is blanked because the cost label that follows is given both the
        // price and the stock.
        if (cell->Face.TextNumber) cell->Face.TextNumber->SetText("");
        cell->SetCostLabelShow(entry.Count, entry.Kind == DEFBagKind::Item ? Owned(entry.ID) : 0);
        cell->SetShow(true);
    }
}

void SetPetWearButton(const Ref<Button>& button, const Ref<Text>& label, EquipBagKind kind, int pos) {
    // Without this, a second showing would add a second listener, and one click would notify
    // twice. A kind other than the two below leaves the button without an action and its label as
    // it was.
    button->OnClick.Clear();
    if (kind == EquipBagKind::EquipList) {
        Lan::Show(label, Lan::Str("休      息"));
        button->OnClick.Add([pos] { API().NotifyMgr->Notify(NotifyKeys::PetItemTipsUnWear, pos); });
    } else if (kind == EquipBagKind::Bag) {
        Lan::Show(label, Lan::Str("出      战"));
        button->OnClick.Add([pos] { API().NotifyMgr->Notify(NotifyKeys::PetItemTipsWear, pos); });
    }
}

// ---- Level-up

void PetItemTipsViewLvUpPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCurAttr, TextNextAttr, TextMax, TextLv, TextMaxLv, LvUpMaterialRoot, ImgSliderFill, ObjFillUp,
           ObjTextMax, ObjLvUpBtn, ObjOneKeyLvUpBtn, TextBtnWear, BtnWear, EffectRoot, NumEffectRoot, TextTip);
    HANDLERS(Uix_OnClickLvUpBtn, Uix_OnClickOneKeyLvUpBtn);
}

void PetItemTipsViewLvUpPanel::SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi) {
    // Cleared before the null check, so that without a pet the button does not go on acting for
    // the position shown earlier.
    BtnWear->OnClick.Clear();
    if (!pi) return;
    mPetItem = pi;
    mPos = pos;
    mCurrentLevel = pi->Level;
    SetPetWearButton(BtnWear, TextBtnWear, showkind, pos);
    BuildAttrStr(*pi);
    TextLv->SetText(Lan::Marked("$lv$级", "$lv$", pi->Level));
    // ShowState compares against this limit and reads mPetItem, so both are set before it is
    // called.
    mLimitLv = MyUserData::GetFunctionLimitLevel("各功能开放等级_战宠升级");
    ShowState(true);
    mExpendlist.Make(LvUpMaterialRoot);
    RefrashExpendMaterial(pi->Level);
}

// Leaves the page in one of three states: full, locked by the player's level, or usable. Full is
// decided first, so a pet at its highest level never shows the unlock tip. The full-bar object is
// switched here only at opening; after a level-up it is left to EndAnimation, which lets the bar
// finish its run first.
void PetItemTipsViewLvUpPanel::ShowState(bool atOpening) {
    const bool full = mPetItem->Level >= PetGrowth::kMaxLevel;
    const bool locked = !full && BelowUnlock(mLimitLv);
    if (full) {
        Lan::Show(TextMaxLv, Lan::Str("最大"));
        Lan::Show(TextMax, Lan::Str("已满级"));
        if (atOpening) ObjFillUp->SetActive(true);
    } else {
        Lan::Show(TextMax, Lan::Str("下一级"));
        if (atOpening) ObjFillUp->SetActive(false);
        TextMaxLv->SetText(Lan::Marked("$lv$级<size=25>(最大)</size>", "$lv$", PetGrowth::kMaxLevel));
        if (locked) TextTip->SetText(Lan::Marked("角色达到%lv%级后解锁升级", "%lv%", mLimitLv));
    }
    ObjTextMax->SetActive(full);
    const bool usable = !full && !locked;
    LvUpMaterialRoot->SetActive(usable);
    ObjLvUpBtn->SetActive(usable);
    ObjOneKeyLvUpBtn->SetActive(usable);
    TextTip->Object().SetActive(locked);
}

void PetItemTipsViewLvUpPanel::BuildAttrStr(const PetItem& pet) {
    ActorAttr now;
    pet.CalcAttrForCln(now);
    // The next step is worked out on a copy, so the pet on display keeps its level. At the highest
    // level the copy goes one beyond it, but the right column then shows 最大 and no difference.
    PetItem higher = pet;
    ++higher.Level;
    ActorAttr next;
    higher.CalcAttrForCln(next);
    const GrowthColumns columns = BuildColumns(now, next, pet.Level >= PetGrowth::kMaxLevel);
    TextCurAttr->SetText(columns.Current);
    TextNextAttr->SetText(columns.Next);
    mCurNumCount = columns.Lines;
}

void PetItemTipsViewLvUpPanel::RefrashExpendMaterial(int level) const {
    mExpendlist.Show(PetGrowth::Cost(PetGrowth::LevelCostKey(level)),
                     "战宠升级消耗物品类型有误,等级为：" + std::to_string(level));
}

void PetItemTipsViewLvUpPanel::Uix_OnClickLvUpBtn() {
    if (!mPetItem) return;
    if (mPetItem->Level >= PetGrowth::kMaxLevel) return API().SysMessage_Red(Lan::Str("已达最大等级"));
    mBar.Steps = 1;
    // The request names the level to reach, not the number of steps: a pet at level 7 asks for 8.
    API().StartRoutine(TryLevelUpPet(mPetItem->Level + 1, mPos, mPetItem));
}

void PetItemTipsViewLvUpPanel::Uix_OnClickOneKeyLvUpBtn() {
    if (!mPetItem) return;
    if (mPetItem->Level >= PetGrowth::kMaxLevel) return API().SysMessage_Red(Lan::Str("已达最大等级"));
    const int most = PetGrowth::MaxLevel(mPetItem->Level, Owned,
                                         [](int level) { GameLogError("战宠消耗物品类型有误,等级为：{}", level); });
    // Counted from the level last drawn. The stock pays for nothing when this is 0 or less, and no
    // request is sent.
    const int steps = most - mCurrentLevel;
    if (steps <= 0) {
        mBar.Steps = 0;
        return API().SysMessage_Red(Lan::Str("材料不足"));
    }
    // The bar's steps and the requested level are capped alike. At level 5 with 20 within reach,
    // steps is 15; if kOneKeySteps is smaller than that, the target is 5 plus kOneKeySteps,
    // otherwise it is 20.
    mBar.Steps = std::min(steps, PetGrowth::kOneKeySteps);
    const int target = steps <= PetGrowth::kOneKeySteps ? most : mCurrentLevel + PetGrowth::kOneKeySteps;
    API().StartRoutine(TryLevelUpPet(target, mPos, mPetItem));
}

Routine PetItemTipsViewLvUpPanel::TryLevelUpPet(int level, int pos, std::shared_ptr<PetItem> pi) {
    if (!pi || pi->Level >= PetGrowth::kMaxLevel) co_return;
    // Equality is refused too: with the player at level 30, a pet at 30 stops here, while one at
    // 29 goes on to the request.
    if (pi->Level >= API().MyUser->Level) {
        API().SysMessage_Red(Lan::Str("战援不可超过玩家等级哦！"));
        co_return;
    }
    co_await API().MyUser->OnLevelUpPet(pos, pi->PetID, level);
}

// The gain is measured against mCurrentLevel, which is overwritten at the very end. Going from 12
// to 15 gives 3 and the sound for many steps, a gain of 1 gives the single one, and a repeated
// push gives 0 and just redraws the texts and the state.
void PetItemTipsViewLvUpPanel::RefrashDataShow() {
    const auto pet = PetAtTipPos(mPos);
    if (!pet) return;
    mPetItem = pet;
    EffectRoot->DestroyChildren();
    // The handle is dropped together with the children it may point into, so EndAnimation finds no
    // old effect to destroy.
    mUIEffect = nullptr;
    const int gained = pet->Level - mCurrentLevel;
    // Only a push that shows a higher level moves the bar; one of another page leaves it at rest.
    mBar.Begin(gained);
    TextLv->SetText(Lan::Marked("$lv$级", "$lv$", pet->Level));
    ShowState(false);
    BuildAttrStr(*pet);
    if (gained > 0) {
        ToTop(TextCurAttr);
        // Uses the line count that BuildAttrStr has just set for the new level, so it cannot move
        // above that call.
        LineEffects(NumEffectRoot, mCurNumCount);
        mUIEffect = API().UIEffMgr->LoadEffect(kLevelEffect, EffectRoot, true, kLevelEffectMs);
        PlayEffect(gained > 1 ? kManySound : kOneSound);
        RefrashExpendMaterial(pet->Level);
    }
    mCurrentLevel = pet->Level;
}

void PetItemTipsViewLvUpPanel::OnUpdate() {
    // Advances the bar once per update; when Step reports the end of the run, the effect and the
    // bar are put back to rest.
    if (mBar.Step(*ImgSliderFill)) EndAnimation();
}

void PetItemTipsViewLvUpPanel::EndAnimation() {
    // The effect may be gone already, with the page's reset or its root.
    if (mUIEffect) mUIEffect->DestroyNow();
    mUIEffect = nullptr;
    mBar.Reset();
    if (mPetItem && mPetItem->Level >= PetGrowth::kMaxLevel) ObjFillUp->SetActive(true);
}

void PetItemTipsViewLvUpPanel::ResetData() {
    mBar.Reset();
    ImgSliderFill->SetFillAmount(0.2f);
    EffectRoot->DestroyChildren();
    mUIEffect = nullptr;
}

Routine PetItemTipsViewLvUpPanel::ResetDataAndEff() {
    co_await Seconds{0.2f};
    ResetData();
    // Judged after the wait, so a pet set in the meantime decides whether the full bar shows.
    ObjFillUp->SetActive(mPetItem && mPetItem->Level >= PetGrowth::kMaxLevel);
}

void PetItemTipsViewLvUpPanel::DestroyEff() const { NumEffectRoot->DestroyChildren(); }

// ---- Spirit raise

void PetItemTipsViewMentionSpiritPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCurAttr, TextNextAttr, TextNext, SpiritMaterialRoot, ObjTextMax, ObjLvUpBtn, ObjOneKeyLvUpBtn, TextTip,
           TextBtnWear, BtnWear, EffectRoot, CurNumEffectRoot);
    HANDLERS(Uix_OnClickSpiritBtn, Uix_OnClickOneKeySpiritBtn);
}

// RefrashExpendMaterial caps its tier with this number, so it has to be read before the page first
// shows a cost.
void PetItemTipsViewMentionSpiritPanel::OnWake() { costMaxCount = PetGrowth::HighestSpiritTier(); }

void PetItemTipsViewMentionSpiritPanel::SetDataShow(EquipBagKind showkind, int pos,
                                                    const std::shared_ptr<PetItem>& pi) {
    BtnWear->OnClick.Clear();
    if (!pi) return;
    mPetItem = pi;
    mPos = pos;
    mCurrentCount = pi->UpSpiritualCount;
    SetPetWearButton(BtnWear, TextBtnWear, showkind, pos);
    BuildAttrStr(*pi);
    mExpendlist.Make(SpiritMaterialRoot);
    RefrashExpendMaterial(mCurrentCount);
    // SetObjChange needs the limit to tell a locked page from a usable one, so it is fetched
    // before that call.
    mLimitLv = MyUserData::GetFunctionLimitLevel("各功能开放等级_战宠提灵");
    SetObjChange(*pi);
}

void PetItemTipsViewMentionSpiritPanel::BuildAttrStr(const PetItem& pet) {
    ActorAttr now;
    pet.CalcAttrForCln(now);
    PetItem raised = pet;
    ++raised.UpSpiritualCount;
    ActorAttr next;
    raised.CalcAttrForCln(next);
    // Whether the pet is full depends on its final spirit value against its maximum, not on the
    // number of raises. SetObjChange and both buttons use the same comparison, so the texts and
    // the refusals agree.
    const GrowthColumns columns = BuildColumns(now, next, pet.FinalSpiritual() >= pet.CalcMaxSpiritual());
    TextCurAttr->SetText(columns.Current);
    TextNextAttr->SetText(columns.Next);
    mNeedCurEffCount = columns.Lines;
}

void PetItemTipsViewMentionSpiritPanel::SetObjChange(const PetItem& pet) {
    const bool full = pet.FinalSpiritual() >= pet.CalcMaxSpiritual();
    const bool locked = !full && BelowUnlock(mLimitLv);
    Lan::Show(TextNext, full ? Lan::Str("灵性已满") : Lan::Str("提灵增加"));
    ObjTextMax->SetActive(full);
    if (locked) TextTip->SetText(Lan::Marked("角色达到%lv%级后解锁提灵", "%lv%", mLimitLv));
    TextTip->Object().SetActive(locked);
    const bool usable = !full && !locked;
    ObjLvUpBtn->SetActive(usable);
    ObjOneKeyLvUpBtn->SetActive(usable);
    SpiritMaterialRoot->SetActive(usable);
}

void PetItemTipsViewMentionSpiritPanel::RefrashExpendMaterial(int count) const {
    // Raises beyond the highest tier are priced at that tier. If the highest is 10, a count of 4
    // looks up 战宠提灵消耗_4 and a count of 14 looks up 战宠提灵消耗_10.
    const int tier = std::min(count, costMaxCount);
    mExpendlist.Show(PetGrowth::Cost("战宠提灵消耗_" + std::to_string(tier)),
                     "战宠提灵消耗物品类型有误,等级为：" + std::to_string(tier));
}

void PetItemTipsViewMentionSpiritPanel::Uix_OnClickSpiritBtn() {
    if (!mPetItem) return;
    if (mPetItem->FinalSpiritual() >= mPetItem->CalcMaxSpiritual())
        return API().SysMessage_Red(Lan::Str("提灵次数已达上限"));
    // Marks the raise as asked for on this page; without it RefrashDataShow redraws the numbers
    // but plays neither effects nor sound.
    mIsSpirit = true;
    API().StartRoutine(TryOnSpiritualUpPet(mPetItem->UpSpiritualCount + 1));
}

void PetItemTipsViewMentionSpiritPanel::Uix_OnClickOneKeySpiritBtn() {
    if (!mPetItem) return;
    if (mPetItem->FinalSpiritual() >= mPetItem->CalcMaxSpiritual())
        return API().SysMessage_Red(Lan::Str("提灵次数已达上限"));
    const int maxcount = mPetItem->CalcMaxUpSpiritualCount(mPetItem->CalcMaxSpiritual());
    // Starts from the present count and is bounded by maxcount, the count worked out from the
    // pet's maximum spirit, and by the stock. A result no higher than the present count means that
    // not even one raise is affordable.
    const int reach = PetGrowth::MaxSpiritCount(mPetItem->UpSpiritualCount, maxcount, Owned);
    if (reach <= mPetItem->UpSpiritualCount) return API().SysMessage_Red(Lan::Str("材料不足"));
    mIsSpirit = true;
    // Takes the nearer of the two bounds. With a count of 4 and a reach of 6 the request never
    // goes past 6, however large kOneKeySteps is.
    API().StartRoutine(TryOnSpiritualUpPet(std::min(mPetItem->UpSpiritualCount + PetGrowth::kOneKeySteps, reach)));
}

Routine PetItemTipsViewMentionSpiritPanel::TryOnSpiritualUpPet(int count) {
    co_await API().MyUser->OnSpiritualUpPet(mPos, mPetItem ? mPetItem->PetID : 0, count);
}

void PetItemTipsViewMentionSpiritPanel::RefrashDataShow() {
    const auto pet = PetAtTipPos(mPos);
    // Stored even when null, unlike on the level-up page: once the pet has left its position, both
    // buttons return at their first check.
    mPetItem = pet;
    if (!pet) return;
    BuildAttrStr(*pet);
    // Needs the old count, so mCurrentCount is updated further down. From 4 to 5 plays the single
    // sound, from 4 to 7 the one for many.
    const int rose = pet->UpSpiritualCount - mCurrentCount;
    if (mIsSpirit && rose != 0) {
        ToTop(TextCurAttr);
        API().UIEffMgr->LoadEffect(kSpiritEffect, EffectRoot, true, kSpiritEffectMs);
        LineEffects(CurNumEffectRoot, mNeedCurEffCount);
        PlayEffect(rose > 1 ? kManySound : kOneSound);
    }
    // Runs without a rise as well, because the stock may have changed although the count did not.
    RefrashExpendMaterial(pet->UpSpiritualCount);
    mCurrentCount = pet->UpSpiritualCount;
    SetObjChange(*pet);
}

void PetItemTipsViewMentionSpiritPanel::DestroyEff() const {
    CurNumEffectRoot->DestroyChildren();
    EffectRoot->DestroyChildren();
}

// ---- Skill wash

void PetItemTipViewClearSkillPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextSkillName, TextSKillDes, PrefabSkill, RTFSkillRoot, ClearSkillMaterialRoot, TextWearBtn, BtnWear,
           ObjClearBtn, RTFReplaceBtn, TextTip);
    HANDLERS(Uix_ClearSkillBtn);
}

void PetItemTipViewClearSkillPanel::SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi) {
    BtnWear->OnClick.Clear();
    if (!pi) return;
    mHighLightingState = HighLightingState::Skill1;
    mPos = pos;
    mPetItem = pi;
    // A wash still awaited for the pet shown before must not be revealed on this one, so the mark
    // is cleared with the change of pet.
    mIsRefrash = false;
    const auto innate = PetGrowth::InnateSkills(pi->PetID);
    mSkillIkeyDic = {innate.begin(), innate.end()};
    // The cells have to be filled before the highlight is set, since SetSkillHighLighting reads
    // the skill from the cell it marks.
    SetSkill(pi->SkillList);
    SetSkillHighLighting(HighLightingState::Skill1);
    mSkillPos = 0;
    const int limit = MyUserData::GetFunctionLimitLevel("各功能开放等级_战宠洗技");
    const bool locked = BelowUnlock(limit);
    ObjClearBtn->SetActive(!locked);
    SetUnLockOrLockState(locked, limit);
    SetPetWearButton(BtnWear, TextWearBtn, showkind, pos);
    mExpendlist.Make(ClearSkillMaterialRoot);
    RefrashExpendMaterial();
}

void PetItemTipViewClearSkillPanel::SetUnLockOrLockState(bool isLock, int level) const {
    if (isLock) TextTip->SetText(Lan::Marked("角色达到%lv%级后解锁洗技", "%lv%", level));
    TextTip->Object().SetActive(isLock);
    ClearSkillMaterialRoot->SetActive(!isLock);
    const Vec2 place = RTFReplaceBtn->AnchoredPosition();
    // While locked the wash button is hidden, so this one moves to x 0; otherwise it stands at
    // -295 and leaves room beside it. Its y is kept.
    RTFReplaceBtn->SetAnchoredPosition({isLock ? 0.0f : -295.0f, place.y});
}

void PetItemTipViewClearSkillPanel::SetSkill(const std::vector<int>& skills) {
    mSkills.Fill(PrefabSkill, RTFSkillRoot, skills, {this, &PetItemTipViewClearSkillPanel::OnClickSkill});
    // The names inside the cells are blanked; the highlighted skill has its name and description
    // in the page's own texts.
    for (const auto& cell : mSkills.Existing()) cell->TextSkillName->SetText("");
}

void PetItemTipViewClearSkillPanel::SetSkillHighLighting(HighLightingState state) {
    const auto cells = mSkills.Existing();
    const auto index = static_cast<std::size_t>(state);
    // The state doubles as an index into the cells. An index of 2 with two cells returns here and
    // leaves the former highlight and texts in place.
    if (index >= cells.size()) return;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetHighlight(i == index);
    const int skill = cells[index]->SkillID;
    Lan::SetLanguageText(TextSkillName, TableDef::GetTableString(TableDef::SKILL, skill, TABSkill::ShowName));
    Lan::SetLanguageText(TextSKillDes, TableDef::GetTableString(TableDef::SKILL, skill, TABSkill::Des));
}

void PetItemTipViewClearSkillPanel::OnClickSkill(int skillpos, int) {
    mSkillPos = skillpos;
    for (const auto& cell : mSkills.Existing()) {
        // The position becomes the new state only if an existing cell carries it; otherwise the
        // earlier highlight is simply set again.
        if (cell->Pos == skillpos) mHighLightingState = static_cast<HighLightingState>(skillpos);
    }
    SetSkillHighLighting(mHighLightingState);
    PlayEffect(kSelectSound);
}

void PetItemTipViewClearSkillPanel::RefrashExpendMaterial() const {
    mExpendlist.Show(PetGrowth::Cost(std::string(PetGrowth::kWashCost)), "战宠洗技消耗物品类型有误");
}

void PetItemTipViewClearSkillPanel::Uix_ClearSkillBtn() {
    const auto cells = mSkills.Existing();
    if (cells.empty()) {
        GameLogError("战宠技能列表为空，请检查");
    } else {
        const auto& last = cells.back();
        // A last cell whose x scale is not 1 is taken as still turning over from the previous
        // wash, and the click is refused until it is back. An innate skill is exempt, because
        // RefrashDataShow does not turn such cells.
        if (!IsInnate(last->SkillID) && last->Object().LocalScale().x != 1.0f)
            return API().SysMessage_Red(Lan::Str("点击过快了，慢点呦~"));
    }
    // Set before the request starts, because RefrashDataShow returns at once without this mark and
    // the new skills would not be revealed.
    mIsRefrash = true;
    API().StartRoutine(TryOnRandomPetSkill());
}

Routine PetItemTipViewClearSkillPanel::TryOnRandomPetSkill() {
    co_await API().MyUser->OnRandomPetSkill(mPos, mPetItem ? mPetItem->PetID : 0, mSkillPos,
                                            {this, &PetItemTipViewClearSkillPanel::OnWashRefused});
}

void PetItemTipViewClearSkillPanel::RefrashDataShow() {
    if (!mIsRefrash) return;
    const auto pet = PetAtTipPos(mPos);
    // A refused wash, or a pet that is gone (dismissed, called back), leaves nothing to reveal.
    if (!pet) {
        mIsRefrash = false;
        return;
    }
    mPetItem = pet;
    const std::vector<int>& skills = pet->SkillList;
    int innate = 0;
    const auto cells = mSkills.Existing();
    // Goes over the cells while they still hold the old skills, which is why SetSkill comes after
    // the loop. Innate ones are counted and stay still; the others start turning towards the new
    // skill of the same index.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (IsInnate(cells[i]->SkillID)) {
            ++innate;
        } else if (i < skills.size()) {
            cells[i]->StartRoutine(cells[i]->SetSkillReversal(static_cast<int>(i), skills[i],
                                                              {this, &PetItemTipViewClearSkillPanel::OnClickSkill}));
        }
    }
    // With three innate skills there was nothing to wash, so a message appears and the cost row
    // stays as it is. In the other case materials may have been spent, and the row is drawn again
    // with the present stock.
    const bool allInnate = mSkills.Skill3 && IsInnate(mSkills.Skill3->SkillID) && innate == 3;
    if (allInnate)
        API().SysMessage_Green(Lan::Str("固有技能无法洗技"));
    else
        RefrashExpendMaterial();
    SetSkill(skills);
    // Moves the highlight past the innate skills, which are taken to stand first. With one innate
    // skill, Skill1 becomes Skill2; with two, Skill1 or Skill2 becomes Skill3. Without innate
    // skills the player's choice stays.
    if (innate == 1 && mHighLightingState == HighLightingState::Skill1)
        mHighLightingState = HighLightingState::Skill2;
    else if (innate == 2 && mHighLightingState != HighLightingState::Skill3)
        mHighLightingState = HighLightingState::Skill3;
    SetSkillHighLighting(mHighLightingState);
    // The next wash re-rolls the skill that is highlighted.
    mSkillPos = static_cast<int>(mHighLightingState);
    mIsRefrash = false;
}

// ---- Dismissal

void PetItemTipViewSellPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RectRoot, clickBg);
    HANDLERS(Uix_OnClickConfirmBtn, Uix_OnClickCancleBtn);
}

void PetItemTipViewSellPanel::InitSellPanel(const PetItemTipsViewParams& vp) {
    mPBagPos = vp.PosInBag;
    // This name goes out with the dismissal request, and the confirm button also reads it to
    // refuse a pet that is still worn. Another kind of bag gives an empty name.
    mBKind = vp.BKind == EquipBagKind::Bag ? "PIbag" : vp.BKind == EquipBagKind::EquipList ? "PEbag" : "";
    mPetID = vp.PetID();
    mPetItem = vp.PetItem;
    if (clickBg) clickBg->SetActive(true);
    SetTipTextShow();
}

void PetItemTipViewSellPanel::SetTipTextShow() {
    if (!mPetItem) return;
    mPreview = PetGrowth::DismissRefund(*mPetItem);
    std::vector<Ref<QZAwardItem>> cells;
    // Cells from an earlier showing are used again. Five refunds with three cells fill those three
    // and make two more; two refunds with three cells hide the third. mItems ends up with just the
    // cells in use.
    for (const auto& child : RectRoot->Children()) {
        if (const auto cell = child->Get<QZAwardItem>()) cells.push_back(cell);
    }
    mItems.clear();
    for (std::size_t j = 0; j < mPreview.size(); ++j) {
        Ref<QZAwardItem> cell = j < cells.size() ? cells[j] : API().LoadMgr->Instantiate<QZAwardItem>(RectRoot);
        if (!cell) continue;
        cell->SetDataDropResult(mPreview[j]);
        cell->IsCanClick = false;
        cell->ScaleItem(0.8f);
        cell->SetShow(true);
        mItems.push_back(cell);
    }
    for (std::size_t j = mPreview.size(); j < cells.size(); ++j) cells[j]->SetShow(false);
}

void PetItemTipViewSellPanel::Uix_OnClickConfirmBtn() {
    // A worn pet has to be taken off first, so nothing is sent and the panel stays as it is.
    if (mBKind == "PEbag") return API().SysMessage_Red(Lan::Str("请先卸下再出售"));
    if (mainView) mainView->sellClick = false;
    if (tipPanel) tipPanel->sellClick = false;
    API().StartRoutine(TrySellPetItem());
}

void PetItemTipViewSellPanel::Uix_OnClickCancleBtn() { SetShow(false); }

Routine PetItemTipViewSellPanel::TrySellPetItem() {
    // Lives in the routine's frame, so the callback can write to it by reference while the routine
    // waits. It stays empty when the dismissal is refused.
    std::optional<AwardResultData> awards;
    co_await API().MyUser->TryDismissPetItem(mBKind, mPBagPos, mPetID, 1,
                                             [&awards](const std::optional<AwardResultData>& got) { awards = got; });
    // The panel may have been destroyed during the wait, so this check stands before the first use
    // of a member.
    if (!IsAlive()) co_return;
    SetShow(false);
    if (clickBg) clickBg->SetActive(false);
    if (!awards) {
        // Refused: the tip stays open, and its buttons work again.
        if (mainView) mainView->RestoreAfterRefusedDismissal();
        co_return;
    }
    // Runs before the items are collected, so the list below is built from the combined award.
    awards->CombineGoldAndExpToItem();
    std::vector<BagItem> items;
    awards->ForAllBagItem([&items](const BagItem& item) { items.push_back(item); });
    for (const BagItem& item : items) {
        if (item.ItemID == 0) co_return;
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR",
                                DropResult{DropKind::Item, item.ItemID, item.Count}, "Target", std::string("head"));
        // Larger stacks get more time before the next one starts: a count of 9 waits 0.2 s and a
        // count of 10 waits 0.6 s. Stacks of 5, 9 and 10 therefore take 1 s in all before the view
        // closes.
        co_await Seconds{item.Count < 10 ? 0.2f : 0.6f};
    }
    API().ViewMgr->Close(ViewList::PetItemTipsView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
