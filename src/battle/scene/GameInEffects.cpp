/*
 * Gives the battle's effects their timing, following and end. Timed effects subtract the frame's
 * time in OnUpdate: a scene effect is then handed to the battle or world controller, while a buff
 * effect is only hidden and can be shown again. The animation watch runs in the late update
 * instead and compares the animator's state with the awaited name. It needs BeginCheckStateOver
 * first, since it starts out in the finished stage.
 */
#include "battle/scene/GameInEffects.h"

#include "app/GlobalAPI.h"
#include "battle/scene/GameInCtrl.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "foundation/log/LogManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "ui/effects/ParticleTools.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInEffect);
REGISTER_COMPONENT(GameInEffectRoot);
REGISTER_COMPONENT(GameInFloors);
REGISTER_COMPONENT(GameInPositionFollow);
REGISTER_COMPONENT(GameInBuffEffect);
REGISTER_COMPONENT(AnimationEvent);
REGISTER_COMPONENT(AnimationActor);

// ---- Scene effects

void GameInEffect::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(LifeTime, EffectKind);
}

void GameInEffect::ResetBuffTime(int msec) {
    mLifeTime = static_cast<float>(msec) / 1000.0f;
    Object().SetActive(true);
}

void GameInEffect::OnUpdate() {
    mLifeTime -= Time::Delta();
    if (mLifeTime <= 0) DestroyNow();
}

void GameInEffect::DestroyNow() {
    if (!GlobalAPI::Exists()) return;
    // The battle controller comes first; the world controller gets the effect only when there is
    // no battle controller.
    if (const Ref<GameInCtrl>& ctrl = API().GameInCtrl()) return ctrl->OnDestroyEffect(*this);
    if (const Ref<MMOWorldCtrl>& world = API().MMOWorldCtrl()) return world->OnDestroyEffect(this);
}

void GameInEffect::OnAutoCalcLifeTime() {
    const float longest = QZParticleSystemSceneobj::GetParticleDuration(Object(), true, true, false);
    // A longest duration of 2 seconds gives 2.1. A negative one gives -0.9, so the next OnUpdate
    // ends the effect.
    LifeTime = (longest < 0 ? -1.0f : longest) + 0.1f;
    mLifeTime = LifeTime;
}

void GameInEffect::CheckPosOnEditor() {
    const Ref<SceneObject> parent = Object().Parent();
    if (EffectKind == EffKind::人物特效 && (!parent || !parent->Get<Animator>())) {
        GameLogError("人物特效请放在人物节点下编辑");
        return;
    }
    ResetPosToZero();
}

void GameInEffect::ResetPosToZero() {
    // Must be read before the position is zeroed. With the object at (2, 0, 0) and a child at (1,
    // 0, 0), the child ends at (3, 0, 0), the same place for an unrotated, unscaled object.
    const Vec3 former = Object().LocalPosition();
    Object().SetLocalPosition(Vec3(0));
    for (const Ref<SceneObject>& child : Object().Children()) child->SetLocalPosition(child->LocalPosition() + former);
}

// ---- Following

void GameInPositionFollow::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(Target);
    FIELDS(Offset);
}

void GameInPositionFollow::OnLateUpdate() {
    if (Target) Object().SetPosition(Target->Position() + Offset);
}

// ---- Buff effects

void GameInBuffEffect::ResetBuffTime(int msec) {
    Sec = static_cast<float>(msec) / 1000.0f;
    Object().SetActive(true);
}

// Only hides, so that ResetBuffTime can show the same object again; DestroyEffect is the one that
// really removes it.
void GameInBuffEffect::DestroyNow() { Object().SetActive(false); }

void GameInBuffEffect::DestroyEffect() {
    Object().SetActive(false);
    Object().Destroy();
}

void GameInBuffEffect::OnUpdate() {
    Sec -= Time::Delta();
    if (Sec <= 0) DestroyNow();
}

// ---- Watching an animation state

void AnimationEvent::BeginCheckStateOver(std::string stateName) {
    mIsPlayingCurState = 0;
    mCurStateName = std::move(stateName);
}

void AnimationEvent::CheckAnimationPlayOver() {
    if (!mAnimator || mIsPlayingCurState > 1) return;
    const bool inState = mAnimator->State() == mCurStateName;
    // The state has to be seen once before leaving it counts, because the animator may still be in
    // an earlier state when the watch begins.
    if (inState) mIsPlayingCurState = 1;
    if (inState || mIsPlayingCurState < 1) return;
    // Set before the report, so a handler that begins a new watch does not have its fresh 0
    // overwritten.
    mIsPlayingCurState = 2;
    OnAnimationPlayOver(mCurStateName);
}

void AnimationEvent::OnAnimationPlayOver(const std::string&) {
    if (GlobalAPI::Exists() && API().GameInCtrl() && mAnimator) API().GameInCtrl()->OnEffectPlayOver(*mAnimator);
    Object().SetActive(false);
}

void AnimationActor::Declare(Fields& fields) {
    AnimationEvent::Declare(fields);
    FIELDS(PosLerp);
}

}  // namespace QZ::Game
