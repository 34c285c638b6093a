// A number of a particle system: fixed or drawn anew for each particle, and perhaps changing with time.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace platform {

// Among evenly spaced stops, for t from 0 to 1. There must be at least one.
template <class T>
T SampleStops(const std::vector<T>& stops, float t) {
    const float position = Clamp01(t) * static_cast<float>(stops.size() - 1);
    const auto before = static_cast<std::size_t>(position);
    return Lerp(stops[before], stops[std::min(before + 1, stops.size() - 1)], position - static_cast<float>(before));
}

// Written "2", "1..3", as a curve of evenly spaced stops "0 1 0", or between two curves "0 1..1 2".
class ParticleValue {
public:
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };

    ParticleValue(float constant = 0) : mLow{constant} {}
    ParticleValue(float low, float high) : mLow{low}, mHigh{high} {}

    Mode GetMode() const;
    // The constant, or the larger of the two. For curves, where they begin.
    float ConstantMax() const { return std::max(At(0, 0), At(0, 1)); }
    // `time` runs along the curves and `pick` from the low to the high one, both from 0 to 1.
    float At(float time, float pick) const;

    friend void ReadValue(std::string_view text, ParticleValue& value);

private:
    std::vector<float> mLow;
    std::vector<float> mHigh;
};

}  // namespace platform
