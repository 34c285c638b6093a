#include "platform/routines/Time.h"

#include <algorithm>
#include <atomic>

namespace platform::Time {
namespace {

// After a stall the game slows down rather than leaps.
constexpr float kLongestFrame = 1.0f / 3;

struct Clocks {
    double Scaled = 0;
    double Unscaled = 0;
    double Real = 0;
    double Fixed = 0;
    float Delta = 0;
    float UnscaledDelta = 0;
    float Scale = 1;
    bool InFixedStep = false;
} gClocks;
// Apart from the others, for the threads that note in which frame their work came in.
std::atomic<int> gFrame = 0;

}  // namespace

float Now() { return static_cast<float>(gClocks.Scaled); }
float Delta() { return gClocks.InFixedStep ? kFixedStep : gClocks.Delta; }
float Scale() { return gClocks.Scale; }
void SetScale(float scale) { gClocks.Scale = std::max(scale, 0.0f); }
float Unscaled() { return static_cast<float>(gClocks.Unscaled); }
float UnscaledDelta() { return gClocks.UnscaledDelta; }
double Real() { return gClocks.Real; }
int FrameCount() { return gFrame.load(std::memory_order_acquire); }

void Advance(float realSeconds) {
    gClocks.UnscaledDelta = std::min(realSeconds, kLongestFrame);
    gClocks.Delta = gClocks.UnscaledDelta * gClocks.Scale;
    gClocks.Real += realSeconds;
    gClocks.Unscaled += gClocks.UnscaledDelta;
    gClocks.Scaled += gClocks.Delta;
    gFrame.fetch_add(1, std::memory_order_acq_rel);
}

bool BeginFixedStep() {
    gClocks.InFixedStep = gClocks.Fixed + kFixedStep <= gClocks.Scaled;
    if (gClocks.InFixedStep) gClocks.Fixed += kFixedStep;
    return gClocks.InFixedStep;
}

void Reset() {
    gClocks = {};
    gFrame = 0;
}

}  // namespace platform::Time
