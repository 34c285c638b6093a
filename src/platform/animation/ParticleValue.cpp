/*
 * Reads and samples numbers held as one or two lists of stops; an empty mHigh means there is no
 * range.
 */
#include "platform/animation/ParticleValue.h"

#include "platform/scene/FieldValues.h"

namespace platform {

ParticleValue::Mode ParticleValue::GetMode() const {
    if (mLow.size() > 1 || mHigh.size() > 1) return mHigh.empty() ? Mode::Curve : Mode::TwoCurves;
    return mHigh.empty() ? Mode::Constant : Mode::TwoConstants;
}

float ParticleValue::At(float time, float pick) const {
    // "0 1..1 2" at time 0.5 and pick 0.5 lies between 0.5 and 1.5, so it gives 1.
    const float low = SampleStops(mLow, time);
    return mHigh.empty() ? low : Lerp(low, SampleStops(mHigh, time), pick);
}

void ReadValue(std::string_view text, ParticleValue& value) {
    std::vector<std::vector<float>> sides;
    for (const std::string& side : Split(text, ".."))
        sides.push_back(ReadValueAs<std::vector<float>>(ReplaceAll(side, " ", "|")));
    // Checked before assigning, so a bad text leaves the value as it was.
    if (sides.size() > 2 || sides.front().empty() || sides.back().empty())
        ThrowBadValue(text, "a number, a range or a curve");
    value.mLow = sides.front();
    value.mHigh = sides.size() == 2 ? sides.back() : std::vector<float>();
}

}  // namespace platform
