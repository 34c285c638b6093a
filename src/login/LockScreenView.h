// The power-saving lock over an unattended auto fight: silent, awake, three dots that say the fight goes on, and a
// handle to drag all the way to the right to unlock.
#pragma once

#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class LockScreenView : public BaseView {
public:
    static constexpr float kDotSeconds = 0.5f;

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void ResetAudioVolume();
    void ClearAutoAnimation();

private:
    void OnWake() override;
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    void OnDrag(SceneObject& go, const PointerEvent& eventData);
    void OnDragEnd(SceneObject& go);
    Routine AutoFightTextAnim();

    float musicVolume = 0;
    float soundVolume = 0;
    Ref<SceneObject> leftPosition;
    Ref<SceneObject> rightPosition;
    Ref<SceneObject> dragImageObj;
    float tempX = 0;
    Ref<SceneObject> RTFSpotOne;
    Ref<SceneObject> RTFSpotTwo;
    Ref<SceneObject> RTFSpotThree;
    RoutineHandle mAnimation;
};

}  // namespace QZ::Game
