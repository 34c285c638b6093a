// The device's wall clock, which a test can replace. Any thread may read it.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::DeviceClock {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Local time, in ticks of 100 ns since 0001-01-01 00:00:00.
std::int64_t Ticks();

// An empty source restores the real clock.
void SetSource(std::function<std::int64_t()> source);

}  // namespace platform::DeviceClock
