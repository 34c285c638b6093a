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
    // A copy of its own, so that a graphic which a screen made grey stays so.
    static const std::shared_ptr<Material> kGrey = Material::Find("UIGray")->Copy();
    for (const auto& graphic : Object().GetAllInChildren<Graphic>()) {
        if (graphic->GetMaterial() == (mGreyed ? nullptr : kGrey)) graphic->SetMaterial(mGreyed ? kGrey : nullptr);
    }
}

}  // namespace platform
