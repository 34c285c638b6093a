// The most that one side of a battle can do to the other in a given battle time, by the battle's own rules of a hit
// and of a fighter's timers, each taken at the top of its range. A server bounds a report by it: a report that claims
// more damage, or a kill sooner, than this allows did not come from the battle. The server links this.
#pragma once

#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/actors/DungeonActor.h"

namespace QZ::Game::BattleReach {

// Whom the side strikes.
struct Target {
    // Stands for every opponent: its attributes, for the formulas that read the target (the highest of each, when
    // there are several), and its hit points, which are its full ones.
    ActorPtr Model;
    // How many opponents one effect may reach at once.
    int Count = 1;
    // The most that one hit can take of it (the world boss's cap).
    int OneHitCap = INT_MAX;
};

// A model of all `opponents` (born): the highest of each of their attributes, raised by every helpful buff that they
// can have, at its full hit points.
ActorPtr ModelOf(const ActorList& opponents);

// The most battle time that `lasted` of the clock holds. The battle counts each frame in whole milliseconds, rounded,
// so it runs ahead of the clock by up to half a millisecond a frame, at the highest frame rate.
int MostBattleTime(std::chrono::milliseconds lasted);

// The most damage that the fighters of `side` deal to `target` in `msec` of battle, while `opponents` strike back
// (their hits set off the side's triggers). The fighters must be born (`OnBirth`), which builds their attributes,
// skills and the buffs that they hold from the start. The bound takes, for every hit, the upper end of luck, the
// attack bonus, a critical strike, the target's damage taken and the factor between players, no defence and no miss;
// the side's attributes raised by every helpful buff that its skills can give, at its most layers; every skill used
// as soon as its own and the shared cooldown allow, at the fastest attack speed, a companion's also at the player's
// tap, which may break the skill under way after its first pulse; every trigger firing on every hit; every damage over
// time that the side can put on the target ticking from the start.
std::int64_t MostDamage(const ActorList& side, const ActorList& opponents, const Target& target, int msec);

// A fighter that stands for another player, or for a target, from its attributes and skills alone.
class StandIn : public DungeonActor {
public:
    StandIn(std::string key, const ActorAttr& attr, const std::vector<int>& skills, int work = 0);

    int UID() const override { return 0; }
    const std::string& Nick() const override { return mNick; }

private:
    std::string mNick;
};

}  // namespace QZ::Game::BattleReach
