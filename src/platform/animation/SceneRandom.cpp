/*
 * Draws from one generator shared by all callers; every draw ends in the ranged integer form,
 * where an empty range leaves the stream unmoved.
 */
#include "platform/animation/SceneRandom.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace platform {
namespace {

std::minstd_rand gRandom;

}  // namespace

void SeedSceneRandom(std::uint32_t seed) { gRandom.seed(seed); }

float SceneRandom() {
    // Few enough steps for a float to hold exactly, so the result never rounds up to 1.
    constexpr int kSteps = 1 << 20;
    return static_cast<float>(SceneRandom(kSteps)) / kSteps;
}

int SceneRandom(int count) { return SceneRandom(0, count); }

int SceneRandom(int min, int max) {
    // In 64 bits, as 2000000000 less -2000000000 overflows an int.
    const std::int64_t range = std::int64_t{std::max(max, 0)} - min;
    return range > 0 ? static_cast<int>(min + static_cast<std::int64_t>(gRandom()) % range) : min;
}

float SceneRandomThousandths(float max) { return static_cast<float>(SceneRandom(static_cast<int>(max * 1000))) / 1000; }

}  // namespace platform
