/*
 * Supplies the show around a world boss: a random set of attackers' indices for a round, head
 * icons taken from the helper table, and the shaking of the boss's figure. The three functions
 * keep no state between calls and do not depend on each other.
 */
#include "battle/scene/world/WorldBossFigures.h"

#include <algorithm>
#include <set>

#include "platform/animation/SceneRandom.h"
#include "platform/animation/Tween.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game::WorldBossFigures {
namespace {

constexpr float kShakeStep = 0.05f;
constexpr float kShakeReach = 30;

}  // namespace

// Drawn from the scene's stream: the ring is only shown, and draws nothing of what the player gets.
std::vector<int> AttackersOfARound(int count) {
    if (count <= 0) return {};
    const int most = std::min(count, platform::SceneRandom(6, 12));
    std::vector<int> chosen;
    std::set<int> taken;
    // Draws may repeat, and repeats are dropped, so the number of draws is capped; a round can
    // therefore come out smaller than hoped.
    for (int draw = 0; draw < kMostIndexDraws && std::ssize(chosen) <= most && std::ssize(chosen) < count; ++draw) {
        const int at = platform::SceneRandom(0, count);
        if (taken.insert(at).second) chosen.push_back(at);
    }
    return chosen;
}

std::vector<std::string> MadeUpHeads() {
    std::vector<std::string> heads;
    Tables().ForAllTable(TableDef::HELPER, [&heads](int, const TabRow& row) {
        const std::string icon = CellToString(CellAt(row, TABHelper::Icon));
        // Keeps what follows the first colon, so "a:b" gives "b"; icons without a colon are left
        // out.
        if (const auto colon = icon.find(':'); colon != std::string::npos) heads.push_back(icon.substr(colon + 1));
    });
    return heads;
}

platform::Routine ShakeBoss(platform::Ref<platform::SceneObject> figure) {
    co_await platform::Seconds{0.15f};
    for (int round = 0; round < 3; ++round) {
        // These are local x positions, not offsets, and each round ends at 0. Twelve steps of 0.1
        // seconds after the first 0.15 make about 1.35 seconds.
        for (const float x : {-kShakeReach, 0.0f, kShakeReach, 0.0f}) {
            if (!figure) co_return;
            // Only across: the figure keeps the height at which it stands.
            const platform::Vec3 at = figure->LocalPosition();
            platform::Tween::MoveLocal(*figure, {x, at.y, at.z}, kShakeStep);
            co_await platform::Seconds{kShakeStep * 2};
        }
    }
}

}  // namespace QZ::Game::WorldBossFigures
