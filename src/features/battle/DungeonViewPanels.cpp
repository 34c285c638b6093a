/*
 * Implements the small panels of the battle screen: companion skill buttons and their bar, lane
 * markers, and the banners that announce effects. The bar picks the companion skills out of the
 * fighter's list, hands them to its buttons and writes the automatic-release setting back into the
 * fighter's skills. Buttons and markers are given times from outside and then count down on their
 * own, so a caller has to set the times again to correct them. Banner cells are hidden after their
 * run and used again.
 */
#include "features/battle/DungeonViewPanels.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "battle/actors/DungeonActor.h"
#include "battle/skills/ActorSkillInfo.h"
#include "features/battle/DungeonManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/device/Screen.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/widgets/AutoSizeRoot.h"

namespace QZ::Game {
namespace {

constexpr char kUseHelperSkillSound[] = "事件音效_08援助技能_释放援助音效";
constexpr char kHelperSkillIntervalKey[] = "战斗_援助技能_释放最小间隔";
// A floor for the full cooldown, by which OnFixedUpdate divides; a zero in the table would
// otherwise break the fill.
constexpr float kMinCDSeconds = 0.1f;

// The panels read the battle through the manager, which may have none.
ActorPtr MyFighter() { return API().DungeonMgr ? API().DungeonMgr->GetMyData() : nullptr; }

}  // namespace

REGISTER_COMPONENT(DungeonViewHelperSkillBtnUI);
REGISTER_COMPONENT(DungeonViewClickStopAutoSkillUI);
REGISTER_COMPONENT(DungeonViewHelperSkillPanel);
REGISTER_COMPONENT(DungeonViewMoveFlagUI);
REGISTER_COMPONENT(DungeonViewTargetFlagUI);
REGISTER_COMPONENT(DungeonViewEffectCell);
REGISTER_COMPONENT(DungeonViewEffectShowUI);

// ---- A companion skill button

void DungeonViewHelperSkillBtnUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, TFIcon, ImgCDMask);
    HANDLERS(Uix_OnClickToUseSkill);
}

// With the id back at zero, the next real skill counts as changed and gets a fresh fill in
// BuildSkillUI.
void DungeonViewHelperSkillBtnUI::Clear() {
    SkillID = 0;
    HelperID = 0;
    Object().SetActive(false);
}

// Null means that the slot has no skill and empties the button. The ids are copied, so the pointer
// need not outlive the call.
void DungeonViewHelperSkillBtnUI::BuildSkillUI(const GameDungeonActorSkill* skill) {
    if (!skill) return Clear();
    // Compared before the id is overwritten. The bar is refreshed whenever a fighter is created,
    // and a refresh with the same skill must not reset the fill of a running cooldown.
    const bool changed = skill->SkillID != SkillID;
    SkillID = skill->SkillID;
    HelperID = skill->HelperID;
    const auto parts = platform::Split(Tables().GetTableString(TableDef::HELPER, HelperID, TABHelper::Skill), ":");
    std::shared_ptr<platform::Sprite> sprite;
    // The text is split at the colons, its second part naming the atlas and its third the sprite.
    // With fewer than three parts there is no sprite, and the image is made transparent rather
    // than drawn blank.
    if (parts.size() >= 3 && API().IconMgr) sprite = API().IconMgr->GetAtlasImg(parts[1], parts[2]);
    if (ImgIcon) {
        ImgIcon->SetSprite(sprite);
        if (sprite) ImgIcon->SetNativeSize();
        ImgIcon->SetColor(sprite ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
    }
    if (changed) SetFillAmount(1);
    Object().SetActive(true);
    SetAsDie(false);
    // The shortest time between two accepted uses, 0.2 seconds when the table gives nothing above
    // zero.
    mInternalTime = Tables().GetParameter<float>(kHelperSkillIntervalKey);
    if (mInternalTime <= 0) mInternalTime = 0.2f;
}

// Both times come in milliseconds: 2500 of 10000 becomes 2.5 of 10 seconds, which fills the mask
// to about 0.75. The icon returns to its resting place because it may be bobbing from the ready
// state.
void DungeonViewHelperSkillBtnUI::SetCD(int sec, int tsec) {
    mCDOver = false;
    mMaxSec = std::max(static_cast<float>(tsec) / 1000.0f, kMinCDSeconds);
    mSec = static_cast<float>(sec) / 1000.0f;
    if (TFIcon) TFIcon->SetAnchoredPosition({0, 0});
}

void DungeonViewHelperSkillBtnUI::SetFillAmount(float amount) {
    if (ImgCDMask) ImgCDMask->SetFillAmount(amount);
}

// A dead fighter's button freezes: OnFixedUpdate then leaves the cooldown and the icon alone until
// this is called with false.
void DungeonViewHelperSkillBtnUI::SetAsDie(bool isdie) {
    IsPlayerDie = isdie;
    if (isdie && TFIcon) TFIcon->SetAnchoredPosition({0, 0});
}

void DungeonViewHelperSkillBtnUI::OnFixedUpdate() {
    const float step = platform::Time::Delta();
    // Counted before the early returns, so the pause between uses runs on during a cooldown and
    // after death.
    mClickTimer += step;
    if (IsPlayerDie) return;
    if (mCDOver) {
        mIconMoveR += step;
        // Makes a ready icon bob. The upper half of the wave is kept and the lower one shrunk to a
        // fifth, so the height swings between 25 and 1 around a base of 5.
        const float s = 20 * std::sin(5 * mIconMoveR);
        if (TFIcon) {
            const float x = TFIcon->AnchoredPosition().x;
            TFIcon->SetAnchoredPosition({x, s >= 0 ? s + 5 : 0.2f * s + 5});
        }
        return;
    }
    mSec -= step;
    if (mSec > 0) return SetFillAmount(1 - mSec / mMaxSec);
    SetFillAmount(1);
    // Starts the wave from its zero point, so the icon begins to bob from a height of 5 instead of
    // some point in the middle.
    mIconMoveR = 0;
    mCDOver = true;
}

// Needs both a finished cooldown and the minimum pause since the last successful use. The sound
// plays at once, before the manager has answered.
void DungeonViewHelperSkillBtnUI::Uix_OnClickToUseSkill() {
    if (!mCDOver || mClickTimer < mInternalTime) return;
    PlayEffect(kUseHelperSkillSound);
    API().StartRoutine(OnTestUseSkill());
}

Routine DungeonViewHelperSkillBtnUI::OnTestUseSkill() {
    if (!API().DungeonMgr) co_return;
    co_await API().DungeonMgr->OnTryUseHelperSkill(SkillID, {this, &DungeonViewHelperSkillBtnUI::OnUsed});
}

void DungeonViewHelperSkillBtnUI::OnUsed(bool ok) {
    // Just a success restarts the pause, so a refused attempt can be repeated immediately. The
    // cooldown itself is not started here but arrives through SetCD.
    if (ok) mClickTimer = 0;
}

// ---- The double tap that ends automatic fighting

void DungeonViewClickStopAutoSkillUI::OnPointerClick(const platform::PointerEvent&) {
    if (!mClicks.Click()) return;
    // Changed before the two callbacks, since they redraw from stored settings: one updates the
    // bar, the other the sign on the battle screen.
    API().SetMgr->SetIsAutoFight(false, "");
    ActionRefreshUI();
    ActionRefrashAutoFight();
}

// ---- The companion skill bar

void DungeonViewHelperSkillPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Skill1, Skill2, Skill3, Skill4, AutoSkill, AutoSkillToggle);
    HANDLERS(Uix_OnClickAutoSkill);
}

void DungeonViewHelperSkillPanel::OnStart() {
    QZVelk::OnStart();
    if (AutoSkillToggle) AutoSkillToggle->SetOn(SettingManager::GetBool(SettingManager::IsAutoReleaseSkill));
}

void DungeonViewHelperSkillPanel::Clear() {
    for (const auto& button : Buttons()) {
        if (button) button->Clear();
    }
}

// No fighter, or one without companion skills, empties the buttons, while a dead one just freezes
// them so that they keep their pictures. Otherwise the list is rebuilt from the skills that have a
// HelperID.
void DungeonViewHelperSkillPanel::RefreshAllSkill() {
    const ActorPtr me = MyFighter();
    if (!me) return Clear();
    if (me->IsDieOrQuit()) {
        for (const auto& button : Buttons()) {
            if (button) button->SetAsDie(true);
        }
        return;
    }
    mSkillList.clear();
    for (const auto& skill : me->SkillList()) {
        if (skill->HelperID != 0)
            mSkillList.push_back({.SkillID = skill->SkillID, .IsAutoSkill = true, .HelperID = skill->HelperID});
    }
    if (mSkillList.empty()) return Clear();
    const auto buttons = Buttons();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        if (!buttons[k]) continue;
        // Slots past the end of the list get null and clear themselves: with two skills, the third
        // and fourth buttons disappear. Skills beyond the last button stay in the list, so the
        // automatic switch still reaches them.
        buttons[k]->BuildSkillUI(k < mSkillList.size() ? &mSkillList[k] : nullptr);
        // The guide is triggered once in the panel's life, however often the skills are refreshed.
        if (k == 0 && !mIsGuide) {
            StartRoutine(GuideAtFirstButton());
            mIsGuide = true;
        }
    }
    Object().SetActive(true);
}

Routine DungeonViewHelperSkillPanel::GuideAtFirstButton() {
    co_await platform::NextFrame{};
    if (!Skill1 || !API().GuideMgr) co_return;
    // On the guide's canvas, whose origin is the middle of the screen.
    const Vec2 screen = platform::ScreenRectOf(Skill1->Object()).Center();
    // For a screen of 1920 by 1080 with a scale of 1.5, a button centred at (1560, 240) gives
    // (600, -300) / 1.5 = (400, -200).
    const Vec2 point = (screen - platform::Screen::Size() * 0.5f) / AutoSizeRoot::CalcAutoScale();
    co_await API().GuideMgr->OnTrigger(NoviceGuideTrigger::自定义, std::string(GuideMoment::ElementShown),
                                       Vec3(point, 0));
}

void DungeonViewHelperSkillPanel::ResetAllSkillCD() {
    for (const auto& button : Buttons()) {
        // Each battle opens with a cooldown of one second on the buttons, whatever was left from
        // the one before.
        if (button) button->SetCD(1000, 1000);
    }
    if (AutoSkill) AutoSkill->ActionRefreshUI = {this, &DungeonViewHelperSkillPanel::RefreshSkillState};
    ShowAutoSkillArea(SettingManager::GetBool(SettingManager::IsAutoReleaseSkill));
}

// The caller gives the time left and the table the full length, so the mask shows the right share
// even when a cooldown starts partway. A skill that no button holds is ignored.
void DungeonViewHelperSkillPanel::SetSkillCD(int skillid, int cd) {
    for (const auto& button : Buttons()) {
        if (button && button->SkillID == skillid) {
            return button->SetCD(cd, Tables().GetTableInt(TableDef::SKILL, skillid, TABSkill::CD));
        }
    }
}

void DungeonViewHelperSkillPanel::SetHideAndDelayShow() {
    // Put 500 units below its place first, so that the bar slides up into view.
    Object().SetAnchoredPosition({0, -500});
    Tween::MoveAnchored(Object(), {0, 0}, 0.3f);
}

void DungeonViewHelperSkillPanel::OnCheckRefreshPlayerDie() {
    const ActorPtr me = MyFighter();
    // A missing fighter counts as dead.
    const bool dead = !me || me->IsDieOrQuit();
    for (const auto& button : Buttons()) {
        if (button) button->SetAsDie(dead);
    }
}

// Applies the switch to the fighter's skills and stores it. Storing has to come before
// RefreshSkillState, which reads the setting back. The first call shows no message, as
// skillToggleStateInit is set at its end.
void DungeonViewHelperSkillPanel::Uix_OnClickAutoSkill(bool on) {
    if (const ActorPtr me = MyFighter()) {
        for (const auto& skill : mSkillList) {
            if (ActorSkillInfo* entry = me->AddSkill(skill.SkillID)) {
                entry->HelperID = skill.HelperID;
                entry->AutoSkill = on;
            }
        }
    }
    SettingManager::SetBool(SettingManager::IsAutoReleaseSkill, on);
    if (skillToggleStateInit) API().SysMessage_Green(on ? "自动释放佣兵技能开启" : "自动释放佣兵技能关闭");
    RefreshSkillState();
    skillToggleStateInit = true;
}

// Brings the fighter's skills and the bar in line with the stored setting, for callers that do not
// pass a state of their own.
void DungeonViewHelperSkillPanel::RefreshSkillState() {
    const bool on = SettingManager::GetBool(SettingManager::IsAutoReleaseSkill);
    if (const ActorPtr me = MyFighter()) {
        for (const auto& skill : mSkillList) {
            if (ActorSkillInfo* entry = me->AddSkill(skill.SkillID)) {
                entry->HelperID = skill.HelperID;
                entry->AutoSkill = on;
            }
        }
    }
    ShowAutoSkillArea(on);
}

void DungeonViewHelperSkillPanel::ShowAutoSkillArea(bool show) const {
    if (AutoSkill) AutoSkill->Object().SetActive(show);
}

// ---- Markers

Vec2 FlagPositions::Left(int index) const {
    // Indices count from the top: 0 up, 1 centre, 2 down. Any other index gives the origin.
    return index == 0 ? PosLeftUp : index == 1 ? PosLeftCenter : index == 2 ? PosLeftDown : Vec2(0, 0);
}

Vec2 FlagPositions::Right(int index) const {
    return index == 0 ? PosRightUp : index == 1 ? PosRightCenter : index == 2 ? PosRightDown : Vec2(0, 0);
}

void DungeonViewMoveFlagUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFFlag, SpriteUp, SpriteDown, ImageTime, ImageTimeBK);
}

// The direction picks the sprite, while the background is one picture turned over for upward
// moves. A time of zero or less hides the marker at once.
void DungeonViewMoveFlagUI::InitShow(int index, int movetype, float time, float maxtime) {
    const bool up = PointsUp(index, movetype);
    if (ImageTime) ImageTime->SetSprite(up ? SpriteUp : SpriteDown);
    if (ImageTimeBK) ImageTimeBK->SetLocalScale(Vec3(1, up ? -1 : 1, 1));
    mTime = time;
    mMaxTime = maxtime;
    Object().SetActive(time > 0);
}

void DungeonViewMoveFlagUI::ClearShow() {
    mTime = 0;
    mMaxTime = 1;
    Object().SetActive(false);
}

void DungeonViewMoveFlagUI::OnUpdate() {
    if (mTime <= 0) return Object().SetActive(false);
    mTime -= platform::Time::Delta();
    const float max = mMaxTime == 0 ? 1 : mMaxTime;
    // The fill grows as the time runs out: 3 of 4 seconds left gives 0.25. A full time of zero is
    // replaced by 1 to keep the division valid.
    if (ImageTime) ImageTime->SetFillAmount((max - mTime) / max);
}

void DungeonViewTargetFlagUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFFlag, ImageTime, ImageCD);
}

// Just stores the times; whether the marker is visible is up to the caller.
void DungeonViewTargetFlagUI::InitShow(int /*index*/, float time, float maxtime, float cd, float maxcd) {
    mTime = time;
    mMaxTime = maxtime;
    mCD = cd;
    mMaxCD = maxcd;
}

void DungeonViewTargetFlagUI::ClearShow() {
    mTime = mCD = 0;
    mMaxTime = mMaxCD = 1;
    Object().SetActive(false);
}

void DungeonViewTargetFlagUI::OnUpdate() {
    const float dt = platform::Time::Delta();
    // The focus time runs out first, and the cooldown waits at a full ring until then. With 2 of 5
    // seconds left the time ring stands at 0.4. When both are used up, the marker hides itself.
    if (mTime > 0) {
        mTime -= dt;
        if (ImageTime) ImageTime->SetFillAmount(mTime / (mMaxTime == 0 ? 1 : mMaxTime));
        if (ImageCD) ImageCD->SetFillAmount(1);
        return;
    }
    if (ImageTime) ImageTime->SetFillAmount(0);
    if (mCD > 0) {
        mCD -= dt;
        if (ImageCD) ImageCD->SetFillAmount(mCD / (mMaxCD == 0 ? 1 : mMaxCD));
        return;
    }
    Object().SetActive(false);
}

// ---- Effect banners

void DungeonViewEffectCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, TextName);
}

void DungeonViewEffectCell::PlayEffect(const std::string& icon, const std::string& showname) {
    if (ImgIcon && API().IconMgr) ImgIcon->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    if (TextName) Lan::Show(TextName, showname);
    API().StartRoutine(PlayMove());
}

// Slides in from one side for 0.3 seconds, rests in the middle for one and leaves on the other
// side in 0.3. IsMoveing is raised at the start so that NewCell passes this cell over until
// DestroyThis lowers it.
Routine DungeonViewEffectCell::PlayMove() {
    SetCurPosX(kRestX);
    IsMoveing = true;
    Object().SetActive(true);
    co_await Tween::To(Object(), [this] { return mMoveX; }, [this](float x) { SetCurPosX(x); }, 0.0f, 0.3f);
    co_await Seconds{1};
    co_await Tween::To(Object(), [this] { return mMoveX; }, [this](float x) { SetCurPosX(x); }, -kRestX, 0.3f);
    DestroyThis();
}

void DungeonViewEffectCell::SetCurPosX(float x) {
    mMoveX = x;
    const Vec3 local = Object().LocalPosition();
    Object().SetLocalPosition({x, local.y, local.z});
}

// Despite its name it keeps the object: the cell is just hidden and marked as free.
void DungeonViewEffectCell::DestroyThis() {
    IsMoveing = false;
    Object().SetActive(false);
}

void DungeonViewEffectShowUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CellTemplate, RTFBoxRoot);
}

void DungeonViewEffectShowUI::AddEffectShow(const std::string& effsys) {
    if (effsys.empty()) return;
    const int key = StringEx::ToInt(effsys);
    const std::string name = Tables().GetTableString(TableDef::SKILLEFF, key, TABSkillEff::ShowName);
    const std::string des = Tables().GetTableString(TableDef::SKILLEFF, key, TABSkillEff::Des);
    // The icon's name is the part before the first '|', or the whole text when there is none. An
    // effect without a name or an icon gets no banner.
    const std::string icon = des.substr(0, des.find('|'));
    if (name.empty() || icon.empty()) return;
    if (const auto cell = NewCell()) cell->PlayEffect(icon, name);
}

// Takes the first idle cell and clones a new one just when none is free, so the list grows no
// longer than the largest number of banners shown together. Null when a clone is needed but the
// template or its parent is not set.
Ref<DungeonViewEffectCell> DungeonViewEffectShowUI::NewCell() {
    for (const auto& cell : mAllCell) {
        if (cell && !cell->IsMoveing) return cell;
    }
    if (!CellTemplate || !RTFBoxRoot) return nullptr;
    auto cell = platform::Clone(*CellTemplate, RTFBoxRoot);
    mAllCell.push_back(cell);
    return cell;
}

}  // namespace QZ::Game
