#include "ui/overlay/DamageText.h"

#include "platform/animation/SceneRandom.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"

namespace QZ::Game {
namespace {

constexpr int kScatter = 60;
constexpr float kDriftSpeed = 20;
// 1.3 π: its sine rises, falls, and goes on below 0 until the text has vanished.
constexpr float kLastPhase = 4.08407f;

}  // namespace

REGISTER_COMPONENT(DamageText);

void DamageText::Play(std::string text, Vec3 position, float time) {
    Object().Get<Text>()->SetText(std::move(text));
    Object().SetLocalPosition(position);
    SetAncPos(GetAncPos() + Vec2{kScatter - SceneRandom(2 * kScatter), kScatter - SceneRandom(2 * kScatter)});
    mTime = mMaxTime = time * 0.8f;
    mPosChange = {3 - SceneRandom(6), 6};
    mIsPlay = true;
}

void DamageText::SetColor(Color color) const { Object().Get<Text>()->SetColor(color); }

void DamageText::OnUpdate() {
    if (!mIsPlay) return;
    SetAncPos(GetAncPos() + mPosChange * kDriftSpeed * Time::Delta());
    mTime -= Time::Delta();
    const float swell = std::sin(mMaxTime > 0 ? (mMaxTime - mTime) * kLastPhase / mMaxTime : kLastPhase);
    Object().SetLocalScale(swell > 0 ? std::min(1.2f * swell + 0.5f, 1.5f) : 0.7f * swell + 0.5f);
    Object().Peek<Text>()->SetAlpha(Clamp01(swell + 0.5f));
    if (mTime > 0) return;
    mIsPlay = false;
    CallBack(*this);
}

}  // namespace QZ::Game
