/*
 * Moves a role along its story tasks and counts its progress in the record. Won events and level
 * changes raise the accepted task's conditions, while possessions are looked up in the bags when
 * the targets are checked. The order of the story comes from the NextTask column, which NextTaskOf
 * reads for one step and SkipTo follows from the start. Functions that take the server tell an
 * online client themselves; the others only read or change the record, and the caller has to push.
 */
#include "server/state/StoryTasks.h"

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "protocol/Tasks.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/state/Rewards.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/store/TableDef.h"

namespace QZ::Server::StoryTasks {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

// Judges the conditions that are met by owning something. Only items are compared with `count`;
// for equipment, pets and helpers having the thing is enough. Other kinds, and names that give no
// id, are not held.
bool Holds(const PlayerRecord& record, TaskConditionType type, const std::string& sys, int count) {
    const int id = ToInt(sys);
    if (id == 0) return false;
    switch (type) {
        case TaskConditionType::需求物品:
        case TaskConditionType::拥有物品:
            return CountItems(record, id) >= count;
        case TaskConditionType::拥有装备:
            return record.EquipBag.IsHasEquip(id);
        case TaskConditionType::拥有战宠:
            return record.PetBag.IsHasPet(id);
        case TaskConditionType::拥有援助:
            return OwnsHelper(record, id);
        default:
            return false;
    }
}

bool IsAccepted(const PlayerRecord& record) {
    return record.CurTask.TaskID != 0 && record.CurTask.State() == GameTaskState::WaitComplete;
}

// The level condition follows the level whatever it was.
bool SetLevel(PlayerRecord& record) {
    // Finds the progress of the first level condition, or -1 when the task has none. A role at
    // level 12 whose condition stands at 11 is set to 12; at 12 already, nothing changes and no
    // push follows.
    const int before = [&] {
        int done = -1;
        record.CurTask.ForAllCondition([&](int, TaskConditionType type, const std::string&, int, int leftcount) {
            if (type == TaskConditionType::玩家等级 && done < 0) done = leftcount;
        });
        return done;
    }();
    if (before < 0 || before == record.Level) return false;
    return record.CurTask.CheckSetTarget(TaskConditionType::玩家等级, "", record.Level);
}

void PushIfOnline(LocalServer& server, int uid, const PlayerRecord& record) {
    if (Session* session = server.SessionOf(uid)) PushCurTask(*session, record);
}

}  // namespace

bool StartStory(PlayerRecord& record) {
    if (record.CurTask.TaskID != 0 || !record.ClosedTasks.empty()) return false;
    record.CurTask.ResetTask(ToInt(kFirstTask));
    return true;
}

int NextTaskOf(const PlayerRecord& record) {
    // Closed tasks without a current one give 0, so the story can't begin a second time.
    if (record.CurTask.TaskID == 0) return record.ClosedTasks.empty() ? ToInt(kFirstTask) : 0;
    const std::string next = TableDef::GetTableString(TableDef::GAMETASK, record.CurTask.TaskID, TABGameTask::NextTask);
    return next.empty() || next == kEndOfStory ? 0 : ToInt(next);
}

bool TargetsReached(const PlayerRecord& record) {
    return record.CurTask.CheckTaskTargetOver([&](int, TaskConditionType type, const std::string& sys, int count, int) {
        return Holds(record, type, sys, count);
    });
}

bool ReachTargets(PlayerRecord& record) {
    GameTaskStatus& task = record.CurTask;
    if (task.TaskID == 0 || task.State() != GameTaskState::WaitComplete) return false;
    task.ForAllCondition([&](int i, TaskConditionType, const std::string&, int count, int) {
        // Despite its name, the left count is the progress reached, counting up, so a condition is
        // filled by setting it to its full count.
        task.Dic().Set(GameTaskStatus::ConditionLeftCountKey(i), count);
    });
    return true;
}

bool SkipTo(LocalServer& server, int uid, PlayerRecord& record, int target) {
    auto cell = [](int id, TabColumn column) { return TableDef::GetTableString(TableDef::GAMETASK, id, column); };
    std::vector<int> before;
    // Walks the story from its first task and collects those passed. With A, B, C in a row, target
    // C closes A and B, and target A closes none. The record is touched only after the target was
    // found.
    for (int id = ToInt(kFirstTask); id != target; id = ToInt(cell(id, TABGameTask::NextTask))) {
        // The limit on the list ends the walk should the table's links run in a circle.
        if (id == 0 || cell(id, TABGameTask::SKey).empty() || std::ssize(before) > 10000) return false;
        before.push_back(id);
    }
    record.ClosedTasks = before;
    record.CurTask.ResetTask(target);
    // An award held for the task that was left must not stay with the new one.
    record.CurTask.Award.reset();
    // The closed list changed as well, so the client needs both and not just the current task.
    if (Session* session = server.SessionOf(uid)) PushInit(*session, record);
    return true;
}

// Rolls anew at each call, so a caller that shows an award and later grants it must keep the
// result.
std::vector<DropResult> TaskAward(int taskid) {
    std::vector<DropResult> drops;
    if (const int gold = TableDef::GetTableInt(TableDef::GAMETASK, taskid, TABGameTask::AwardGold); gold > 0)
        drops.push_back({DropKind::Item, SpecialItem::GoldID(), gold});
    if (const int exp = TableDef::GetTableInt(TableDef::GAMETASK, taskid, TABGameTask::AwardExp); exp > 0)
        drops.push_back({DropKind::Item, SpecialItem::ExpID(), exp});
    for (const CommonDropVo& entry : GSDBCommonDropList::ConvertFromString(
             CellText(TableDef::GetTableString(TableDef::GAMETASK, taskid, TABGameTask::Award)))) {
        // The roll runs from 0 to 99999, so a Probability of 25000 passes one time in four and
        // 100000 always.
        if (QZBase::QZRandom::NextInt(100000) >= entry.Probability) continue;
        if (entry.Kind == DropKind::DropGroup || entry.Kind == DropKind::ShopTab || entry.Kind == DropKind::SuitTab)
            continue;
        // A companion, a pet, a mount or a star soul comes as many times as the entry's least count, without a roll.
        const bool counted = entry.Kind == DropKind::Item || entry.Kind == DropKind::Equip;
        // The upper bound is exclusive, hence the 1: Min 2 and Max 4 give 2, 3 or 4. A Max below
        // Min counts as Min.
        const int count =
            counted ? QZBase::QZRandom::NextInt(entry.Min, std::max(entry.Min, entry.Max) + 1) : entry.Min;
        if (count >= 1) drops.push_back({entry.Kind, ToInt(entry.SKey), count});
    }
    return drops;
}

void CountEventWon(LocalServer& server, int uid, PlayerRecord& record, int eventId, int eventKind,
                   std::span<const std::pair<int, int>> kills) {
    if (!IsAccepted(record)) return;
    GameTaskStatus& task = record.CurTask;
    bool changed = false;
    const std::string eventKey = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::SKey);
    // With |= the call on the right runs whatever `changed` holds; a short-circuiting || would
    // skip the later conditions after the first that moved.
    if (!eventKey.empty()) changed |= task.CheckAddTarget(TaskConditionType::完成事件, eventKey, 1);
    changed |= task.CheckAddTarget(TaskConditionType::完成事件类型, std::to_string(eventKind), 1);
    for (const auto& [npc, count] : kills) {
        const std::string npcKey = TableDef::GetTableString(TableDef::NPC, npc, TABNPC::SKey);
        if (!npcKey.empty()) changed |= task.CheckAddTarget(TaskConditionType::击杀怪物, npcKey, count);
    }
    changed |= SetLevel(record);
    // One push covers all the conditions that moved; for an offline role the record alone keeps
    // the progress.
    if (changed) PushIfOnline(server, uid, record);
}

void CountLevel(LocalServer& server, int uid, PlayerRecord& record) {
    if (IsAccepted(record) && SetLevel(record)) PushIfOnline(server, uid, record);
}

void PushCurTask(Session& session, const PlayerRecord& record) {
    Push(session, Game::Calls::UpdateCurTask{.CurTask = record.CurTask});
}

void PushInit(Session& session, const PlayerRecord& record) {
    Push(session, Game::Calls::OnInitUserTask{.CloseTask = record.ClosedTasks, .CurTask = record.CurTask});
}

}  // namespace QZ::Server::StoryTasks
