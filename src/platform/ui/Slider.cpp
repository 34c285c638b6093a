/*
 * Turns a pointer position or a number into a value within the range and shows it through the
 * anchors of a fill and a handle. Setters, drags and loaded fields all end in SetValue, which
 * limits the value, updates the display and signals a real change.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"

namespace platform {

void Slider::SetValue(float value, Notify notify) {
    const float before = std::exchange(mValue, Allowed(value));
    // Runs even for an unchanged value, since a new range moves the fraction.
    ShowValue();
    if (mValue != before && notify == Notify::Yes) OnChange(mValue);
}

float Slider::Fraction() const { return mMax > mMin ? (mValue - mMin) / (mMax - mMin) : 0; }

void Slider::SetRange(float min, float max) {
    mMin = min;
    mMax = max;
    // Fits the value into the new range: 8 becomes 5 under a maximum of 5, and OnChange tells it.
    SetValue(mValue);
}

void Slider::SetWholeNumbers(bool whole) {
    mWholeNumbers = whole;
    SetValue(mValue);
}

void Slider::OnDrag(const PointerEvent& event) {
    const SceneObject& track = mHandle ? *mHandle->Parent() : Object();
    const Vec2 point = ScreenToLocal(track, event.Position);
    // A point beyond the track's ends is brought back by Allowed.
    if (IsInteractable()) SetFraction((point.x - track.LocalRect().Min.x) / track.Size().x);
}

void Slider::Declare(Fields& fields) {
    Interactive::Declare(fields);
    fields.Add("value", mValue);
    fields.Add("min", mMin);
    fields.Add("max", mMax);
    fields.Add("wholeNumbers", mWholeNumbers);
    fields.AddOptional("fill", mFill);
    fields.AddOptional("handle", mHandle);
    fields.Add("onChange", OnChange);
}

void Slider::OnFieldsChanged() {
    Interactive::OnFieldsChanged();
    SetValue(mValue, Notify::No);
}

// A progress of 0 out of 0 is not a number; a maximum below the minimum leaves only the minimum.
float Slider::Allowed(float value) const {
    if (std::isnan(value)) return mMin;
    // The minimum is applied last and so wins: with 5 to 3, a value of 4 gives 5.
    const float within = std::max(mMin, std::min(value, mMax));
    return mWholeNumbers ? static_cast<float>(RoundToInt(within)) : within;
}

void Slider::ShowValue() {
    const float fraction = Clamp01(Fraction());
    if (mFill) {
        mFill->SetAnchors({0, mFill->AnchorMin().y}, {fraction, mFill->AnchorMax().y});
        mFill->SetActive(fraction > 0);
    }
    if (mHandle) mHandle->SetAnchors({fraction, mHandle->AnchorMin().y}, {fraction, mHandle->AnchorMax().y});
}

REGISTER_COMPONENT(Slider);

}  // namespace platform
