/*
 * Small components that each act from a single hook: some destroy or hide their object, and one
 * sets the target frame rate.
 */
#include "foundation/behaviours/SmallBehaviours.h"

#include "platform/device/Engine.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(AutoDelete);
REGISTER_COMPONENT(AutoDeleteByFlag);
REGISTER_COMPONENT(AutoDeleteByTime);
REGISTER_COMPONENT(AlwaysHide);
REGISTER_COMPONENT(FPSShow);

void AutoDeleteByFlag::Declare(platform::Fields& fields) { FIELDS(Delete); }

void AutoDeleteByFlag::OnUpdate() {
    if (Delete) Object().Destroy();
}

void AutoDeleteByTime::Declare(platform::Fields& fields) { FIELDS(mDelayTime); }

void AutoDeleteByTime::OnUpdate() {
    // Counts down by the time of each frame: from 2 seconds, with frames of 0.5, the fourth update
    // reaches 0 and destroys the object.
    mDelayTime -= platform::Time::Delta();
    if (mDelayTime <= 0) Object().Destroy();
}

void FPSShow::OnStart() { platform::Engine::SetTargetFrameRate(60); }

}  // namespace QZ::Game
