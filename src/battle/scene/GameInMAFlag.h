// The holder of a fighter's model that carries it up or down to the target's lane during a melee strike, and back.
// The strike's animation moves the body sideways; this adds the vertical part.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/animation/Skeleton.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

class GameInMAFlag : public QZ3DVelk {
public:
    void SetStartMove(Vec3 targetPosition);
    void ResetAndStop();
    void CheckSetMoveGoSpeed();
    void SetBackMoveAdd(std::string_view eventName);
    // The skeleton's animation events.
    void MoveBackCallBack(const std::string& eventName);

    bool IsMoving() const { return BeginUsingXToY; }
    bool IsLineAttack() const { return isLineAttack; }
    void Declare(Fields& fields) override;

    Ref<Skeleton> sa;
    bool BeginUsingXToY = false;
    Ref<SceneObject> TFBody;
    Ref<SceneObject> TFMove;
    float MaxMoveX = 5;
    Vec3 TargetPos{0};
    float lerp = 0;
    float lerpGoAdd = 0.15f;
    float lerpBackAdd = 0.07f;
    Vec3 moveTempPos{0};
    bool isSkelo = false;
    UserWork roleWork = UserWork::全职业;
    bool isMoveBack = false;
    bool couldMove = true;
    bool isLineAttack = false;

private:
    void OnWake() override;
    void OnStart() override;
    void OnLateUpdate() override;

    bool mWaitsForGo = false;
};

}  // namespace QZ::Game
