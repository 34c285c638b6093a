/*
 * Works out a role's growth road, level sprint and power breakthrough afresh at each call. Deeds
 * are added up in `GrowthCounts`, where task kinds and event kinds share one list of slots;
 * levels, refining and power are read as they stand. Progress is set against thresholds from the
 * game tables, and the role's claim lists decide between claimable and claimed.
 * `PushActivityChanges` builds the records for the role before and after a change and sends those
 * that differ.
 */
#include "server/state/Activities.h"

#include <algorithm>

#include "foundation/records/MemoryStreamEx.h"
#include "platform/base/Numbers.h"
#include "protocol/Activities.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/Session.h"
#include "server/state/Rewards.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The event kinds are counted after the task kinds.
constexpr int kEventKindBase = 100;

bool Has(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }
// A claim outranks the progress, so a claimed line stays claimed even if the power behind it falls
// below the goal again.
int LineState(bool claimed, bool reached) {
    return claimed ? kActivityClaimed : reached ? kActivityClaimable : kActivityNotReached;
}

// For writing: the list grows with zeros up to the slot. The slot must not be negative, and the
// reference holds only until the list grows again.
int& CountOf(PlayerRecord& record, int slot) {
    if (static_cast<int>(record.GrowthCounts.size()) <= slot) record.GrowthCounts.resize(slot + 1, 0);
    return record.GrowthCounts[slot];
}

// For reading: a slot that the list does not reach counts as 0, and the record is not changed.
int CountOf(const PlayerRecord& record, int slot) {
    return slot >= 0 && slot < static_cast<int>(record.GrowthCounts.size()) ? record.GrowthCounts[slot] : 0;
}

// Looks through the bag and the equipped places alike, so that equipping the best companion does
// not lower the progress. 0 when there is none.
int HighestCompanion(const PlayerRecord& record) {
    int level = 0;
    record.HelperBag.ForAllValid([&](int, const auto& helper) { level = std::max(level, helper->Level); });
    record.HelperEquip.ForAll([&](int, const HelperEquipPart& part) {
        if (part.ItemData) level = std::max(level, part.ItemData->Level);
    });
    return level;
}

int HighestPet(const PlayerRecord& record) {
    int level = 0;
    record.PetBag.ForAllValid([&](int, const auto& pet) { level = std::max(level, pet->Level); });
    // The two current pets are looked at beside the bag; either place may be empty.
    for (const auto& pet : {record.PetBag.CurPet1, record.PetBag.CurPet2})
        if (pet) level = std::max(level, pet->Level);
    return level;
}

int HighestRefine(const PlayerRecord& record) {
    int level = 0;
    record.EquipBag.ForAllValid([&](int, const auto& piece) { level = std::max(level, piece->AppendLv); });
    for (const auto& piece : record.EquipList.WornPieces())
        if (piece) level = std::max(level, piece->AppendLv);
    return level;
}

template <class Activity, class Task>
Activity WithTasks(std::vector<Task> tasks) {
    Activity activity;
    // The stream must be built before the move, which leaves `tasks` without dependable contents.
    activity.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(tasks);
    activity.taskStateList = std::move(tasks);
    return activity;
}

// Compares the records in their serialized form, so they need no comparison of their own.
template <class Record>
bool Differ(const Record& a, const Record& b) {
    return QZBase::MemoryStreamEx::ConvertObjToBytes(a) != QZBase::MemoryStreamEx::ConvertObjToBytes(b);
}

}  // namespace

void CountGrowth(PlayerRecord& record, GrowthRoadTaskType kind, int count) {
    if (count > 0) CountOf(record, static_cast<int>(kind)) += count;
}

void CountGrowthEventWon(PlayerRecord& record, int eventKind, int monsters) {
    CountGrowth(record, GrowthRoadTaskType::PveEvent);
    CountGrowth(record, GrowthRoadTaskType::PveMonster, monsters);
    // Event kind 3 is counted in slot 103, where `GrowthProgress` finds it for a `PveEventType`
    // task whose `Param2` is 3. A task kind numbered above 100 would share its slot with an event
    // kind.
    if (eventKind > 0) ++CountOf(record, kEventKindBase + eventKind);
}

std::vector<std::pair<int, std::string>> ActivityThresholds(std::string_view parameter) {
    std::vector<std::pair<int, std::string>> thresholds;
    // A threshold that is not a number becomes 0, and the pair is kept, so that the later stages
    // keep their positions.
    for (const auto& [threshold, award] : ParameterPairs(parameter))
        thresholds.emplace_back(platform::ParseInt(threshold).value_or(0), award);
    return thresholds;
}

std::vector<GrowthTask> GrowthTasks() {
    using Column = TABActivity_GrowthRoad;
    std::vector<GrowthTask> tasks;
    Tables().ForAllTable(TableDef::GrowthRoadActivity, [&](int ikey, const TabRow& row) {
        const auto cell = [&](TabColumn column) -> const TabCell& { return row.at(column.Index); };
        tasks.push_back({.IK = ikey,
                         .SK = CellToString(cell(Column::Skey)),
                         .Day = CellToInt(cell(Column::Day)),
                         .Type = static_cast<GrowthRoadTaskType>(CellToInt(cell(Column::Type))),
                         .Target = CellToInt(cell(Column::Param1)),
                         .Param2 = CellToInt(cell(Column::Param2)),
                         .Award = CellToString(cell(Column::Award))});
    });
    return tasks;
}

// The caller passes the power, which is not read from the record here. Kinds without a case of
// their own are counted deeds, whose slot is the number of the kind.
int GrowthProgress(const GrowthTask& task, const PlayerRecord& record, int power) {
    using enum GrowthRoadTaskType;
    switch (task.Type) {
        case RoleLevel:
            return record.Level;
        case RoleFightPower:
            return power;
        case HelperLevel:
            return HighestCompanion(record);
        case PetLevel:
            return HighestPet(record);
        case EquipJingLianLevel:
            return HighestRefine(record);
        // The floor that the tower offers next is one above those climbed.
        case TowerLevel:
            // A role that is offered floor 8 has climbed 7; a new role, at floor 1, has climbed
            // none.
            return record.Adventure.FightTowerID - 1;
        case PveEventType:
            return CountOf(record, kEventKindBase + task.Param2);
        default:
            return CountOf(record, static_cast<int>(task.Type));
    }
}

GrowthRoad GrowthOf(const PlayerRecord& record, int power, QZBase::DateTime created, QZBase::DateTime now) {
    // Days are counted from the start of the date, not from the hour of creation: a role made at
    // 23:50 is on day 2 at 00:10.
    const QZBase::DateTime start = created.Date();
    GrowthRoad road{.Tasks = GrowthTasks(), .Stages = ActivityThresholds("活动_福利_成长之路_累计奖励")};
    ActivityGrowthRoadData& data = road.Data;
    // The first day still, for a role made after the server's time, whose clock has gone back.
    data.curDay = std::max(1, static_cast<int>(std::chrono::floor<std::chrono::days>(now - start).count()) + 1);
    // Starts at 1, so that the road lasts one day even when the table has no tasks.
    int lastDay = 1;
    int complete = 0;
    std::vector<ActivityGrowthRoadTaskData> rows;
    for (const GrowthTask& task : road.Tasks) {
        lastDay = std::max(lastDay, task.Day);
        const int progress = GrowthProgress(task, record, power);
        // A task of a later day already shows its progress, but cannot be claimed or counted
        // towards a stage until its day comes.
        const bool open = task.Day <= data.curDay;
        const ActivityGrowthRoadTaskData row{
            .id = task.IK,
            .progress = progress,
            .awardState = LineState(Has(record.GrowthTasksClaimed, task.IK), open && progress >= task.Target)};
        // Claimed tasks count as well as claimable ones, so taking an award does not set the
        // stages back.
        if (open && row.awardState != kActivityNotReached) ++complete;
        rows.push_back(row);
    }
    data.startTime = start.ToString();
    // The end is the start of the day after the last task day: with tasks up to day 7, seven days
    // after the start.
    data.endTime = (start + std::chrono::days(lastDay)).ToString();
    for (std::size_t stage = 0; stage < road.Stages.size(); ++stage) {
        // Stages are claimed by number from 1, while `stage` counts from 0. With thresholds 5, 10
        // and 15, eleven complete tasks and the first stage claimed, the joined states read
        // "2_1_0".
        const int state = LineState(Has(record.GrowthStagesClaimed, static_cast<int>(stage) + 1),
                                    complete >= road.Stages[stage].first);
        data.progressAwardState += (stage == 0 ? "" : "_") + std::to_string(state);
    }
    data.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(rows);
    data.taskStateList = std::move(rows);
    return road;
}

// The level itself is the line's id and what the claim list holds, so a level changed in the
// parameter becomes a new, unclaimed line.
ActivityLevelUpgradeData LevelSprintOf(const PlayerRecord& record) {
    std::vector<ActivityLevelUpgradeTaskData> tasks;
    for (const auto& [level, award] : ActivityThresholds("活动_丰碑_等级冲刺_基础奖励"))
        tasks.push_back({.id = level,
                         .progress = record.Level,
                         .awardState1 = LineState(Has(record.LevelSprintClaimed, level), record.Level >= level)});
    return WithTasks<ActivityLevelUpgradeData>(std::move(tasks));
}

// Both lines need the same goal, but the second stays locked until the goal is in `PowerUnlocked`,
// and has its own claims. With power 1200 and goal 1000, the first line claimed and the second not
// unlocked, the states are 2 and -1; unlocking turns the -1 into 1.
ActivityPowerTaskData PowerTask(const PlayerRecord& record, int goal, int power) {
    const bool reached = power >= goal;
    return {.id = goal,
            .progress = power,
            .awardState1 = LineState(Has(record.PowerClaimed1, goal), reached),
            .awardState2 = Has(record.PowerUnlocked, goal) ? LineState(Has(record.PowerClaimed2, goal), reached)
                                                           : kActivityLocked};
}

ActivityPowerData PowerOf(const PlayerRecord& record, int power) {
    std::vector<ActivityPowerTaskData> tasks;
    for (const auto& [goal, award] : ActivityThresholds("活动_福利_战力突破_基础奖励"))
        tasks.push_back(PowerTask(record, goal, power));
    return WithTasks<ActivityPowerData>(std::move(tasks));
}

// Both sides are worked out for the same `now`, so only a change in the role or its power counts
// as a difference; the passing of a day alone pushes nothing.
void PushActivityChanges(Session& session, const PlayerRecord& before, int powerBefore, const PlayerRecord& after,
                         int powerAfter, QZBase::DateTime created, QZBase::DateTime now) {
    const ActivityGrowthRoadData growth = GrowthOf(after, powerAfter, created, now).Data;
    if (Differ(GrowthOf(before, powerBefore, created, now).Data, growth))
        Push(session, Calls::OnUpdateGrowthActivityTask{.GrowthData = growth});
    const ActivityLevelUpgradeData level = LevelSprintOf(after);
    if (Differ(LevelSprintOf(before), level)) Push(session, Calls::OnUpdateLevelActivityProgress{.LevelData = level});
    const ActivityPowerData power = PowerOf(after, powerAfter);
    if (Differ(PowerOf(before, powerBefore), power))
        Push(session, Calls::OnUpdatePowerActivityProgress{.PowerData = power});
}

}  // namespace QZ::Server
