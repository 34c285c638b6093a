#include "ui/overlay/DamageText.h"

#include <algorithm>

#include "platform/animation/SceneRandom.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace QZ::Game {
namespace {

constexpr int kScatter = 60;
constexpr float kDriftSpeed = 20;
// 1.3 π: its sine rises, falls, and goes on below 0 until the text has vanished.
constexpr float kLastPhase = 4.08407f;

}  // namespace

REGISTER_COMPONENT(DamageText);

void DamageText::Play(std::string text, Vec3 position, float time, Ref<SceneObject> under) {
    mUnder = std::move(under);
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
    KeepInsideParent();
    if (mTime > 0) return;
    mIsPlay = false;
    CallBack(*this);
}

// A long figure that jumps out of a fighter near the side of the screen, and swells there, would run past it: it is
// moved in just as far as it sticks out, and goes on drifting from there. Its fighter's name and bars are the top of
// its room, or a small figure's numbers would rise over them.
void DamageText::KeepInsideParent() const {
    const Ref<SceneObject> parent = Object().Parent();
    Text* const text = Object().Peek<Text>();
    if (!parent || !text) return;
    const Rect shown = text->WorldBounds();
    if (shown.IsEmpty()) return;
    Rect frame = ScreenRectOf(*parent);
    if (mUnder && mUnder->IsActiveInTree()) {
        // The panel's parts stand around its origin, outside its own rectangle.
        float ceiling = ScreenRectOf(*mUnder).Min.y;
        for (const auto& part : mUnder->Children()) {
            if (part->IsActive()) ceiling = std::min(ceiling, ScreenRectOf(*part).Min.y);
        }
        if (ceiling - frame.Min.y > shown.Size().y) frame.Max.y = std::min(frame.Max.y, ceiling);
    }
    Vec2 shift{0};
    for (const int axis : {0, 1}) {
        if (shown.Size()[axis] >= frame.Size()[axis]) {
            shift[axis] = frame.Center()[axis] - shown.Center()[axis];
        } else if (shown.Min[axis] < frame.Min[axis]) {
            shift[axis] = frame.Min[axis] - shown.Min[axis];
        } else if (shown.Max[axis] > frame.Max[axis]) {
            shift[axis] = frame.Max[axis] - shown.Max[axis];
        }
    }
    if (shift == Vec2{0}) return;
    const Vec2 from = ScreenToLocal(*parent, shown.Center());
    SetAncPos(GetAncPos() + ScreenToLocal(*parent, shown.Center() + shift) - from);
}

}  // namespace QZ::Game
