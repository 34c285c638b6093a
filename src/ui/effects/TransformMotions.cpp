/*
 * Moves an object a little on every update, either by pulsing its scale or by bobbing its height.
 * The pulse runs while ShowCanCombine is set and clears it itself when done; the bobbing has no
 * end.
 */
#include "ui/effects/TransformMotions.h"

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZTransformStretch);
REGISTER_COMPONENT(QZTransformShake);

void QZTransformStretch::Begin(float rate, float min, float max, int count) {
    // The sign is dropped because mWay alone holds the direction.
    Rate = std::abs(rate);
    MinScale = min;
    MaxScale = max;
    mWay = 1;
    mScaleCount = count;
    ShowCanCombine = true;
}

void QZTransformStretch::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ShowCanCombine, Rate, MinScale, MaxScale);
}

void QZTransformStretch::OnUpdate() {
    if (!ShowCanCombine) return;
    const Vec3 scale = Object().LocalScale();
    if (scale.x > MaxScale || scale.x < MinScale) {
        mWay = scale.x > MaxScale ? -1 : 1;
        --mScaleCount;
    }
    // At least half a step, or a fast pulse could step over its end for ever.
    const float restBand = std::max(0.01f, Rate * 0.51f);
    // Once the turns are used up the pulse goes on until it passes near 1, then snaps to exactly
    // 1. A rate of 0.1 gives a band of 0.051.
    ShowCanCombine = mScaleCount >= 1 || std::abs(scale.x - 1) > restBand;
    Object().SetLocalScale(ShowCanCombine ? scale + mWay * Rate : Vec3(1));
}

void QZTransformShake::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RectMove, MoveSpeed, MaxValue, MinValue);
}

void QZTransformShake::OnUpdate() {
    // May run below zero without harm, since the cosine is the same for either sign.
    mIconMoveR -= Time::Delta();
    const float swing = std::cos(mIconMoveR * static_cast<float>(MoveSpeed));
    RectMove->SetAnchoredPosition({RectMove->AnchoredPosition().x, Lerp<float>(MinValue, MaxValue, swing)});
}

}  // namespace QZ::Game
