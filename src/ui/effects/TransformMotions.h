// Motions that draw the eye: a pulse and a bobbing.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

// Swings the scale between two limits, by a step each frame, and after so many turns comes to rest at 1.
class QZTransformStretch : public QZVelk {
public:
    void Begin(float rate, float min, float max, int count);
    // A running pulse goes on from there.
    void ResetScale() const { Object().SetLocalScale(1); }
    void Declare(Fields& fields) override;

    bool ShowCanCombine = false;
    float Rate = 0.015f;
    float MinScale = 0.8f;
    float MaxScale = 1.2f;

private:
    void OnUpdate() override;

    float mWay = 1;
    int mScaleCount = 7;
};

// Moves up and down around `MinValue`, as far up as `MaxValue`.
class QZTransformShake : public QZVelk {
public:
    void Declare(Fields& fields) override;

    Ref<SceneObject> RectMove;
    // In radians a second.
    int MoveSpeed = 5;
    int MaxValue = 100;
    int MinValue = 80;

private:
    void OnUpdate() override;

    float mIconMoveR = 3;
};

}  // namespace QZ::Game
