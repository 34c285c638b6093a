#include "platform/ui/Interactive.h"

#include "platform/render/Graphic.h"
#include "platform/scene/Fields.h"

namespace platform {

void Interactive::SetInteractable(bool interactable) {
    mInteractable = interactable;
    ShowInteractable();
}

void Interactive::OnPointerDown(const PointerEvent&) {
    if (!mInteractable || IsPressed()) return;
    mScaleAtRest = Object().LocalScale();
    Object().SetLocalScale(*mScaleAtRest * mPressScale);
}

void Interactive::OnPointerUp(const PointerEvent&) { Release(); }

void Interactive::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("interactable", mInteractable);
    fields.Add("pressScale", mPressScale);
}

// A scale that something else has set meanwhile stays.
void Interactive::Release() {
    const auto atRest = std::exchange(mScaleAtRest, std::nullopt);
    if (atRest && Object().LocalScale() == *atRest * mPressScale) Object().SetLocalScale(*atRest);
}

void Interactive::ShowInteractable() {
    if (std::exchange(mGreyed, !mInteractable) == !mInteractable) return;
    for (const auto& graphic : Object().GetAllInChildren<Graphic>()) graphic->SetGreyed(mGreyed);
}

}  // namespace platform
