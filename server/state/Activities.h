// The welfare activities of a role as the server works them out: the growth road's tasks and stages, the level
// sprint's levels and the power breakthrough's thresholds, from the role as it is, what it has done and what it has
// claimed. Saving a role tells its client of each record that changed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/util/DateTime.h"
#include "player/records/ActivityRecords.h"
#include "server/state/PlayerRecord.h"
#include "tables/declarations/Enums.h"

namespace QZ::Server {

class Session;

// The award states: not reached yet, ready to claim, claimed; and a second line not bought yet.
inline constexpr int kActivityNotReached = 0;
inline constexpr int kActivityClaimable = 1;
inline constexpr int kActivityClaimed = 2;
inline constexpr int kActivityLocked = -1;

// One more of a kind of growth task that counts what the role does (a draw, a forging, a fight).
void CountGrowth(PlayerRecord& record, Game::GrowthRoadTaskType kind, int count = 1);
// A won adventure event: the event, its kind, and the monsters that it brought down.
void CountGrowthEventWon(PlayerRecord& record, int eventKind, int monsters);

// The thresholds of a parameter "threshold|award|threshold|award…", with their item groups.
std::vector<std::pair<int, std::string>> ActivityThresholds(std::string_view parameter);

struct GrowthTask {
    int IK = 0;
    std::string SK;
    int Day = 1;
    Game::GrowthRoadTaskType Type = Game::GrowthRoadTaskType::RoleLevel;
    int Target = 0;
    int Param2 = 0;
    std::string Award;
};

std::vector<GrowthTask> GrowthTasks();

// What the role has done towards a task: levels and power as they are now, the rest as counted.
int GrowthProgress(const GrowthTask& task, const PlayerRecord& record, int power);

struct GrowthRoad {
    Game::ActivityGrowthRoadData Data;
    std::vector<GrowthTask> Tasks;
    std::vector<std::pair<int, std::string>> Stages;
};

// A day of tasks for each server day since the role was made, from the first.
GrowthRoad GrowthOf(const PlayerRecord& record, int power, QZBase::DateTime created, QZBase::DateTime now);
Game::ActivityLevelUpgradeData LevelSprintOf(const PlayerRecord& record);
Game::ActivityPowerTaskData PowerTask(const PlayerRecord& record, int goal, int power);
Game::ActivityPowerData PowerOf(const PlayerRecord& record, int power);

// Pushes each activity's record whose state moved between the two.
void PushActivityChanges(Session& session, const PlayerRecord& before, int powerBefore, const PlayerRecord& after,
                         int powerAfter, QZBase::DateTime created, QZBase::DateTime now);

}  // namespace QZ::Server
