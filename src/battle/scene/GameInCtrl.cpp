/*
 * Looks up roster figures by actor key and starts routines that animate them, show texts, play
 * sounds and spawn effects. A skill use runs through ASyncPlayActorUseSkill into PlaySkillEffect,
 * which picks a way of placing the effect, and the effect methods all end in LoadAndPlayEffect.
 * That one takes an object from EfectPool or loads it, and OnEffectFlagNotify or OnDestroyEffect
 * hands it back later. Routines started on API() do not belong to this component, so they test the
 * scene or the figure again after a wait. OnWake publishes the scene to the battle, and OnDestroy
 * withdraws it.
 */
#include "battle/scene/GameInCtrl.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "battle/actors/DungeonActor.h"
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/buffs/ActorBuffBase.h"
#include "battle/others/DungeonOtherActors.h"
#include "battle/scene/FightHost.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInActorList.h"
#include "battle/scene/GameInDropItem.h"
#include "battle/scene/GameInEffects.h"
#include "battle/scene/GameInSceneBackGround.h"
#include "battle/skills/ActorSkillShowData.h"
#include "foundation/behaviours/FlagNotify.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/SceneRandom.h"
#include "platform/device/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/figures/SkeloManager.h"
#include "ui/overlay/DunActorUIInfo.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInCtrl);

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kYellow{1, 0.921569f, 0.0156863f, 1};
constexpr Color kManaLoss{0.3f, 0.5f, 1, 1};

// Seconds between refreshing the bars of a figure with no HP left and its PlayToDie. The damage
// path and the plain death path share it.
constexpr float kDeathDelay = 0.1f;

// Items of kind 0 that still sound like runes when they drop.
bool IsRuneLikeItem(int id) {
    static constexpr int kIds[] = {1740318,   19257406,  26404014,  50918206,  75581902,  100632670,
                                   107779278, 125296366, 132476254, 156957166, 164137054, 181654142,
                                   188800750, 206671374, 213851518, 231368606, 237978382, 263029406};
    return std::ranges::find(kIds, id) != std::end(kIds);
}

// Slot 0 is an empty filler, so a class number indexes the table directly: 2 gives "_法师". Numbers
// outside 1 to 5 give an empty suffix, which leaves the sound key without a class part.
std::string_view ClassSuffix(int work) {
    static constexpr std::string_view kSuffixes[] = {"", "_战士", "_法师", "_牧师", "_刺客", "_学士"};
    return work >= 1 && work <= 5 ? kSuffixes[work] : "";
}

// The casts are on pointers, so a type that does not match yields null instead of throwing. These
// four types get the class suffix in their be-hit sound key.
bool IsPlayerLike(const DungeonActor& actor) {
    return dynamic_cast<const DungeonPlayer*>(&actor) || dynamic_cast<const DungeonLadderActor*>(&actor) ||
           dynamic_cast<const DungeonEventPVPActor*>(&actor) || dynamic_cast<const DungeonCountryActor*>(&actor);
}

}  // namespace

void GameInCtrl::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(EffectRoot, Pools, EfectPool, ActorList, GameInCamera, DropTemplate, DropRoot, DropMoveEndPos);
    OPTIONAL_FIELDS(Templates);
}

// ---- Lifetime

void GameInCtrl::OnWake() {
    if (GlobalAPI::Exists()) API().SetGameInCtrl(this);
    // The battle reaches the scene through this pointer. It is set even when no application object
    // exists, whereas the registrations need one.
    Battle().Scene = this;
    OnInit();
}

// Each Reg here has its UnReg in OnDestroy with the same name and method. A new registration needs
// both, or the notifier keeps a callback into a destroyed scene.
void GameInCtrl::OnInit() {
    if (Templates) Templates->SetActive(false);
    if (Pools) Pools->ClearAllChild();
    if (GlobalAPI::Exists()) {
        API().NotifyMgr->Reg("GameInActorBirth", {this, &GameInCtrl::OnGameInActorBirth});
        API().NotifyMgr->Reg("GameInActorSwitchPos", {this, &GameInCtrl::GameInActorSwitchPos});
    }
    CheckAdapter();
}

void GameInCtrl::OnDestroy() {
    // Cleared only while it still points here, so a scene that has already taken over in its own
    // OnWake is not wiped out by the late end of this one.
    if (Battle().Scene == this) Battle().Scene = nullptr;
    if (!GlobalAPI::Exists()) return;
    API().NotifyMgr->UnReg("GameInActorBirth", {this, &GameInCtrl::OnGameInActorBirth});
    API().NotifyMgr->UnReg("GameInActorSwitchPos", {this, &GameInCtrl::GameInActorSwitchPos});
    API().UnSetGameInCtrl(this);
    ViewParams params;
    // Closes just the skill view and leaves the other open views alone.
    params.CloseOtherAll = false;
    params.DestroyView = true;
    if (API().ViewMgr) API().ViewMgr->Close("DungeonUseSkillView", params);
}

// A birth and a change of slot are handled alike: the roster's own refresh works out what changed,
// so the notification's parameters are not read.
void GameInCtrl::OnGameInActorBirth(const NotifyParams&) {
    if (ActorList) Async(ActorList->RefreshNPC());
}

void GameInCtrl::GameInActorSwitchPos(const NotifyParams&) {
    if (ActorList) Async(ActorList->RefreshNPC());
}

// Widens the view on screens taller than 16:9 so that the visible width stays that of a 9:16
// screen. At 1080 by 2400 the aspect is 0.45, so the size grows by 0.5625 / 0.45 = 1.25, and 5
// becomes 6.25. Wider screens keep their size. The factor applies to the current size, so a second
// call on the same camera scales it again.
void GameInCtrl::CheckAdapter() {
    if (!GameInCamera) return;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (width <= 0 || height / width <= 1.7777778f) return;
    GameInCamera->SetOrthographicSize(GameInCamera->OrthographicSize() * (0.5625f / (width / height)));
}

// Empties Pools only; the effects kept in EfectPool stay.
void GameInCtrl::ClearAllPool() {
    if (Pools) Pools->ClearAllChild();
}

Routine GameInCtrl::AsyncBuildSceneResource() {
    const auto found = GameSceneManager::GetObject<GameInSceneBackGround>(Stage::SceneName());
    if (!found) {
        GameLog("未找到场景背景");
        co_return;
    }
    // The backgrounds are set one after another, each awaited before the next. The scene can end
    // during a wait, hence the test before the loop goes on.
    for (const Ref<GameInSceneBackGround>& background : *found) {
        if (!background || !background->Object().IsActiveInTree()) continue;
        co_await background->CheckSetBackGround();
        if (!IsAlive()) co_return;
    }
}

// ---- Lookups

Ref<GameInActor> GameInCtrl::GetActor(std::string_view key) const {
    return ActorList && !key.empty() ? ActorList->GetActor(key) : nullptr;
}

// Goes from world to screen with the battle camera, then from screen to the local space of
// uiParent. On false, out is zero and must not be taken for a position.
bool GameInCtrl::World2UI(Vec3 worldPos, const Ref<SceneObject>& uiParent, Vec2& out) const {
    out = Vec2(0);
    if (!GameInCamera || !uiParent || !GlobalAPI::Exists() || !API().UICamera) return false;
    const Vec3 screen = GameInCamera->WorldToScreen(worldPos);
    out = ScreenToLocal(*uiParent, Vec2(screen));
    return true;
}

void GameInCtrl::StopPlayActorSkill(std::string_view actorKey, int) const {
    if (const Ref<GameInActor> actor = GetActor(actorKey)) actor->PlayAnimation("Idle");
}

// Walks the values from index 2 as pairs of a small number and its value; the first two entries
// are not part of any pair. With 7 values the action gets (2, 3) and (4, 5), and the unpaired
// entry 6 is left out. Fewer than 4 values hold no pair, so nothing is called.
void GameInCtrl::ForAllApkVOSkillData(const AckPkg::VO* vo,
                                      const std::function<void(std::uint8_t, const AckPkg::Value&)>& action) {
    if (!vo || !action || !vo->Values || vo->Values->size() < 4) return;
    const std::vector<AckPkg::Value>& values = *vo->Values;
    for (std::size_t i = 2; i + 1 < values.size(); i += 2)
        action(vo->Val<std::uint8_t>(static_cast<int>(i)), values[i + 1]);
}

// ---- A skill's use

void GameInCtrl::PlayActorUseSkill(const ActorSkillShowData& data) { Async(ASyncPlayActorUseSkill(data)); }

// Takes the record by value, because the routine may outlive the caller's copy. Without a figure
// for the user nothing is shown, neither animation nor effect.
Routine GameInCtrl::ASyncPlayActorUseSkill(ActorSkillShowData data) {
    if (!data.ActorAttker) co_return;
    const Ref<GameInActor> user = GetActor(data.ActorAttker->DunActorKey());
    if (!user) co_return;
    // Targets without a figure are dropped here, so the front of this list is the first target
    // that can be seen, not necessarily the first one in the record.
    std::vector<Ref<GameInActor>> targets;
    for (const ActorPtr& target : data.Targets) {
        if (!target) continue;
        if (Ref<GameInActor> actor = GetActor(target->DunActorKey())) targets.push_back(std::move(actor));
    }
    const GSDBSkillActionPlay::Data action = GSDBSkillActionPlay::Analyze(
        CellText(TableDef::GetTableString(TableDef::SKILL, data.SkillID, TABSkill::Action)));
    // Fallback for the move below: a skill that has to travel but found no target goes to the
    // user's own attack position.
    Vec3 point = user->AtkPos();
    Ref<GameInActor> target;
    if (!action.IsInSitu) {
        if (targets.empty()) {
            GameLog("释放攻击 但是没有攻击目标：{}:{}", data.SkillID,
                    TableDef::GetTableString(TableDef::SKILL, data.SkillID, TABSkill::SKey));
        } else {
            target = targets.front();
            point = target->StrikePointFor(*user);
        }
    }
    // Only the first record of a use animates and moves the user and refreshes its mana bar. Later
    // records of the same use still play their effect through the call at the end.
    if (data.IsFirst) {
        // A helper skill without an action name of its own plays no attack animation; other skills
        // without one fall back to "Attack".
        const bool helperSkill = API().SkeloMgr && API().SkeloMgr->IsHelperSkill(data.SkillID);
        if (!action.ActionName.empty())
            user->PlayAnimation(action.ActionName);
        else if (!helperSkill)
            user->PlayAnimation("Attack");
        if (!action.IsInSitu) {
            Async(action.ActionName.empty() ? user->OnPlayDefaultMoveAttack(point) : user->OnPlayMoveAttack(point));
        }
        user->SetUseSkill(data.SkillID);
        user->RefrashMPBar();
    }
    // Started on the application object, so PlaySkillEffect has to check for itself that the scene
    // is still there after its delay.
    API().StartRoutine(PlaySkillEffect(action, user, target));
}

// The sound comes after the delay and before the effect, and it plays even for a kind that shows
// no effect. Delays are in milliseconds, so 250 waits a quarter of a second.
Routine GameInCtrl::PlaySkillEffect(GSDBSkillActionPlay::Data data, Ref<GameInActor> user, Ref<GameInActor> target) {
    if (data.DelayMSec >= 1) co_await Seconds{static_cast<float>(data.DelayMSec) / 1000.0f};
    if (!IsAlive()) co_return;
    if (!data.AudioName.empty()) PlayEffect(data.AudioName);
    switch (data.EffKind) {
        case SkillEffectKind::跟随_人物特效:
            co_await PlayActorSkillEffect(data.SkillEffect, user, 0, "");
            break;
        case SkillEffectKind::全屏特效: {
            // IsInBList is a callable that may be unset; then the effect is not mirrored. It is
            // mirrored for users in the B list.
            const auto& inB = FightHost::Get().IsInBList;
            const bool mirrored = user && inB && inB(user->ActorKey());
            co_await PlayFullScreenEffect(data.SkillEffect, mirrored);
            break;
        }
        case SkillEffectKind::指向性_人物特效:
            // Without a target there is no direction to point in, so the effect is played on the
            // user like a following one.
            if (target)
                co_await PlayActorPointerSkillEffect(data.SkillEffect, user, target);
            else
                co_await PlayActorSkillEffect(data.SkillEffect, user, 0, "");
            break;
        case SkillEffectKind::不跟随_人物特效: {
            if (!user) break;
            const Ref<SceneObject> root = EffectRoot;
            // Created under the user so that it starts at the user's place, then moved to
            // EffectRoot with its world place kept, so it no longer follows the user.
            co_await LoadAndPlayEffect(data.SkillEffect, user->Object(), Vec3(0), [root](SceneObject& effect) {
                if (root) effect.SetParent(root, Keep::WorldPlace);
            });
            break;
        }
        default:
            break;
    }
}

// The reaction animation and the effect start together after the delay. The position matters only
// when the figure has no effect root, since LoadAndPlayEffect ignores it for a given parent.
Routine GameInCtrl::PlayActorSkillEffect(std::string effect, Ref<GameInActor> actor, int delayMsec,
                                         std::string action) {
    if (delayMsec > 0) co_await Seconds{static_cast<float>(delayMsec) / 1000.0f};
    if (!IsAlive() || !actor) co_return;
    if (!action.empty()) actor->PlayBeAttack(action);
    co_await LoadAndPlayEffect(effect, actor->TFEffRoot(), actor->OPos(), {});
}

Routine GameInCtrl::PlayFullScreenEffect(std::string effect, bool mirrored) {
    // The scale is set in both cases, not just when mirrored: a pooled object under EffectRoot
    // keeps its last scale, so a mirrored use would otherwise leak into the next one.
    co_await LoadAndPlayEffect(effect, EffectRoot, Vec3(0), [mirrored](SceneObject& object) {
        object.SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
    });
}

// Turns the effect along the line from user to target. With the target 2 to the right and 1 up,
// the height is flattened to 0.9 and the angle is atan(0.45), about 24 degrees. Targets at the
// same x leave the rotation as it is, which also avoids the division by zero.
Routine GameInCtrl::PlayActorPointerSkillEffect(std::string effect, Ref<GameInActor> user, Ref<GameInActor> target) {
    if (!user) co_return;
    const Vec3 from = user->OPos();
    const Vec3 to = target ? target->OPos() : from;
    co_await LoadAndPlayEffect(effect, user->Object(), from, [from, to](SceneObject& object) {
        const float dx = to.x - from.x;
        if (dx == 0) return;
        // The single-argument arc tangent, so the angle stays within a quarter turn either way.
        const float angle = std::atan((to.y - from.y) * 0.9f / dx) * 180.0f / 3.1415927f;
        object.SetRotation({0, 0, angle});
    });
}

// Tries the pool first and loads the prefab only on a miss. The world position is applied only
// when the caller gave no parent, in which case EffectRoot takes that role. The callback runs
// last, so it can override scale, rotation and parent. An empty name, or a load that brings
// nothing, ends quietly without calling it.
Routine GameInCtrl::LoadAndPlayEffect(std::string effect, Ref<SceneObject> parent, Vec3 worldPos,
                                      std::function<void(SceneObject&)> callback) {
    if (effect.empty() || !IsAlive()) co_return;
    const bool hasParent = bool(parent);
    if (!parent) parent = EffectRoot;
    Ref<SceneObject> object = EfectPool ? EfectPool->GameCreateGObj(effect, parent, {}) : nullptr;
    if (!object) {
        // The lambda writes to a local of this routine, which stays valid because the routine is
        // suspended until the load is over.
        co_await LoadManager::AsyncLoadSceneobj("prefibs/sceneeff/" + effect, parent,
                                                {this, [&object](const Ref<SceneObject>& made) { object = made; }});
        if (!IsAlive()) co_return;
        // A loaded object takes the effect's name, the same string GameCreateGObj is asked for.
        if (object) object->SetName(effect);
    } else if (parent.Get() != EffectRoot.Get()) {
        // A reused object may carry the scale of its last use. Under EffectRoot this reset is
        // skipped, and callers there set the scale themselves if they need it.
        object->SetLocalScale(Vec3(1));
    }
    if (!object) co_return;
    if (object->Name() == "EffPool") GameLogError("ERROR!!!!");
    // A pooled object may already have its GameInEffect, so it is reused, and the lifetime is
    // worked out anew for each play.
    const Ref<GameInEffect> life = object->GetOrAdd<GameInEffect>();
    life->OnAutoCalcLifeTime();
    if (!hasParent) object->SetPosition(worldPos);
    if (const auto flag = object->Get<FlagNotify>()) flag->ActionFlag = {this, &GameInCtrl::OnEffectFlagNotify};
    if (callback) callback(*object);
}

// An effect reports flag 1 when it can go back to the pool; other flags are ignored.
void GameInCtrl::OnEffectFlagNotify(int, int toFlag, FlagNotify& flag) {
    if (toFlag == 1 && EfectPool) EfectPool->PutTransform(flag.Object());
}

// Without a pool the effect has nowhere to go back to and is destroyed.
void GameInCtrl::OnDestroyEffect(GameInEffect& effect) {
    if (EfectPool)
        EfectPool->PutTransform(effect.Object());
    else
        effect.Object().Destroy();
}

void GameInCtrl::OnEffectPlayOver(Animator& animator) {
    if (Pools) Pools->Destroy(Ref<Animator>(animator));
}

// ---- Hit results

std::pair<std::string, Color> GameInCtrl::DamageText(int damage, DamageKind dk, SkillResultKind kind) {
    const auto word = [](std::string_view text) { return Lan::Translated(text); };
    std::string text;
    Color color = kRed;
    if (damage < 0) {
        // Widened before the sign change, because the lowest int has no positive counterpart.
        const std::string amount = std::to_string(-static_cast<std::int64_t>(damage));
        switch (dk) {
            case DamageKind::治疗:
                text = word("治疗") + " " + amount, color = kGreen;
                break;
            case DamageKind::回蓝:
                text = word("回魔") + " " + amount, color = kCyan;
                break;
            case DamageKind::复活治疗:
                text = word("复活") + " " + amount, color = kGreen;
                break;
            case DamageKind::吸血:
                text = word("吸血") + " " + amount, color = kGreen;
                break;
            case DamageKind::吸蓝:
                text = word("吸魔") + " " + amount, color = kCyan;
                break;
            default:
                return {std::string(), kRed};
        }
        if (kind == SkillResultKind::crit) text = word("暴击") + " " + text;
        return {text, color};
    }
    if (dk == DamageKind::损失魔法) text = word("魔法") + " ", color = kManaLoss;
    if (damage != 0) text += "-" + std::to_string(damage);
    // Immune, miss and defense replace the amount built so far; a crit goes in front of it and
    // keeps the mana colour for a mana loss.
    switch (kind) {
        case SkillResultKind::immune:
            return {word("免疫"), kGreen};
        case SkillResultKind::miss:
            return {word("闪避"), kMagenta};
        case SkillResultKind::defense:
            return {word("防御"), kGreen};
        case SkillResultKind::crit:
            return {word("暴击") + " " + text, dk == DamageKind::损失魔法 ? kManaLoss : kYellow};
        default:
            return {text, color};
    }
}

void GameInCtrl::PlayActorEffDamage(const ActorSkillEffShowData& data) {
    if (!data.Target) return;
    const Ref<GameInActor> actor = GetActor(data.Target->DunActorKey());
    if (!actor) return;
    auto [text, color] = DamageText(data.Damage, data.DmgKind, data.ResultKind);
    // HP is read now and passed by value, so the death check in PlayActorDamage uses the HP at the
    // moment of this call, not the one after its wait.
    API().StartRoutine(PlayActorDamage(std::move(text), color, actor, data.Target->HP(), 0));
    const std::string sound = GetRandomBeAttackSound(data.ResultKind, data.Attker.get(), data.Target.get());
    if (!sound.empty()) PlayEffect(sound);
}

// The text and both bars are updated at once; the routine waits only if the target has no HP left.
// The figure is tested again after that wait, since the roster may have let it go.
Routine GameInCtrl::PlayActorDamage(std::string text, Color color, Ref<GameInActor> actor, int hp, float) {
    if (!actor) co_return;
    const Ref<SceneObject> panel = actor->UIInfo() ? Ref<SceneObject>(actor->UIInfo()->Object()) : nullptr;
    API().NotifyMgr->Notify(NotifyKeys::OnShowDamageText, "pos", actor->OPos(), "text", text, "color", color, "under",
                            panel);
    actor->RefrashMPBar();
    actor->RefreshHPBar();
    if (hp >= 1) co_return;
    co_await Seconds{kDeathDelay};
    if (actor) co_await actor->PlayToDie();
}

// Builds a table key from the result and the target's type. A miss on a player of class 2 gives
// "通用被击音效_闪避_法师". Immune and defense results are silent, as is a hit without a target. The
// attacker plays no part.
std::string GameInCtrl::GetRandomBeAttackSound(SkillResultKind kind, const DungeonActor*,
                                               const DungeonActor* target) const {
    if (!target) return {};
    if (kind == SkillResultKind::immune || kind == SkillResultKind::defense) return {};
    std::string key = kind == SkillResultKind::miss ? "通用被击音效_闪避" : "通用被击音效_被击";
    if (dynamic_cast<const DungeonNPC*>(target))
        key += "_小怪";
    else if (IsPlayerLike(*target))
        key += ClassSuffix(target->ClassType);
    else if (dynamic_cast<const DungeonFightPet*>(target))
        key += "_战宠";
    auto found = mSoundPoolDic.find(key);
    if (found == mSoundPoolDic.end()) {
        // A missing parameter is stored as an empty list, so the table is asked once per key and
        // later hits stay silent without another lookup.
        auto list = API().TabMgr->GetParameter<std::vector<std::string>>(StringEx::ToInt(key));
        found = mSoundPoolDic.emplace(key, list.value_or(std::vector<std::string>())).first;
    }
    return GetRandomStringFromStringList(&found->second);
}

std::string GameInCtrl::GetRandomStringFromStringList(const std::vector<std::string>* list) {
    if (!list || list->empty()) return {};
    if (list->size() == 1) return list->front();
    // The scene's own stream: a battle shown draws the same as one unseen.
    return (*list)[SceneRandom(static_cast<int>(list->size()))];
}

// Percentage of hits that show the default reaction. -1 means not read yet; a table value below 1
// counts as 50, so the stored rate is always positive and the read happens once.
int GameInCtrl::PlayBeAttackActRate() {
    if (mPlayBeAttackActRate == -1) {
        const int rate = API().TabMgr->GetParameter<int>("被击动作出现频率");
        mPlayBeAttackActRate = rate < 1 ? 50 : rate;
    }
    return mPlayBeAttackActRate;
}

// A named action is always played, while an empty one becomes "BeAttack" by chance. Without an
// effect, heals and mana gains skip that default reaction. With an effect, the action is handed on
// and starts together with it.
void GameInCtrl::PlayActorBeAttackDamage(DamageKind dk, const std::string&, const std::string& targetKey, int,
                                         const std::string& action, const std::string& effect) {
    std::string act = action;
    if (act.empty() && SceneRandom(100) < PlayBeAttackActRate()) act = "BeAttack";
    const Ref<GameInActor> target = GetActor(targetKey);
    if (!target) return;
    if (effect.empty()) {
        if (act.empty() || (act == "BeAttack" && (dk == DamageKind::治疗 || dk == DamageKind::回蓝))) return;
        target->PlayBeAttack(act);
        return;
    }
    API().StartRoutine(PlayActorSkillEffect(effect, target, 0, act));
}

// ---- Deaths, buffs, slot countdowns

void GameInCtrl::PlayerActorDie(const std::string& actorKey, int hp) {
    API().StartRoutine(PlayerActorDieRoutine(actorKey, hp));
}

// The same end as PlayActorDamage, but without a text: it refreshes the HP bar and lets the figure
// die only when hp is below 1.
Routine GameInCtrl::PlayerActorDieRoutine(std::string actorKey, int hp) {
    const Ref<GameInActor> actor = GetActor(actorKey);
    if (!actor) co_return;
    actor->RefreshHPBar();
    if (hp >= 1) co_return;
    co_await Seconds{kDeathDelay};
    if (actor) co_await actor->PlayToDie();
}

// Buffs not marked for an icon or effect never reach the figure. HandleBuffDelete tests the same
// mark, so additions and removals stay paired.
void GameInCtrl::HandleBuffAdd(DungeonActor& actor, const ActorBuffBase& buff) {
    if (buff.BInfo->IsShowIconOrEffect) Async(HandleActorBuffChange(actor.DunActorKey(), &buff, true));
}

void GameInCtrl::HandleBuffDelete(DungeonActor& actor, const ActorBuffBase& buff) {
    if (buff.BInfo->IsShowIconOrEffect) Async(HandleActorBuffChange(actor.DunActorKey(), &buff, false));
}

// Its only step runs at once, while the buff is still the battle's.
Routine GameInCtrl::HandleActorBuffChange(std::string actorKey, const ActorBuffBase* buff, bool added) {
    if (const Ref<GameInActor> actor = GetActor(actorKey)) {
        if (added)
            actor->HandleBuffAdd(*buff);
        else
            actor->HandleBuffDelete(*buff);
    }
    co_return;
}

void GameInCtrl::ShowPosCD(const std::string& actorKey, int cd, int maxCd) {
    if (const Ref<GameInActor> actor = GetActor(actorKey)) actor->SetCDMSec(cd, maxCd);
}

// ---- Drops

void GameInCtrl::OnDropItems(const std::string& actorKey, const std::vector<DropResult>& drops) {
    if (const Ref<GameInActor> actor = GetActor(actorKey)) actor->SetDropList(drops);
}

void GameInCtrl::OnDropItemsNow(const std::string& actorKey, const std::vector<DropResult>& drops) {
    if (const Ref<GameInActor> actor = GetActor(actorKey)) actor->MakeDropListNow(drops);
}

// Figures other than monsters may always drop. A monster drops only while at least one fighter of
// the own side is neither dead nor gone, so a lost battle yields no flying loot.
bool GameInCtrl::JudgeIsDropItem(const GameInActor& actor) const {
    if (actor.ActorKind() != GameInActor::ACTORKIND_MONSTER) return true;
    if (!ActorList) return false;
    for (const Ref<GameInActor>& own : ActorList->GetOwnSideActor()) {
        if (own->GetData() && !own->GetData()->IsDieOrQuit()) return true;
    }
    return false;
}

// Equipment sounds go by its part. Items of kinds 1 and 5, and the listed ones of kind 0, share
// one sound; kind 2 has another, and the remaining kinds are silent.
void GameInCtrl::SetDropItemSound(const DropResult& drop) {
    std::string sound;
    if (drop.Kind == DropKind::Equip) {
        sound = EquipPartsDef::GetPartDropSound(TableDef::GetTableInt(TableDef::EQUIP, drop.ID, TABEquip::Parts));
    } else if (drop.Kind == DropKind::Item) {
        const int kind = TableDef::GetTableInt(TableDef::ITEM, drop.ID, TABItem::ItemKind);
        if (kind == 1 || kind == 5 || (kind == 0 && IsRuneLikeItem(drop.ID)))
            sound = "事件音效_09物品_神纹_使用+掉落";
        else if (kind == 2)
            sound = "事件音效_09物品_宝石_使用+掉落";
    }
    if (!sound.empty()) PlayEffect(sound);
}

void GameInCtrl::MakeNewDropItem(const DropResult& drop, Vec3 worldPos) {
    if (!DropTemplate || !DropRoot) return;
    const Ref<GameInDropItem> item = Clone(*DropTemplate, DropRoot);
    // Activated before Make, because Make places nothing until the item's OnWake has run.
    item->Object().SetActive(true);
    SetDropItemSound(drop);
    // Without an end point the item flies back to where it dropped.
    const Vec3 to = DropMoveEndPos ? DropMoveEndPos->Position() : worldPos;
    item->Make(drop, worldPos + Vec3(0, 0.1f, 0), to, true);
    const SettingManager& settings = *API().SetMgr;
    const bool normalSuit = TableDef::GetTableIntAsBool(TableDef::EQUIP, drop.ID, TABEquip::isNormalSuit);
    const bool normalEquip = TableDef::GetTableIntAsBool(TableDef::EQUIP, drop.ID, TABEquip::isNormalEquip);
    // Equipment that auto-fight sells at once is turned into coins instead of getting a quality
    // effect. Each setting counts only for its own class of equipment, suit or plain. The test of
    // the kind matters because the two lookups above use the drop's ID as an equipment ID whatever
    // it is.
    if (drop.Kind == DropKind::Equip && settings.IsAutoFight() &&
        ((settings.isOpenAutoSellNormalSuit && normalSuit) || (settings.isOpenAutoSellNormalEquip && normalEquip))) {
        GameLog("##### 客户端检测到 装备 {}({}) 需要 转换为金币",
                TableDef::GetTableString(TableDef::EQUIP, drop.ID, TABEquip::SKey), drop.ID);
        API().StartRoutine(SetHaveEquipConvertCoinAnim(item->Object(), {worldPos.x, worldPos.y + 0.1f}));
        return;
    }
    API().StartRoutine(item->SetDropItemEffect(drop, EfectPool));
}

Routine GameInCtrl::SetHaveEquipConvertCoinAnim(Ref<SceneObject> dropObject, Vec2 position) {
    if (!dropObject) co_return;
    co_await Seconds{0.6f};
    // The equipment may have arrived and been destroyed during the wait, in which case no coins
    // appear.
    if (!IsAlive() || !dropObject) co_return;
    dropObject->SetActive(false);
    if (!DropTemplate || !DropRoot) co_return;
    const DropResult coin{.Kind = DropKind::Item, .ID = StringEx::ToInt("特殊物品_金币"), .Count = 1};
    const Vec3 to = DropMoveEndPos ? DropMoveEndPos->Position() : Vec3(position, 0);
    const float z = dropObject->Position().z;
    // Each coin starts 0.1 lower than the one before. MakeNewDropItem passes a height 0.1 above
    // the drop point, so the first coin starts at the drop point and the fifth 0.4 below it.
    for (int i = 1; i <= 5; ++i) {
        const Ref<GameInDropItem> item = Clone(*DropTemplate, DropRoot);
        item->Object().SetActive(true);
        item->Make(coin, {position.x, position.y - 0.1f * static_cast<float>(i), z}, to, true);
    }
}

}  // namespace QZ::Game
