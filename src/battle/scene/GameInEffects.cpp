#include "battle/scene/GameInEffects.h"

#include "app/GlobalAPI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "ui/effects/ParticleTools.h"

namespace QZ::Game {
namespace {

constexpr float kLifeMargin = 0.1f;

}  // namespace

REGISTER_COMPONENT(GameInEffect);
REGISTER_COMPONENT(GameInEffectRoot);
REGISTER_COMPONENT(GameInBuffEffect);
REGISTER_COMPONENT(AnimationActor);

void GameInEffect::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(LifeTime);
}

void GameInEffect::OnUpdate() {
    if (mLifeTime <= 0) return DestroyNow();
    mLifeTime -= Time::Delta();
}

void GameInEffect::ResetBuffTime(int msec) {
    LifeTime = mLifeTime = static_cast<float>(msec) / 1000;
    Object().SetActive(true);
}

void GameInEffect::OnAutoCalcLifeTime() {
    LifeTime = mLifeTime = QZParticleSystemSceneobj::GetParticleDuration(Object()) + kLifeMargin;
}

void GameInEffect::DestroyNow() {
    // TODO(battle/scene): hand the effect to the battle's pool while a battle scene runs
    if (GlobalAPI::Exists() && API().MMOWorldCtrl()) return API().MMOWorldCtrl()->OnDestroyEffect(this);
    Object().Destroy();
}

void GameInBuffEffect::ResetBuffTime(int msec) {
    Sec = static_cast<float>(msec) / 1000;
    Object().SetActive(true);
}

void GameInBuffEffect::OnUpdate() {
    Sec -= Time::Delta();
    if (Sec <= 0) DestroyNow();
}

void GameInBuffEffect::DestroyNow() { Object().SetActive(false); }

void GameInBuffEffect::DestroyEffect() {
    DestroyNow();
    Object().Destroy();
}

void AnimationActor::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(PosLerp);
}

}  // namespace QZ::Game
