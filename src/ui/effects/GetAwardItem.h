// An award icon that flies into a slot of the top bar, chasing its target, and removes itself once it is there.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/DateTime.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

class GetAwardItem : public QZVelk {
public:
    static constexpr float kMoveSpeed = 8;
    // How near the end an icon calls its arrival, and how near it stops.
    static constexpr float kArrivalReach = 3;
    static constexpr float kStopReach = 0.01f;
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kDestroyDelay = 3;
    // The gold's own sprite; every other icon sounds like diamonds.
    static constexpr char kGoldSprite[] = "ts0002";

    // Nothing for a path that is not "atlas:sprite". `targetRTF` is chased, `endRTF` is where it stops.
    void SetAwardItem(const std::string& iconpath, const Ref<SceneObject>& targetRTF, const Ref<SceneObject>& endRTF,
                      bool isplayanim);
    bool IsMoving() const { return mIsMove; }

    void Declare(Fields& fields) override;

    Ref<Image> AwardImg;
    // Called on every frame on which a flagged icon is near its end.
    Handler<> ActionHeadAnim;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void AwardMove();
    Routine StartMove();
    void Finish();

    bool mIsMove = false;
    float mMoveSpeed = kMoveSpeed;
    bool mIsPlayHeadScaleAnim = false;
    bool mFinished = false;
    Ref<SceneObject> mTargetRTF;
    Ref<SceneObject> mEndRTF;

    // Shared by all icons, so that a burst sounds once.
    static inline QZBase::DateTime mDTZuanShi{};
    static inline QZBase::DateTime mDTJinBi{};
};

}  // namespace QZ::Game
