// The road of the first hour, played by one role of each class on the shipped tables and the real battle: every story
// task in order, each of its fights simulated without a screen, and what the server grants after a won fight and a
// claimed task. The numbers of the sample world are tuned against what it measures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {
class DropCenter;
class GameTableManager;
}  // namespace QZ::Game

namespace QZ::Server {
class Population;
}

namespace QZ::Balance {

// The tables that the game ships, loaded from a folder of their own while this lives, and the players that the
// server makes up from them.
class ShippedTables {
public:
    ShippedTables();
    ~ShippedTables();
    ShippedTables(const ShippedTables&) = delete;
    ShippedTables& operator=(const ShippedTables&) = delete;

    const Server::Population& Population() const { return *mPopulation; }

private:
    platform::Path mFolder;
    std::unique_ptr<Game::GameTableManager> mManager;
    std::unique_ptr<Game::DropCenter> mDropGroups;
    std::unique_ptr<Server::Population> mPopulation;
};

// One battle as it ended. Health is what the heroine has left of her most, 0 when she fell. Loot is what its
// monsters dropped, which the server hands over with a win.
struct FightResult {
    std::string Event;
    int Level = 0;
    bool Won = false;
    bool Boss = false;
    float Seconds = 0;
    float Health = 0;
    std::vector<Game::DropResult> Loot;
};

// Two travellers hired beside the heroine for a boss, and what they cost: so many of the item of the event's hire
// cost.
struct Hire {
    std::string Item;
    int Cost = 0;
    int Power = 0;
    // She has what they cost.
    bool Affordable = false;
};

// One story task: the fights that it took, its boss among them, and for a boss, the same boss fought by the heroine
// as she came through the region's gate: one who hurries on, underlevelled, alone and with two travellers hired.
// The first task of a region holds the level at which the region's secret realm opens, and the realm's fight as
// she meets it there.
struct StageResult {
    std::string Task;
    std::string Chapter;
    // The level that the chapter's card recommends.
    int CardLevel = 0;
    int LevelIn = 0;
    int LevelOut = 0;
    int Power = 0;
    int WornPieces = 0;
    std::vector<FightResult> Fights;
    std::optional<FightResult> FromTheGate;
    std::optional<FightResult> FromTheGateHired;
    std::optional<Hire> Hired;
    std::optional<int> RealmGate;
    std::optional<FightResult> Realm;
};

struct ClassRoad {
    int Work = 0;
    std::string ClassName;
    std::vector<StageResult> Stages;
    // The story was played to its last task, with no lost fight but against a boss.
    bool Finished = false;
};

// The classes, 1 to 5.
inline constexpr int kClasses = 5;

// Plays the whole road for the class, a stage that cannot be won too, and writes every fight to `trace` if it is
// given. The same seed plays the same road.
ClassRoad PlayRoad(const ShippedTables& tables, int work, std::uint64_t seed, std::FILE* trace = nullptr);

// A table of the road: a line for each class and stage.
std::string Describe(const ClassRoad& road);

// A table of the generated players: for every ten levels and class, how many, and their least, middle and most power.
std::string DescribePopulation(const Server::Population& population);

}  // namespace QZ::Balance
