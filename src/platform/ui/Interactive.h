// What the controls share: they give way under a press, and turn grey when they cannot be used.
#pragma once

#include <optional>

#include "platform/ui/PointerEvents.h"

namespace platform {

// Whether a change made by code raises the control's event.
enum class Notify { No, Yes };

class Interactive : public Component, public PressListener {
public:
    // One that is not interactable still takes the pointer from what lies behind it.
    bool IsInteractable() const { return mInteractable; }
    void SetInteractable(bool interactable);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Declare(Fields& fields) override;
    void OnFieldsChanged() override { ShowInteractable(); }

protected:
    explicit Interactive(float pressScale = 0.95f) : mPressScale(pressScale) {}

    bool IsPressed() const { return mScaleAtRest.has_value(); }
    void OnDisable() override { Release(); }

private:
    void Release();
    void ShowInteractable();

    bool mInteractable = true;
    bool mGreyed = false;
    float mPressScale;
    std::optional<Vec3> mScaleAtRest;
};

}  // namespace platform
