/*
 * Moves part of a fighter's model vertically towards a target's height and back. SetStartMove
 * stores the goal and picks a speed, skeleton events release or reverse the move, and OnLateUpdate
 * applies it until ResetAndStop. Skeleton figures advance a per-frame fraction, whereas other
 * figures derive their height from how far the body has moved sideways.
 */
#include "battle/scene/GameInMAFlag.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "ui/figures/UISkeloChange.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInMAFlag);

void GameInMAFlag::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(sa, TFBody, TFMove);
    FIELDS(MaxMoveX, lerpGoAdd, lerpBackAdd, isSkelo, roleWork, couldMove);
}

void GameInMAFlag::OnWake() {
    if (sa) sa->onEvent.Add(this, &GameInMAFlag::MoveBackCallBack);
}

void GameInMAFlag::OnStart() {
    if (!TFMove) TFMove = TFBody;
}

void GameInMAFlag::SetStartMove(Vec3 targetPosition) {
    // At exactly the same height there is nothing to climb, so no goal is stored and no move is
    // started.
    isLineAttack = targetPosition.y == Object().Position().y;
    if (isLineAttack) return;
    TargetPos = targetPosition;
    // Repeated from OnStart, since a strike may be set up before that has run.
    if (!TFMove) TFMove = TFBody;
    if (TFMove) moveTempPos = TFMove->Position();
    CheckSetMoveGoSpeed();
}

void GameInMAFlag::CheckSetMoveGoSpeed() {
    const std::string_view clip = sa ? sa->CurrentClip() : std::string_view();
    lerp = 0;
    isMoveBack = false;
    if (roleWork == UserWork::刺客 && clip == "Skill_07") {
        lerpGoAdd = 0.06f;
        // This strike stays on its own height until the MoveGo_cike07 event sets BeginUsingXToY.
        mWaitsForGo = true;
        return;
    }
    // Steps are per frame, not per second: 0.15 reaches the target in 7 frames, 0.09 in 12.
    lerpGoAdd = roleWork == UserWork::战士 && (clip == "Skill_04" || clip == "Skill_07") ? 0.09f : 0.15f;
    BeginUsingXToY = true;
}

void GameInMAFlag::SetBackMoveAdd(std::string_view eventName) {
    if (eventName == "MoveBack_cike07")
        lerpBackAdd = 0.13f;
    else if (eventName == "MoveBack_dz_zc00401")
        lerpBackAdd = 0.03f;
    else if (eventName == "MoveBack_dz_zc00301")
        lerpBackAdd = 0.015f;
    else if (eventName == "MoveBack_zhanshi07" || eventName == "MoveBack_zhanshi06" ||
             eventName == "MoveBack_zhanshi04")
        lerpBackAdd = 0.06f;
    else
        lerpBackAdd = 0.07f;
}

void GameInMAFlag::MoveBackCallBack(const std::string& eventName) {
    if (eventName == "MoveGo_cike07" && !isLineAttack) {
        if (mWaitsForGo) {
            mWaitsForGo = false;
            BeginUsingXToY = true;
        }
        return;
    }
    // The fraction restarts for the way back, and x becomes 0 because the return writes local
    // positions, while the way out wrote world ones.
    lerp = 0;
    SetBackMoveAdd(eventName);
    moveTempPos.x = 0;
    isMoveBack = true;
}

void GameInMAFlag::OnLateUpdate() {
    if (!couldMove || !BeginUsingXToY || !TFBody || !TFMove) return;
    const float ownY = Object().Position().y;
    if (!isSkelo) {
        // The lower bound keeps the division below from meeting zero. With MaxMoveX 5, a body at
        // local x 2.5 puts the figure halfway up, and it comes down again as x returns to 0.
        MaxMoveX = std::max(MaxMoveX, 0.1f);
        const float t = Clamp01(TFBody->LocalPosition().x / MaxMoveX);
        Vec3 pos = TFMove->Position();
        pos.y = Lerp(ownY, TargetPos.y, t);
        TFMove->SetPosition(pos);
        return;
    }
    if (!isMoveBack) {
        if (TFMove->Position().y == TargetPos.y) return;
        lerp = std::min(lerp + lerpGoAdd, 1.0f);
        TFMove->SetPosition({moveTempPos.x, Lerp(ownY, TargetPos.y, lerp), moveTempPos.z});
        return;
    }
    const float localY = TFMove->LocalPosition().y;
    if (localY == 0) return;
    // Each step starts from the height already reached, so the return speeds up: from 1 at 0.07 a
    // frame it goes to 0.93, then to about 0.80, and is exactly 0 once the fraction is 1.
    lerp = std::min(lerp + lerpBackAdd, 1.0f);
    TFMove->SetLocalPosition({moveTempPos.x, Lerp(localY, 0.0f, lerp), moveTempPos.z});
}

void GameInMAFlag::ResetAndStop() {
    BeginUsingXToY = false;
    mWaitsForGo = false;
    TargetPos = Vec3(0);
    if (TFMove) TFMove->SetLocalPosition(Vec3(0));
    lerp = 0;
    moveTempPos = Vec3(0);
    isMoveBack = false;
    lerpGoAdd = 0.15f;
}

}  // namespace QZ::Game
