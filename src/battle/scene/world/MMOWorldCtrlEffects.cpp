// The world controller's effects: a show skill's sound, its effect on the fighter and the be-hit effects on the target.
#include <cmath>

#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "battle/scene/GameInEffects.h"
#include "battle/scene/world/MMOActor.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "foundation/behaviours/FlagNotify.h"
#include "foundation/behaviours/ScenePools.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

constexpr char kEffectFolder[] = "prefibs/sceneeff/";
constexpr float kAimSquash = 0.9f;

}  // namespace

// Works in a fixed order: delay, sound, the fighter's effect, then the target's reactions. Each
// effect is awaited until it has started, so slow loading pushes back what follows. The arguments
// are held by value because the routine can outlive the call that starts it.
Routine MMOWorldCtrl::PlaySkillEffect(int skillId, GSDBSkillActionPlay::Data data, Ref<MMOActor> actor,
                                      Ref<MMOActor> target) {
    if (data.DelayMSec >= 1) co_await Seconds{data.DelayMSec / 1000.0f};
    if (!data.AudioName.empty()) PlayEffect(data.AudioName);
    switch (data.EffKind) {
        case SkillEffectKind::跟随_人物特效:
            co_await PlayActorSkillEffect(data.SkillEffect, actor, 0, "");
            break;
        case SkillEffectKind::指向性_人物特效:
            if (target) {
                co_await PlayActorPointerSkillEffect(data.SkillEffect, actor, target);
            } else {
                co_await PlayActorSkillEffect(data.SkillEffect, actor, 0, "");
            }
            break;
        case SkillEffectKind::不跟随_人物特效:
            // The fighter is tested here because Object() is called on it at once; the other kinds
            // leave that test to the routine they call.
            if (actor) co_await LoadAndPlayEffectFixedPosOfActor(data.SkillEffect, &actor->Object());
            break;
        default:
            break;
    }
    if (!target) co_return;
    const std::string cell = TableDef::GetTableString(TableDef::SKILL, skillId, TABSkill::Effect);
    // A skill without effect entries still makes its target react.
    if (cell.empty()) co_return target->PlayBeAttack("BeAttack");
    for (const std::string& entry : Split(cell, "|")) {
        const auto parts = Split(entry, ":");
        // An entry is either "something:key" or a bare key: a cell "1:205|310" yields the keys 205
        // and 310.
        const std::string& key = parts.size() >= 2 ? parts[1] : entry;
        if (key.empty()) continue;
        const auto show = GSDBSkillEffShow::AnalyzeSkillEffShow(
            CellText(TableDef::GetTableString(TableDef::SKILLEFF, StringEx::ToInt(key), TABSkillEff::ShowEff)));
        // Entries run one after another, so their delays add up: with 200 and 300, the second
        // reaction comes at least 500 ms after the loop begins. The reaction plays again for each
        // entry.
        co_await PlayActorSkillEffect(show.Effect, target, show.EffDelay, "BeAttack");
    }
}

Routine MMOWorldCtrl::PlayActorSkillEffect(std::string effname, Ref<MMOActor> actor, int delay, std::string action) {
    if (delay > 0) co_await Seconds{delay / 1000.0f};
    if (!actor) co_return;
    if (!action.empty()) actor->PlayBeAttack(action);
    if (effname.empty()) co_return;
    // OPos matters only if TFEffRoot gives nothing; the effect then stands at that position under
    // EffectRoot.
    co_await LoadAndPlayEffect(effname, actor->TFEffRoot(), actor->OPos, {});
}

Routine MMOWorldCtrl::PlayActorPointerSkillEffect(std::string effname, Ref<MMOActor> actor, Ref<MMOActor> target) {
    if (!actor) co_return;
    // Worked out before loading and captured by value, so the callback needs neither fighter to be
    // there still.
    const Vec3 delta = target ? target->OPos - actor->OPos : Vec3(0);
    co_await LoadAndPlayEffect(effname, &actor->Object(), actor->OPos, [delta](const Ref<SceneObject>& effect) {
        // Guards the division below. It also covers the missing target, whose delta is zero.
        if (delta.x == 0) return;
        effect->SetLocalRotation({0, 0, std::atan(kAimSquash * delta.y / delta.x) * 180 / 3.1415927f});
    });
}

Routine MMOWorldCtrl::LoadAndPlayEffectFixedPosOfActor(std::string effname, Ref<SceneObject> parent) {
    co_await LoadAndPlayEffect(effname, parent, Vec3(0), {this, [this](const Ref<SceneObject>& effect) {
                                                              effect->SetParent(EffectRoot, Keep::WorldPlace);
                                                          }});
}

Routine MMOWorldCtrl::PlayFullScreenEffect(std::string effname, bool mirrored) {
    co_await LoadAndPlayEffect(effname, EffectRoot, Vec3(0), [mirrored](const Ref<SceneObject>& effect) {
        // Both cases set the scale: under EffectRoot a pooled effect is not put back to 1, so one
        // that was mirrored last time would otherwise stay mirrored.
        effect->SetLocalScale(mirrored ? Vec3(-1, 1, 1) : Vec3(1));
    });
}

Routine MMOWorldCtrl::LoadAndPlayEffect(std::string effname, Ref<SceneObject> parent, Vec3 pos,
                                        Handler<const Ref<SceneObject>&> callback) {
    if (effname.empty()) co_return;
    const bool ownParent = parent != nullptr;
    const Ref<SceneObject> under = ownParent ? parent : EffectRoot;
    Ref<SceneObject> effect = EfectPool ? EfectPool->GameCreateGObj(effname, under, {}) : nullptr;
    if (!effect) {
        co_await LoadManager::AsyncLoadSceneobj(kEffectFolder + effname, under,
                                                [&](const Ref<SceneObject>& loaded) { effect = loaded; });
        // The loaded object takes the bare name, without the folder, which is the name the pool is
        // asked for above.
        if (effect) effect->SetName(effname);
    } else if (under != EffectRoot) {
        // An earlier use may have left another scale on a pooled effect. A freshly loaded one
        // skips this and keeps the scale it was made with.
        effect->SetLocalScale(1);
    }
    // The controller can be destroyed while the load is awaited, so it is tested before its
    // members are used again.
    if (!effect || !IsAlive()) co_return;
    if (effect->Name() == "EffPool") GameLogError("ERROR!!!!");
    effect->SetActive(true);
    const auto life = effect->GetOrAdd<GameInEffect>();
    life->OnAutoCalcLifeTime();
    if (!ownParent) effect->SetPosition(pos);
    if (const auto flag = effect->Get<FlagNotify>()) flag->ActionFlag = {this, &MMOWorldCtrl::OnEffectFlagNotify};
    if (callback) callback(effect);
}

void MMOWorldCtrl::OnEffectFlagNotify(int /*from*/, int to, FlagNotify& flagNotify) {
    if (to == 1 && EfectPool) EfectPool->PutTransform(&flagNotify.Object());
}

void MMOWorldCtrl::OnDestroyEffect(const Ref<GameInEffect>& effect) {
    if (effect && EfectPool) EfectPool->PutTransform(&effect->Object());
}

}  // namespace QZ::Game
