// The frame clocks, in seconds. They move only when the stage steps, so a test owns them.
#pragma once

namespace platform::Time {

inline constexpr float kFixedStep = 0.02f;
// The frame loop begins no more frames than this in a second, on average.
inline constexpr int kHighestFrameRate = 60;

// Scaled time: what a time scale of 0 freezes. Inside a fixed step, Delta is that step.
float Now();
float Delta();
float Scale();
void SetScale(float scale);

float Unscaled();
float UnscaledDelta();
// Since the start, including what a stall took out of the other clocks.
double Real();
// Frames begun so far. Any thread may read it.
int FrameCount();

// For the stage.
void Advance(float realSeconds);
bool BeginFixedStep();
void Reset();

}  // namespace platform::Time
