/*
 * Runs the screen over a battle, from the notifications and swipes that reach it to the panels it
 * drives. OnParams prepares each battle by clearing old fighters' panels, subscribing to
 * notifications and reading the swipe thresholds, and OnHideParams undoes the subscriptions and
 * the panels. In between, notification handlers build fighters' name panels, damage numbers and
 * markers, while OnUpdate times the exit button and keeps the focus markers off the fighters.
 * Swipes pass through CalcDragType twice, once for the hint during the drag and again at its end,
 * when the result becomes a request to DungeonManager.
 */
#include "features/battle/DungeonView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "battle/actors/DungeonActor.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInActorList.h"
#include "battle/scene/GameInCtrl.h"
#include "features/battle/DungeonManager.h"
#include "foundation/behaviours/ScenePools.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/values/CellEnums.h"
#include "ui/overlay/DamageText.h"
#include "ui/overlay/DunActorUIInfo.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kBattleMusic[] = "背景音乐_冒险战斗_战斗场景";
constexpr char kAutoSkillLevelKey[] = "各功能开放等级_AI释放技能";
constexpr int kExitDelayKey = 265301112;
// Limits of the swipe arrow's height, so that a drag of 620 units still draws an arrow of 400.
constexpr float kArrowMin = 100;
constexpr float kArrowMax = 400;

// The table's answer is wrapped twice, and the field is overwritten just when both layers hold
// something. Otherwise the default it came with stays.
void ReadInt(std::string_view key, int& field) {
    const auto value = Tables().GetParameter<std::optional<int>>(key);
    if (value && *value) field = **value;
}

// Sorts the two numbers, because In needs the smaller bound first: a table row of 250, 110 becomes
// {110, 250}. A missing row, or one with fewer than two numbers, leaves the default range.
void ReadRange(std::string_view key, DungeonViewJiHuoConfig::Range& range) {
    const auto values = Tables().GetParameter<std::vector<int>>(key);
    if (!values || values->size() < 2) return;
    range = {std::min((*values)[0], (*values)[1]), std::max((*values)[0], (*values)[1])};
}

// Excludes its lower bound, includes its upper one.
bool In(float angle, DungeonViewJiHuoConfig::Range range) { return angle > range.first && angle <= range.second; }

// Null when there is no manager, and also when the manager has no fighter to give, so callers test
// the result before using it.
ActorPtr MyFighter() { return API().DungeonMgr ? API().DungeonMgr->GetMyData() : nullptr; }

}  // namespace

REGISTER_COMPONENT(DungeonViewClickStopAutoFight);
REGISTER_COMPONENT(DungeonView);

// Overwrites just the thresholds the table can supply, so it expects a config that already holds
// its defaults.
void DungeonViewJiHuoConfig::InitConfig() {
    ReadInt("战斗_集火_最小检测距离", MinDis);
    ReadInt("战斗_集火_集火最小横向距离", JHMinX);
    ReadInt("战斗_集火_移动最大横向距离", MoveMaxX);
    ReadRange("战斗_集火_向上移动角度", MoveUpAngle);
    ReadRange("战斗_集火_向下移动角度", MoveDownAngle);
    ReadRange("战斗_集火_集火上路目标角度", JHUpAngle);
    ReadRange("战斗_集火_集火中路目标角度", JHCenterAngle);
    ReadRange("战斗_集火_集火下路目标角度", JHDownAngle);
}

// Sorts a swipe into a lane move, a focus target or nothing. With the defaults, a drag of (50,
// 200) lies 14 degrees off vertical with a sideways reach of 50, so it moves up. A drag of (200,
// 100) lies about 63 degrees off and reaches 200 sideways, so it picks the upper target.
DragType CalcDragType(Vec2 begin, Vec2 current, const DungeonViewJiHuoConfig& config) {
    const Vec2 drag = current - begin;
    const float distance = std::hypot(drag.x, drag.y);
    if (distance < static_cast<float>(config.MinDis)) return DragType::NULL_;
    // The angle comes from the vertical part alone, so it runs from 0 (up) to 180 (down) and is
    // the same for a swipe to the left or to the right. The clamp keeps rounding from pushing the
    // quotient past 1, where acos has no result.
    const float angle = std::acos(std::clamp(drag.y / distance, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    const float dx = std::abs(drag.x);
    DragType result = DragType::NULL_;
    // Moves need a nearly vertical swipe. Since In excludes its lower bound, the default range
    // starts below zero, which lets an angle of exactly 0 count as up.
    if (dx <= static_cast<float>(config.MoveMaxX)) {
        if (In(angle, config.MoveUpAngle)) result = DragType::向上切换位置;
        if (In(angle, config.MoveDownAngle)) result = DragType::向下切换位置;
    }
    // Checked after the moves, so a focus target wins where both fit: with the defaults, (150,
    // 150) satisfies both distance tests at 45 degrees and ends as the upper target.
    if (dx >= static_cast<float>(config.JHMinX)) {
        if (In(angle, config.JHUpAngle)) result = DragType::选中上路目标;
        if (In(angle, config.JHCenterAngle)) result = DragType::选中中路目标;
        if (In(angle, config.JHDownAngle)) result = DragType::选中下路目标;
    }
    return result;
}

// Does nothing until the click counter reports a completed series. The setting is changed before
// ActionRefreshUI runs, because the refresh reads that setting to decide what to show.
void DungeonViewClickStopAutoFight::OnPointerClick(const platform::PointerEvent&) {
    if (!mClicks.Click()) return;
    API().SysMessage_Green("已取消自动战斗");
    API().SetMgr->SetIsAutoFight(false, "");
    ActionRefreshUI();
}

void DungeonView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(UIInfoPrefab, OUIInfoPrefab, UIInfoRoot, DmgTextPool, DmgPrefab, DmgRTFRoot, SkillPrefab, UISkillRoot,
           SkillBtnPanel, TextLeftCount, StopAutoFight, ObjAutoFight, RTFImgOne, RTFImgTwo, RTFImgThree, RTFImgParent,
           RTFArrowImage, RTFTargetImage, TargetFlagForA, TargetFlagForB, MoveFlagForA, MoveFlagForB, EffectShow,
           ObjBtnExit, skillToggleObj, moveText1, moveText2);
    HANDLERS(Uix_ExitDungeon, ClickMoveUp, ClickMoveDown);
}

void DungeonView::OnStart() {
    BaseView::OnStart();
    if (moveText1) Lan::Show(moveText1, "移动");
    if (moveText2) Lan::Show(moveText2, "移动");
    if (RTFArrowImage) mObjArrowImage = RTFArrowImage;
    if (RTFTargetImage) mObjTargetImage = RTFTargetImage;
    // The switch for automatic skills is hidden until the player's level reaches the one in the
    // table; the level itself already counts.
    if (skillToggleObj)
        skillToggleObj->SetActive(API().MyUser->Level >= Tables().GetParameter<int>(kAutoSkillLevelKey));
}

// Subscribing and unsubscribing share one list, so a handler added here is also removed when the
// screen hides. A handler registered elsewhere would miss that and could be called on a hidden
// screen.
void DungeonView::RegNotifies(bool on) {
    NotifyManager& bus = *API().NotifyMgr;
    const auto reg = [&bus, on](std::string_view key, NotifyHandler handler) {
        if (on)
            bus.Reg(key, std::move(handler));
        else
            bus.UnReg(key, handler);
    };
    reg(NotifyKeys::OnCreateActorOK, {this, &DungeonView::OnCreateActorOK});
    reg(NotifyKeys::OnShowDamageText, {this, &DungeonView::OnShowDamageText});
    reg(NotifyKeys::GameInOnSetSkillCD, {this, &DungeonView::GameInOnSetSkillCD});
    reg(NotifyKeys::GameInLeftAliveCount, {this, &DungeonView::GameInLeftAliveCount});
    reg(NotifyKeys::GameInPlayerDie, {this, &DungeonView::GameInPlayerDie});
    reg(NotifyKeys::DungeonPointTarget, {this, &DungeonView::DungeonPointTarget});
    reg(NotifyKeys::DungeonSwitchPosition, {this, &DungeonView::DungeonSwitchPosition});
    reg(NotifyKeys::DungeonEffectShow, {this, &DungeonView::DungeonEffectShow});
    reg(NotifyKeys::OnOperationGuide, {this, &DungeonView::OnOperationGuide});
}

void DungeonView::OnParams(const ViewParams&) {
    // Each battle opens the screen once. A battle that takes the place of another opens it while it is still shown,
    // over the panels of fighters who are gone with their scene.
    DestroyFightersPanels();
    // The bars' special buttons belong to the main screens, which show them again as they open after the battle;
    // here they would lie over the battle's way out.
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
    RegNotifies(true);
    API().AudioMgr->PlayBackGround(kBattleMusic);
    if (SkillBtnPanel) {
        // Hidden when the player fell in an earlier battle; each battle brings it back with its switch.
        SkillBtnPanel->Object().SetActive(true);
        SkillBtnPanel->SetHideAndDelayShow();
        SkillBtnPanel->ResetAllSkillCD();
        // The bar's own stop area can end automatic fighting too, and this callback lets it update
        // the sign that belongs to this screen.
        if (SkillBtnPanel->AutoSkill)
            SkillBtnPanel->AutoSkill->ActionRefrashAutoFight = {this, &DungeonView::RefrashAutoFightShow};
    }
    RefrashAutoFightShow();
    if (StopAutoFight) StopAutoFight->ActionRefreshUI = {this, &DungeonView::RefrashAutoFightShow};
    // Stopped first because the screen can be opened again while shown; two loops would fight over
    // the same dots.
    mAutoFightRoutine.Stop();
    if (API().SetMgr->IsAutoFight()) mAutoFightRoutine = API().StartRoutine(AutoFightAnim());
    for (const auto& flag : {TargetFlagForA, TargetFlagForB}) {
        if (flag) flag->ClearShow();
    }
    for (const auto& flag : {MoveFlagForA, MoveFlagForB}) {
        if (flag) flag->ClearShow();
    }
    HideDragHints();
    // Back to the defaults before reading, so no value from an earlier reading survives where the
    // table has none.
    mJiHuoConfig = {};
    mJiHuoConfig.InitConfig();
    if (ObjBtnExit) ObjBtnExit->SetActive(false);
    // The exit button starts hidden and its clock at zero for each battle. OnUpdate shows it once
    // the delay from the table has passed, and a delay below 1 is replaced by 60 seconds.
    mIsShowExitBtn = false;
    mStartTime = 0;
    mExitTime = Tables().GetParameter<int>(kExitDelayKey);
    if (mExitTime < 1) mExitTime = 60;
    // Called directly so that the count can appear at once, without waiting for the first
    // notification.
    GameInLeftAliveCount();
}

void DungeonView::OnHideParams(const ViewParams&) {
    mAutoFightRoutine.Stop();
    RegNotifies(false);
    DestroyFightersPanels();
}

// Removes what was made during a battle and drops the references to its fighters. The object list
// also holds the damage labels created by OnShowDamageText, so they go as well. Entries may be
// null, hence the test.
void DungeonView::DestroyFightersPanels() {
    for (const auto& object : mCreatedObjectList) {
        if (object) object->Destroy();
    }
    mCreatedObjectList.clear();
    mActorList.clear();
}

void DungeonView::OnUpdate() {
    BaseView::OnUpdate();
    // The flag latches: once the button is shown, the clock stops adding up and the button is not
    // switched on again until OnParams resets both. With a delay of 60, it appears on the first
    // frame where the sum exceeds 60 seconds.
    if (!mIsShowExitBtn) {
        mStartTime += platform::Time::Delta();
        if (mStartTime > static_cast<float>(mExitTime)) {
            mIsShowExitBtn = true;
            if (ObjBtnExit) ObjBtnExit->SetActive(true);
        }
    }
    // While the guide is open the sign is brought in line with the setting on each frame, without
    // relying on a callback for the change.
    if (API().ViewMgr->IsViewOpen(ViewList::NoviceGuideView)) RefrashAutoFightShow();
    // Repeated per frame because fighters and their names move while a marker is meant to hold its
    // lane.
    for (const auto& flag : {TargetFlagForA, TargetFlagForB}) {
        if (flag) KeepClearOfFighters(*flag);
    }
}

// The sign and the area that takes the stopping clicks follow the same setting, so the area cannot
// catch clicks while automatic fighting is off.
void DungeonView::RefrashAutoFightShow() {
    const bool on = API().SetMgr->IsAutoFight();
    if (ObjAutoFight) ObjAutoFight->SetActive(on);
    if (StopAutoFight) StopAutoFight->Object().SetActive(on);
}

// Lights three dots one after another, half a second apart, then starts over, which makes a cycle
// of two seconds. The row's height is read once and kept; just its x changes.
Routine DungeonView::AutoFightAnim() {
    const float y = RTFImgParent ? RTFImgParent->AnchoredPosition().y : 0;
    const std::vector<Ref<SceneObject>> dots{RTFImgOne, RTFImgTwo, RTFImgThree};
    while (IsShow) {
        for (const auto& dot : dots) {
            if (dot) dot->SetActive(false);
        }
        if (RTFImgParent) RTFImgParent->SetAnchoredPosition({45, y});
        co_await Seconds{0.5f};
        // IsShow is tested again after each wait, since the screen may have been hidden meanwhile.
        for (std::size_t i = 0; i < dots.size() && IsShow; ++i) {
            if (dots[i]) dots[i]->SetActive(true);
            // The row shifts left as dots appear: x goes from 45 with none lit to 30, 15 and 0 for
            // one, two and three.
            if (RTFImgParent) RTFImgParent->SetAnchoredPosition({30 - 15 * static_cast<float>(i), y});
            co_await Seconds{0.5f};
        }
    }
}

void DungeonView::Uix_ExitDungeon() { API().DungeonMgr->QuitGameInScene(DungeonManager::kToMain); }

// The argument is the direction, 1 for up and 2 for down, the same numbers that the swipes and the
// guide send.
void DungeonView::ClickMoveUp() { API().StartRoutine(API().DungeonMgr->TrySwitchDunPos(1)); }

void DungeonView::ClickMoveDown() { API().StartRoutine(API().DungeonMgr->TrySwitchDunPos(2)); }

// ---- Notifications

void DungeonView::OnCreateActorOK(const NotifyParams& params) {
    if (const auto actor = params.GetParams<Ref<GameInActor>>("actor"); actor && *actor) BuildActorUIInfo(*actor);
    // Runs even when the notification carries no fighter, since the skill bar reads the player's
    // own fighter through the manager.
    if (SkillBtnPanel) SkillBtnPanel->RefreshAllSkill();
}

// The highest place for the middle of a panel, in UIInfoRoot's units, or none when there is
// nothing to measure against. The panel's reach above its own middle is taken off as well as the
// gap: with the count's lower edge at 400 and a panel whose top is 30 above its middle, the result
// is 400 - 12 - 30 = 358.
std::optional<float> DungeonView::UIInfoCeiling(const DunActorUIInfo& info) const {
    if (!TextLeftCount || !UIInfoRoot) return std::nullopt;
    // A big boss's head reaches the top of the screen: its name, bars and buffs stay under the count of enemies.
    constexpr float kGap = 12;
    const float under = SpanOf(TextLeftCount->Object(), *UIInfoRoot).first;
    const float middle = ScreenToLocal(*UIInfoRoot, ScreenRectOf(info.Object()).Center()).y;
    return under - kGap - (info.SpanIn(*UIInfoRoot).second - middle);
}

// Can be called again for the same fighter: the list is searched before adding, and the panel and
// the skill icon are made just where the fighter has none yet. A fighter without data gets no
// panel but can still get an icon.
void DungeonView::BuildActorUIInfo(const Ref<GameInActor>& actor) {
    if (std::ranges::find(mActorList, actor) == mActorList.end()) mActorList.push_back(actor);
    const ActorPtr& data = actor->GetData();
    if (!actor->UIInfo() && data) {
        // The type of the fighter's data chooses the prefab: players get one, everyone else the
        // other with the name in the middle.
        const bool isPlayer = dynamic_cast<const DungeonPlayer*>(data.get()) != nullptr;
        const Ref<SceneObject>& prefab = isPlayer ? UIInfoPrefab : OUIInfoPrefab;
        if (prefab && UIInfoRoot) {
            const Ref<SceneObject> object = prefab->Clone(UIInfoRoot);
            object->SetName("UIInfo_" + data->Nick());
            object->SetActive(true);
            if (const auto info = object->Get<DunActorUIInfo>()) {
                if (!isPlayer) info->SetNickInMiddle(true);
                info->SetNick(data->ShowName());
                // Taken after the name and its placing are set, because the result depends on how
                // far the panel reaches upwards.
                info->Ceiling = UIInfoCeiling(*info);
                actor->BindUIInfo(info, UIInfoRoot);
                info->SetAsMirror(API().DungeonMgr->IsInBList(data->DunActorKey()));
            }
            // Recorded even if the clone lacks the expected component, so DestroyFightersPanels
            // still finds and removes it.
            mCreatedObjectList.push_back(object);
        }
    }
    if (!actor->ActSkillIcon() && SkillPrefab && UISkillRoot) {
        // Hidden until the fighter uses a skill: without a skill's picture the icon would draw as a white square.
        const Ref<SceneObject> object = SkillPrefab->Clone(UISkillRoot);
        object->SetName("SkillIcon");
        if (const auto icon = object->Get<ActorSkillIcon>()) actor->BuildUISkill(icon, UISkillRoot);
        mCreatedObjectList.push_back(object);
    }
}

// Position and text are required, and the colour falls back to red. The pool gets a factory that
// clones the prefab when a new label has to be made; without a prefab it yields null and no number
// is shown.
void DungeonView::OnShowDamageText(const NotifyParams& params) {
    const auto pos = params.GetParams<Vec3>("pos");
    const auto text = params.GetParams<std::string>("text");
    if (!pos || !text || !DmgTextPool || !DmgRTFRoot) return;
    const Color color = params.GetParams<Color>("color").value_or(Color(1, 0, 0, 1));
    const auto label = DmgTextPool->GetCreate<DamageText>([this]() -> Ref<DamageText> {
        if (!DmgPrefab) return nullptr;
        const Ref<SceneObject> object = DmgPrefab->Clone(DmgRTFRoot);
        object->SetName(DmgPrefab->Name());
        mCreatedObjectList.push_back(object);
        return object->Get<DamageText>();
    });
    if (!label) return;
    label->Object().SetParent(DmgRTFRoot);
    // Stays at the origin when there is no battle controller to convert the world position.
    Vec2 place{0};
    if (const Ref<GameInCtrl>& ctrl = API().GameInCtrl()) ctrl->World2UI(*pos, DmgRTFRoot, place);
    label->SetStopCallBack({this, &DungeonView::OnDamageTextOver});
    label->SetColor(color);
    // A number rises from its fighter's feet, and stays under its name and bars.
    label->Play(*text, Vec3(place, 0), 0.7f, params.GetParams<Ref<SceneObject>>("under").value_or(nullptr));
}

// Called by the label when its run ends. It is hidden before it goes back to the pool, so a
// waiting label does not stay on screen.
void DungeonView::OnDamageTextOver(DamageText& label) {
    label.Object().SetActive(false);
    if (DmgTextPool) DmgTextPool->Destroy(Ref<DamageText>(label));
}

void DungeonView::GameInOnSetSkillCD(const NotifyParams& params) {
    const auto skill = params.GetParams<int>("SkillID");
    const auto cd = params.GetParams<int>("CD");
    const auto key = params.GetParams<std::string>("ActKey");
    const ActorPtr me = MyFighter();
    // Cooldowns of other fighters are dropped here, as the bar shows just the player's own
    // companion skills. The time is passed on in milliseconds, which the button turns into
    // seconds.
    if (!skill || !cd || !key || !me || *key != me->DunActorKey() || !SkillBtnPanel) return;
    SkillBtnPanel->SetSkillCD(*skill, *cd);
}

// Keeps the old text unless a battle is running, so the count is not rewritten from a dungeon that
// has not begun or is over.
void DungeonView::GameInLeftAliveCount() {
    const auto& dungeon = API().DungeonMgr ? API().DungeonMgr->GDungeon() : nullptr;
    if (!TextLeftCount || !dungeon || !API().DungeonMgr->IsBattleRunning()) return;
    TextLeftCount->SetText(
        fmt::format("{} {}/{}", Lan::Translated("剩余数量"), dungeon->LeftNPCCount, dungeon->MaxNPCCount));
}

// The bar is shown just for a living fighter; having no fighter hides it too. OnParams brings it
// back for the next battle.
void DungeonView::GameInPlayerDie() {
    const ActorPtr me = MyFighter();
    if (SkillBtnPanel) SkillBtnPanel->Object().SetActive(me && !me->IsDieOrQuit());
}

// An incomplete notification is ignored as a whole, so a marker never mixes new times with old
// ones.
void DungeonView::DungeonPointTarget(const NotifyParams& params) {
    const auto camp = params.GetParams<char16_t>("Camp");
    const auto index = params.GetParams<int>("Index");
    const auto time = params.GetParams<float>("Time");
    const auto maxtime = params.GetParams<float>("MaxTime");
    const auto cd = params.GetParams<float>("CD");
    const auto maxcd = params.GetParams<float>("MaxCD");
    if (!camp || !index || !time || !maxtime || !cd || !maxcd) return;
    // Camp A aims at camp B, whose lanes are on the right.
    const Ref<DungeonViewTargetFlagUI> flag = *camp == CampA   ? TargetFlagForA
                                              : *camp == CampB ? TargetFlagForB
                                                               : nullptr;
    if (!flag) return;
    // A negative index leaves the marker in the lane it had. Otherwise the lane's place is stored
    // in LanePos as well as applied, because KeepClearOfFighters measures its shifts from there.
    if (*index >= 0) {
        const auto& pos = DungeonViewTargetFlagUI::kPos;
        flag->LanePos = *camp == CampA ? pos.Right(*index) : pos.Left(*index);
        flag->SetAncPos(flag->LanePos);
    }
    // The marker stays up through the cooldown, not just while the focus lasts. InitShow does not
    // change visibility, so it has to be set here.
    flag->Object().SetActive(*time > 0 || *cd > 0);
    flag->InitShow(*index, *time, *maxtime, *cd, *maxcd);
    // Done at once, so that the marker does not cover a name before the next OnUpdate.
    KeepClearOfFighters(*flag);
}

// Units kept between a focus marker and the names and bars of a fighter.
constexpr float kFlagClearance = 8;

// A lane's marker stands at a fixed place, while a fighter's name and bars go where its figure's head is, so that a
// tall figure or a long name can reach the marker, and a figure with a bow or a braid can reach out under it. The
// marker then moves up or down, whichever is the shorter way, until it covers none of them.
void DungeonView::KeepClearOfFighters(DungeonViewTargetFlagUI& flag) const {
    SceneObject& marker = flag.Object();
    if (!marker.IsActive() || !UIInfoRoot) return;
    // Back to the lane's place before measuring. Shifts therefore do not add up from frame to
    // frame, and the marker returns as soon as its lane is clear.
    marker.SetAnchoredPosition(flag.LanePos);
    const Rect lane = ScreenRectOf(marker);
    // An empty rectangle would give a scale of zero, by which the last line divides.
    if (lane.IsEmpty()) return;
    std::vector<Rect> names;
    for (const auto& info : UIInfoRoot->Children()) {
        if (info->IsActive()) names.push_back(ScreenRectOf(*info));
    }
    if (const Ref<GameInCtrl>& ctrl = API().GameInCtrl(); ctrl && ctrl->ActorList) {
        for (const Ref<GameInActor>& actor : ctrl->ActorList->Object().GetAllInChildren<GameInActor>(Hidden::Skip)) {
            if (const Rect figure = actor->FigureOnScreen(); !actor->IsNull() && !figure.IsEmpty())
                names.push_back(figure);
        }
    }
    // Overlaps are tested in screen pixels while positions are set in canvas units. A marker 40
    // units high that covers 80 pixels gives 2 pixels per unit, so the clearance of 8 units
    // becomes 16 pixels.
    const float pixelsPerUnit = lane.Size().y / marker.Size().y;
    const float gap = kFlagClearance * pixelsPerUnit;
    Rect place = lane;
    // One shift can push the marker onto another name, so the search repeats. The limit on turns
    // ends it when two neighbours would push the marker back and forth forever; it then stays
    // where the last turn left it.
    for (std::size_t turn = 0; turn <= names.size(); ++turn) {
        const auto covered =
            std::ranges::find_if(names, [&place](const Rect& name) { return !place.Intersection(name).IsEmpty(); });
        if (covered == names.end()) break;
        // With a marker from 100 to 140, a name from 130 to 170 and a gap of 8, clearing it
        // upwards takes 78 and downwards 18, so the marker goes down to 82 to 122. Equal distances
        // also go down.
        const float up = covered->Max.y + gap - place.Min.y;
        const float down = place.Max.y - (covered->Min.y - gap);
        const Vec2 shift(0, up < down ? up : -down);
        place = {place.Min + shift, place.Max + shift};
    }
    marker.SetAnchoredPosition(flag.LanePos + (place.Min - lane.Min) / pixelsPerUnit);
}

void DungeonView::DungeonSwitchPosition(const NotifyParams& params) {
    const auto camp = params.GetParams<char16_t>("Camp");
    const auto movetype = params.GetParams<int>("MoveType");
    const auto index = params.GetParams<int>("Index");
    const auto time = params.GetParams<float>("Time");
    const auto maxtime = params.GetParams<float>("MaxTime");
    if (!camp || !movetype || !index || !time || !maxtime) return;
    const Ref<DungeonViewMoveFlagUI> flag = *camp == CampA ? MoveFlagForA : *camp == CampB ? MoveFlagForB : nullptr;
    if (!flag) return;
    const auto& pos = DungeonViewMoveFlagUI::kPos;
    // The sides are the reverse of the focus markers': a camp moves within its own lanes, so A's
    // marker stands on the left. A negative index keeps the former place.
    if (*index >= 0) flag->SetAncPos(*camp == CampA ? pos.Left(*index) : pos.Right(*index));
    flag->InitShow(*index, *movetype, *time, *maxtime);
}

void DungeonView::DungeonEffectShow(const NotifyParams& params) {
    const auto effsys = params.GetParams<std::string>("EffSys");
    if (effsys && EffectShow) EffectShow->AddEffectShow(*effsys);
}

// Replays a gesture made for the guide as if it had been made on this screen. A guide gesture to
// the left has no command here and is dropped.
void DungeonView::OnOperationGuide(const NotifyParams& params) {
    const auto kind = params.GetParams<NoviceGuideOverKind>("GuideOverKind");
    const auto pointer = params.GetParams<Vec2>("PointerEventData");
    const auto begin = params.GetParams<Vec2>("BeginDrag");
    if (!kind || !pointer || !begin || *kind == NoviceGuideOverKind::左滑) return;
    if (*kind == NoviceGuideOverKind::上下滑动) {
        // The direction alone counts, without the distance and angle thresholds of a real swipe.
        API().StartRoutine(API().DungeonMgr->TrySwitchDunPos(pointer->y - begin->y > 0 ? 1 : 2));
    } else {
        // The guide reports screen points.
        OnHandleDragOver(ScreenToLocal(Object(), *begin), ScreenToLocal(Object(), *pointer));
    }
    HideDragHints();
}

// ---- Swipes

void DungeonView::OnBeginDrag(const platform::PointerEvent& e) { mPosBeginDrag = ScreenToLocal(Object(), e.Position); }

void DungeonView::OnDrag(const platform::PointerEvent& e) {
    ShowDragHint(mPosBeginDrag, ScreenToLocal(Object(), e.Position));
}

// The kind is worked out afresh from the release point, so it does not depend on the last hint
// shown.
void DungeonView::OnEndDrag(const platform::PointerEvent& e) {
    OnHandleDragOver(mPosBeginDrag, ScreenToLocal(Object(), e.Position));
    HideDragHints();
}

// Shows at most one of the two hints: the arrow for a lane move, or the target picture on the lane
// being aimed at. Objects are switched just when their state changes, as this runs for each drag
// event.
void DungeonView::ShowDragHint(Vec2 begin, Vec2 current) {
    mDragType = CalcDragType(begin, current, mJiHuoConfig);
    const float dy = current.y - begin.y;
    const bool move = (mDragType == DragType::向上切换位置 || mDragType == DragType::向下切换位置) && dy != 0;
    // Relies on the focus kinds being the highest values of DragType; a new kind numbered above
    // them would be taken for a target.
    const bool target = static_cast<int>(mDragType) >= static_cast<int>(DragType::选中上路目标);
    if (mObjArrowImage) {
        if (mObjArrowImage->IsActive() != move) mObjArrowImage->SetActive(move);
        if (move) {
            mObjArrowImage->SetHeight(std::clamp(std::abs(dy), kArrowMin, kArrowMax));
            // The picture is used as it is for a downward move and turned over for an upward one.
            mObjArrowImage->SetLocalScale(Vec3(1, dy > 0 ? -1 : 1, 1));
        }
    }
    if (mObjTargetImage) {
        if (mObjTargetImage->IsActive() != target) mObjTargetImage->SetActive(target);
        if (target) {
            // The focus kinds are consecutive, so subtracting the first gives the lane: 12 - 11 =
            // 1, the centre.
            const int lane = static_cast<int>(mDragType) - static_cast<int>(DragType::选中上路目标);
            mObjTargetImage->SetAnchoredPosition(DungeonViewTargetFlagUI::kPos.Right(lane));
        }
    }
}

void DungeonView::HideDragHints() {
    if (mObjArrowImage) mObjArrowImage->SetActive(false);
    if (mObjTargetImage) mObjTargetImage->SetActive(false);
}

// Turns a finished swipe into one request to the manager. The remembered kind is cleared first, so
// CurDragType reports nothing once the finger is up, and a swipe below the thresholds ends here
// without effect.
void DungeonView::OnHandleDragOver(Vec2 begin, Vec2 end) {
    const DragType type = CalcDragType(begin, end, mJiHuoConfig);
    mDragType = DragType::NULL_;
    DungeonManager& manager = *API().DungeonMgr;
    switch (type) {
        case DragType::向上切换位置:
            API().StartRoutine(manager.TrySwitchDunPos(1));
            break;
        case DragType::向下切换位置:
            API().StartRoutine(manager.TrySwitchDunPos(2));
            break;
        case DragType::选中上路目标:
        case DragType::选中中路目标:
        case DragType::选中下路目标:
            // Passes the lane as 0, 1 or 2 from top to bottom, which works because the three kinds
            // are numbered in that order.
            API().StartRoutine(
                manager.TryPointTargetB(static_cast<int>(type) - static_cast<int>(DragType::选中上路目标)));
            break;
        case DragType::NULL_:
            break;
    }
}

}  // namespace QZ::Game
