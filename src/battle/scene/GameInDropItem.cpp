#include "battle/scene/GameInDropItem.h"

#include "platform/animation/Tween.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

constexpr float kRise = 0.6f;
constexpr float kRiseSeconds = 0.35f;
constexpr float kFlySeconds = 0.55f;

}  // namespace

REGISTER_COMPONENT(GameInDropItem);

void GameInDropItem::Make(const DropResult& drop, Vec3 from, Vec3 to, bool isHeadScale) {
    mDrop = drop;
    Object().SetActive(true);
    Object().SetPosition(from);
    StartRoutine(Fly(from, to, isHeadScale));
}

Routine GameInDropItem::Fly(Vec3 from, Vec3 to, bool isHeadScale) {
    const Vec3 size = Object().LocalScale();
    if (isHeadScale) Tween::Scale(Object(), size * 1.4f, kRiseSeconds);
    Tween::Move(Object(), from + Vec3(0, kRise, 0), kRiseSeconds).SetEase(Ease::OutQuad);
    co_await Seconds{kRiseSeconds};
    Tween::Move(Object(), to, kFlySeconds).SetEase(Ease::InCubic);
    Tween::Scale(Object(), size * 0.6f, kFlySeconds);
    co_await Seconds{kFlySeconds};
    Object().Destroy();
}

}  // namespace QZ::Game
