// The random stream of what is shown. It is apart from the game's, so that drawing a thing never changes a roll.
#pragma once

#include <cstdint>

namespace platform {

void SeedSceneRandom(std::uint32_t seed);
// From 0 up to, not including, 1 or `count`.
float SceneRandom();
int SceneRandom(int count);
// From `min` up to, not including, `max`; a negative `max` counts as 0, and an empty range gives `min`.
int SceneRandom(int min, int max);
// From 0 up to, not including, `max`, in whole thousandths.
float SceneRandomThousandths(float max);

}  // namespace platform
