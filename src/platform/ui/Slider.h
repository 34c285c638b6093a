// A value in a range, shown as a filled length. Without a graphic that can be hit, it is a progress bar.
#pragma once

#include "platform/base/Signal.h"
#include "platform/ui/Interactive.h"

namespace platform {

class Slider : public Interactive, public DragListener {
public:
    // Also on a change made by code.
    Signal<float> OnChange;

    Slider() : Interactive(1) {}

    // Always within the range, and whole if whole numbers are asked for.
    float Value() const { return mValue; }
    void SetValue(float value, Notify notify = Notify::Yes);
    // From 0 at the minimum to 1 at the maximum.
    float Fraction() const;
    void SetFraction(float fraction) { SetValue(Lerp(mMin, mMax, fraction)); }

    float Min() const { return mMin; }
    float Max() const { return mMax; }
    void SetRange(float min, float max);
    bool HasWholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

private:
    float Allowed(float value) const;
    void ShowValue();

    float mValue = 0;
    float mMin = 0;
    float mMax = 1;
    bool mWholeNumbers = false;
    // Each runs along its parent, from left to right.
    Ref<SceneObject> mFill;
    Ref<SceneObject> mHandle;
};

}  // namespace platform
