/*
 * Counts down the life of a scene effect and flies a dropped item to its end point. An effect
 * loses the frame's time from RemainTime and, once nothing is left, goes to the world controller
 * if one is there and is destroyed otherwise. A drop is activated and placed by Make, then driven
 * by a single routine that starts tweens, waits out their length and destroys the object after the
 * last one.
 */
#include "battle/scene/GameInEffect.h"

#include "app/GlobalAPI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "platform/animation/Tween.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

constexpr float kDropRise = 0.6f;
constexpr float kDropRiseSeconds = 0.35f;
constexpr float kDropFlySeconds = 0.55f;

}  // namespace

REGISTER_COMPONENT(GameInEffect);
REGISTER_COMPONENT(GameInEffectRoot);
REGISTER_COMPONENT(GameInDropItem);

void GameInEffect::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(LifeTime);
}

void GameInEffect::OnUpdate() {
    if (RemainTime <= 0) return DestroyNow();
    RemainTime -= Time::Delta();
}

void GameInEffect::DestroyNow() {
    // TODO(battle/scene): hand the effect to the battle's pool while a battle scene runs
    if (GlobalAPI::Exists() && API().MMOWorldCtrl()) return API().MMOWorldCtrl()->OnDestroyEffect(this);
    Object().Destroy();
}

void GameInDropItem::Make(const DropResult& drop, Vec3 from, Vec3 to, bool scaleHead) {
    mDrop = drop;
    Object().SetActive(true);
    Object().SetPosition(from);
    StartRoutine(Fly(from, to, scaleHead));
}

Routine GameInDropItem::Fly(Vec3 from, Vec3 to, bool scaleHead) {
    // Read before any tween, so the final 0.6 is relative to the original size and not to the 1.4
    // reached on the rise. The two waits add up to 0.35 + 0.55 = 0.9 seconds.
    const Vec3 size = Object().LocalScale();
    if (scaleHead) Tween::Scale(Object(), size * 1.4f, kDropRiseSeconds);
    Tween::Move(Object(), from + Vec3(0, kDropRise, 0), kDropRiseSeconds).SetEase(Ease::OutQuad);
    co_await Seconds{kDropRiseSeconds};
    Tween::Move(Object(), to, kDropFlySeconds).SetEase(Ease::InCubic);
    Tween::Scale(Object(), size * 0.6f, kDropFlySeconds);
    co_await Seconds{kDropFlySeconds};
    Object().Destroy();
}

}  // namespace QZ::Game
