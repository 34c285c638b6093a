// The small behaviours of the scene effects: a timed effect that goes back to its pool, the marker of a fighter's
// effect root, a buff's effect that hides itself for reuse, and the figure whose animation drives a mover.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"

namespace QZ::Game {

// A scene effect with a life time; when it runs out, the running scene controller takes it back.
class GameInEffect : public QZ3DVelk {
public:
    void ResetBuffTime(int msec);
    void DestroyNow();
    // The longest of its particle systems, loops not counted, and a little more; without any it ends at once.
    void OnAutoCalcLifeTime();
    float TimeLeft() const { return mLifeTime; }

    void Declare(Fields& fields) override;

    float LifeTime = 1000;  // 特效时长

private:
    void OnEnable() override { mLifeTime = LifeTime; }
    void OnUpdate() override;

    float mLifeTime = 1000;
};

// Marks the object under which a fighter's effects hang.
class GameInEffectRoot : public QZ3DVelk {};

// The effect of a buff on a fighter: shown for the buff's time, then hidden until the buff comes again.
class GameInBuffEffect : public QZ3DVelk {
public:
    void ResetBuffTime(int msec);
    void DestroyNow();
    void DestroyEffect();

    float Sec = 9999999;

private:
    void OnUpdate() override;
};

// A figure whose animation drives `PosLerp` from 0 to 1, for a `PositionSync3DFollow` to follow.
class AnimationActor : public QZ3DVelk {
public:
    void Declare(Fields& fields) override;

    float PosLerp = 0;
};

}  // namespace QZ::Game
