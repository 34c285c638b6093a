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

namespace QZ::Game {
class DropCenter;
class GameTableManager;
}  // namespace QZ::Game

namespace QZ::Server {
struct PlayerRecord;
}

namespace QZ::Balance {

// The tables that the game ships, loaded from a folder of their own while this lives.
class ShippedTables {
public:
    ShippedTables();
    ~ShippedTables();
    ShippedTables(const ShippedTables&) = delete;
    ShippedTables& operator=(const ShippedTables&) = delete;

private:
    platform::Path mFolder;
    std::unique_ptr<Game::GameTableManager> mManager;
    std::unique_ptr<Game::DropCenter> mDropGroups;
};

// One battle as it ended. Health is what the heroine has left of her most, 0 when she fell.
struct FightResult {
    std::string Event;
    int Level = 0;
    bool Won = false;
    bool Boss = false;
    float Seconds = 0;
    float Health = 0;
};

// One story task: the fights that it took, its boss among them, and for a boss, the same boss fought by the heroine
// as she came through the region's gate: one who hurries on, underlevelled.
struct StageResult {
    std::string Task;
    std::string Chapter;
    int LevelIn = 0;
    int LevelOut = 0;
    int Power = 0;
    int WornPieces = 0;
    std::vector<FightResult> Fights;
    std::optional<FightResult> FromTheGate;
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
ClassRoad PlayRoad(int work, std::uint64_t seed, std::FILE* trace = nullptr);

// A table of the road: a line for each class and stage.
std::string Describe(const ClassRoad& road);

}  // namespace QZ::Balance
