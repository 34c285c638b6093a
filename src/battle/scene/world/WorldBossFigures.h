// What the world boss's figures share, where it stands on a map and in the world scene: which attackers strike in a
// round, the heads of made-up attackers, and the boss's shake when it is hit.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/SceneObject.h"

namespace QZ::Game::WorldBossFigures {

inline constexpr float kAttackPause = 1.2f;
inline constexpr float kFirstAttackTimer = 0.8f;
// Draws of a round, a repeated one wasted.
inline constexpr int kMostIndexDraws = 49;

// Which figures of `count` strike in one round, without repeats; the last lands the blow that shakes the boss.
std::vector<int> AttackersOfARound(int count);
// The part after the first ":" of every companion's icon.
std::vector<std::string> MadeUpHeads();
// Three jolts left and right, each there and back in a tenth of a second.
platform::Routine ShakeBoss(platform::Ref<platform::SceneObject> figure);

}  // namespace QZ::Game::WorldBossFigures
