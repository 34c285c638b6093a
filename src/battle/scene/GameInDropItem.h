// A thing dropped in the battle scene: it jumps out, bounces, rests, then flies to the player's head in the top bar,
// with a glow by its quality.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "foundation/behaviours/ScenePools.h"
#include "platform/render/WorldSprite.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

class GameInDropItem : public QZ3DVelk {
public:
    // From a world position to the end point.
    void Make(const DropResult& drop, Vec3 from, Vec3 to, bool isHeadScale);
    Routine SetDropItemEffect(DropResult drop, Ref<ObjectPoolByName> effectPool);
    static std::string GetEffectName(const DropResult& drop);
    static std::string GetEffectNameByQuality(int quality);

    int MotionFlag() const { return Flag; }
    void Declare(Fields& fields) override;

    bool IsTest = false;
    Ref<WorldSprite> Sprite;
    Ref<SceneObject> EffectRoot;
    float SpeedChangeRate = 0.7f;
    Vec3 SpeedChange{-1, -90, 0};
    float StaySec = 3;

private:
    void OnWake() override;
    void OnUpdate() override;
    void Arrive();

    // 0 idle, 1 jumping and bouncing, 2 resting, 3 flying to the end point.
    int Flag = 0;
    Vec3 mFrom{0};
    Vec3 mTo{0};
    Vec3 mMoveSpeed1{0};
    int mChgCount = 4;
    float mWaitSec2 = 3;
    float mMoveToHeadLerp = 0.08f;
    Ref<ObjectPoolByName> mEffectPool;
    Ref<SceneObject> mEffTF;
    bool mIsHeadScale = false;
    bool mIsSetUp = false;
};

}  // namespace QZ::Game
