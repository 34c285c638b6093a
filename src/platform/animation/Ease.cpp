/*
 * Maps each Ease to a curve through a table indexed by the enum's value. The enum, the table and
 * the names must keep the same order.
 */
#include "platform/animation/Ease.h"

#include <tweeny/easing.h>

namespace platform {
namespace {

template <class Easing>
float Run(float t) {
    return Easing::run(t, 0.0f, 1.0f);
}

using Easings = tweeny::easing;

// Gives in, out and in-out, as the enum lists them: cubic fills places 8 to 10, and InCubic is 8.
#define FAMILY(name) Run<Easings::name##InEasing>, Run<Easings::name##OutEasing>, Run<Easings::name##InOutEasing>
constexpr float (*kCurves[])(float) = {
    Run<Easings::linearEasing>,
    [](float) { return 0.0f; },
    FAMILY(sinusoidal),
    FAMILY(quadratic),
    FAMILY(cubic),
    FAMILY(quartic),
    FAMILY(exponential),
    FAMILY(circular),
    FAMILY(back),
    FAMILY(elastic),
    FAMILY(bounce),
};
#undef FAMILY

}  // namespace

std::string_view EnumNames(Ease) {
    return "linear step in-sine out-sine in-out-sine in-quad out-quad in-out-quad in-cubic out-cubic in-out-cubic "
           "in-quart out-quart in-out-quart in-expo out-expo in-out-expo in-circ out-circ in-out-circ "
           "in-back out-back in-out-back in-elastic out-elastic in-out-elastic in-bounce out-bounce in-out-bounce";
}

float Eased(Ease ease, float t) {
    // The ends bypass the table, which is also what makes Step jump to 1.
    if (t <= 0) return 0;
    return t >= 1 ? 1 : kCurves[static_cast<int>(ease)](t);
}

}  // namespace platform
