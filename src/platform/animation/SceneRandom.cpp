#include "platform/animation/SceneRandom.h"

#include <random>

namespace platform {
namespace {

std::minstd_rand gRandom;

}  // namespace

void SeedSceneRandom(std::uint32_t seed) { gRandom.seed(seed); }

float SceneRandom() {
    constexpr int kSteps = 1 << 20;
    return static_cast<float>(SceneRandom(kSteps)) / kSteps;
}

int SceneRandom(int count) { return count > 0 ? static_cast<int>(gRandom() % count) : 0; }

}  // namespace platform
