/*
 * Fills an attacker's icon and name, stands it at its home and jolts it toward the boss and back.
 * Init has to come before PlayAttackAnim, which reads the home that Init stores.
 */
#include "battle/scene/world/MMOWorldBossAttacker.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QZ::Game {
namespace {

constexpr float kJoltSeconds = 0.2f;
// How far toward the boss a jolt reaches.
constexpr float kJoltReach = 0.6f;

}  // namespace

REGISTER_COMPONENT(MMOWorldBossAttacker);

void MMOWorldBossAttacker::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Icon, TextNick);
}

void MMOWorldBossAttacker::Init(const std::optional<WorldBossAttacker>& data, Vec2 pos) {
    mData = data;
    // Without data the figure is emptied and hidden, and its home keeps the former value.
    if (!data) return Clear();
    mOriginalPos = pos;
    TextNick->SetText(data->Nick);
    Icon->SetSprite(API().IconMgr->GetHeadImg(data->Work, data->Head));
    Object().SetAnchoredPosition(pos);
    Object().SetActive(true);
}

void MMOWorldBossAttacker::Clear() {
    TextNick->SetText("");
    Object().SetActive(false);
}

Routine MMOWorldBossAttacker::PlayAttackAnim() {
    // The boss is at the origin, so a reach of 0.6 leaves 0.4 of home: from (100, 200) to (40,
    // 80).
    const Vec3 home(mOriginalPos, 0);
    Tween::MoveLocal(Object(), home - kJoltReach * home, kJoltSeconds);
    co_await Seconds{kJoltSeconds};
    Tween::MoveLocal(Object(), home, kJoltSeconds);
    co_await Seconds{kJoltSeconds};
}

}  // namespace QZ::Game
