// The small behaviours of the battle scene's effects: a timed scene effect that goes back to its pool, the marker of
// a fighter's effect root, a follower, a buff's effect that hides itself for reuse, and the watch that hands a finished
// animated effect back to the battle scene.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/animation/Animator.h"
#include "tables/declarations/Enums.h"
#include "ui/effects/AnimatorFlag.h"

namespace QZ::Game {

enum class EffKind { 人物特效 = 0, 场景特效 = 1 };
inline std::string_view EnumNames(EffKind) { return "人物特效 场景特效"; }

// A scene effect with a life time; when it runs out, the running scene controller takes it back.
class GameInEffect : public QZ3DVelk {
public:
    void ResetBuffTime(int msec);
    void DestroyNow();
    // The longest of its particle systems, loops not counted, and a little more; without any it ends at once.
    void OnAutoCalcLifeTime();
    float TimeLeft() const { return mLifeTime; }
    // For whoever lays effects out by hand: a fighter's effect belongs under a figure with an animator.
    void CheckPosOnEditor();
    // Moves the object to its parent's origin and its children by as much the other way, so nothing shows moved.
    void ResetPosToZero();

    void Declare(Fields& fields) override;

    float LifeTime = 1000;  // 特效时长
    EffKind EffectKind = EffKind::人物特效;

private:
    void OnEnable() override { mLifeTime = LifeTime; }
    void OnUpdate() override;

    float mLifeTime = 1000;
};

// Marks the object under which a fighter's effects hang.
class GameInEffectRoot : public QZ3DVelk {};

// Marks the floors of the scene templates.
class GameInFloors : public QZ3DVelk {};

// Keeps its object at a fixed offset from the target.
class GameInPositionFollow : public QZ3DVelk {
public:
    void Declare(Fields& fields) override;

    Ref<SceneObject> Target;
    Vec3 Offset{0};

private:
    void OnLateUpdate() override;
};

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

// Watches one state of its object's animator and reports once when that state has played and been left.
// QZAnimatorUtils::AddAnimationOverEvent starts the watch.
class AnimationEvent : public QZVelk, public AnimationStateWatcher {
public:
    void BeginCheckStateOver(std::string stateName) override;
    void CheckAnimationPlayOver();
    virtual void OnAnimationPlayOver(const std::string& stateName);

    int PlayingState() const { return mIsPlayingCurState; }

protected:
    void OnWake() override { mAnimator = Object().Get<Animator>(); }
    void OnLateUpdate() override { CheckAnimationPlayOver(); }

    Ref<Animator> mAnimator;
    // 0 waiting for the state, 1 playing it, 2 over and reported.
    int mIsPlayingCurState = 2;
    std::string mCurStateName;
};

// Watches the same way, for an animated figure that is no pooled effect: it reports nothing.
class AnimationActor : public AnimationEvent {
public:
    void OnAnimationPlayOver(const std::string&) override {}
    void Declare(Fields& fields) override;

    float PosLerp = 0;
};

}  // namespace QZ::Game
