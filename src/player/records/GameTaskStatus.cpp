/*
 * Keeps a story task's conditions as numbered dictionary entries and moves their progress.
 * ConvertStringToCondition parses the table row's text and ReSetAllCondition stores the result as
 * four keys per condition plus a total. The walking methods then count up from 1 until a type key
 * is missing, so the numbering must stay without gaps. Recording progress or finding all targets
 * reached does not change TaskStatus; the caller moves the state.
 */
#include "player/records/GameTaskStatus.h"

#include <algorithm>

#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

std::string Key(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

// These types depend on what the player holds, so CheckTaskTargetOver asks the caller's check
// about them instead of reading the stored progress.
bool IsPossessionKind(TaskConditionType type) {
    switch (type) {
        case TaskConditionType::需求物品:
        case TaskConditionType::拥有物品:
        case TaskConditionType::拥有装备:
        case TaskConditionType::拥有战宠:
        case TaskConditionType::拥有援助:
            return true;
        default:
            return false;
    }
}

std::string TableConditions(int taskid) {
    return TableDef::GetTableString(TableDef::GAMETASK, taskid, TABGameTask::Complete);
}

}  // namespace

QZBase::MemoryStreamDic& GameTaskStatus::Dic() {
    if (!InnerDic) InnerDic.emplace();
    return *InnerDic;
}

// A const record cannot create its dictionary, so an absent one reads as a shared empty one, and
// the walk finds no conditions.
const QZBase::MemoryStreamDic& GameTaskStatus::Dic() const {
    static const QZBase::MemoryStreamDic kEmpty;
    return InnerDic ? *InnerDic : kEmpty;
}

std::string GameTaskStatus::ConditionTypeKey(int i) { return Key(CKey_Type, i); }
std::string GameTaskStatus::ConditionSysKey(int i) { return Key(CKey_Sys, i); }
std::string GameTaskStatus::ConditionCountKey(int i) { return Key(CKey_Count, i); }
std::string GameTaskStatus::ConditionLeftCountKey(int i) { return Key(CKey_LeftCount, i); }

void GameTaskStatus::CloneFrom(const GameTaskStatus& gts) {
    TaskID = gts.TaskID;
    TaskStatus = gts.TaskStatus;
    CreateTime = gts.CreateTime;
    // The own entries are dropped before those of gts are read, so gts must be a different record.
    Dic().Clear();
    Dic().CloneFrom(gts.Dic());
    Award.reset();
    if (gts.Award) Award = QZBase::MemoryStreamEx::CloneNewData(*gts.Award);
}

void GameTaskStatus::ForAllCondition(const ConditionAction& action) const {
    if (!action) return;
    const auto& dic = Dic();
    // With types stored under 1, 2 and 4, only 1 and 2 are visited.
    for (int i = 1; i <= kMaxConditions && dic.HasKey(ConditionTypeKey(i)); ++i) {
        action(i, static_cast<TaskConditionType>(dic.Get<int>(ConditionTypeKey(i))),
               dic.Get<std::string>(ConditionSysKey(i)), dic.Get<int>(ConditionCountKey(i)),
               dic.Get<int>(ConditionLeftCountKey(i)));
    }
}

bool GameTaskStatus::CheckTaskTargetOver(const ConditionCheck& ccheck) const {
    // A task without conditions counts as reached, since nothing turns this to false.
    bool over = true;
    ForAllCondition([&](int i, TaskConditionType type, const std::string& sys, int count, int leftcount) {
        if (!over) return;
        // Without a ccheck, a possession condition counts as not reached. After the first failure
        // the walk goes on, but the remaining conditions are not examined.
        over = IsPossessionKind(type) ? ccheck && ccheck(i, type, sys, count, leftcount) : leftcount >= count;
    });
    return over;
}

void GameTaskStatus::ResetTask(int taskid) {
    // Set before ReSetAllCondition, which uses it to find the table row.
    TaskID = taskid;
    SetState(GameTaskState::WaitPickUp);
    CreateTime = QZBase::QZDate::GetNowTickSec();
    ReSetAllCondition();
}

void GameTaskStatus::ReSetAllCondition() {
    auto& dic = Dic();
    // Entries left from a longer list would otherwise be walked as well: going from three
    // conditions to two, the third would still be found.
    dic.Clear();
    int total = 0;
    ConvertStringToCondition(TableConditions(TaskID),
                             [&](int i, TaskConditionType type, const std::string& sys, int count) {
                                 dic.Set(ConditionTypeKey(i), static_cast<int>(type));
                                 dic.Set(ConditionSysKey(i), sys);
                                 dic.Set(ConditionCountKey(i), count);
                                 dic.Set(ConditionLeftCountKey(i), 0);
                                 // Ends as the number of the last condition, or 0 when the row
                                 // yields none.
                                 total = i;
                             });
    dic.Set(CKey_Total, total);
}

bool GameTaskStatus::CorrectCondition() {
    const auto& dic = Dic();
    bool differs = false;
    int total = 0;
    ConvertStringToCondition(TableConditions(TaskID), [&](int i, TaskConditionType type, const std::string& sys, int) {
        total = i;
        if (dic.Get<int>(ConditionTypeKey(i)) != static_cast<int>(type) ||
            dic.Get<std::string>(ConditionSysKey(i)) != sys) {
            differs = true;
        }
    });
    // The loop sees only the table's conditions, so the total is what reveals a stored surplus:
    // three stored against two matching ones in the table. A rewrite sets all progress back to 0.
    if (!differs && total == dic.Get<int>(CKey_Total)) return false;
    ReSetAllCondition();
    return true;
}

bool GameTaskStatus::CheckAddTarget(TaskConditionType type, std::string_view sys, int count) {
    auto& dic = Dic();
    for (int i = 1; i <= kMaxConditions && dic.HasKey(ConditionTypeKey(i)); ++i) {
        const int needed = dic.Get<int>(ConditionCountKey(i));
        const int done = dic.Get<int>(ConditionLeftCountKey(i));
        if (dic.Get<int>(ConditionTypeKey(i)) != static_cast<int>(type) ||
            dic.Get<std::string>(ConditionSysKey(i)) != sys || done >= needed) {
            continue;
        }
        // With 10 needed and 8 done, adding 5 stores 10, and the surplus 3 is not passed on. A
        // second condition of the same type and key starts to fill only on a later call, once this
        // one is full.
        dic.Set(ConditionLeftCountKey(i), std::min(needed, done + count));
        return true;
    }
    return false;
}

bool GameTaskStatus::CheckSetTarget(TaskConditionType type, std::string_view sys, int count) {
    auto& dic = Dic();
    for (int i = 1; i <= kMaxConditions && dic.HasKey(ConditionTypeKey(i)); ++i) {
        if (dic.Get<int>(ConditionTypeKey(i)) != static_cast<int>(type)) continue;
        const bool open = dic.Get<int>(ConditionLeftCountKey(i)) < dic.Get<int>(ConditionCountKey(i));
        // A level condition is taken by type alone, so it keeps following the player's level after
        // its target is met.
        if (type != TaskConditionType::玩家等级 && !(dic.Get<std::string>(ConditionSysKey(i)) == sys && open)) continue;
        // Replaces the progress instead of adding to it, so a smaller count lowers it.
        dic.Set(ConditionLeftCountKey(i), count);
        return true;
    }
    return false;
}

void GameTaskStatus::ConvertStringToCondition(std::string_view condition, const ParsedCondition& action) {
    if (condition.empty() || !action) return;
    int number = 0;
    for (const auto& entry : platform::Split(condition, "|", platform::EmptyPieces::Drop)) {
        const auto fields = platform::Split(entry, ",");
        if (fields.size() < 2) continue;
        const auto type = platform::ParseInt(fields[0]);
        if (!type) continue;
        const int count = fields.size() > 2 ? platform::ParseInt(fields[2]).value_or(0) : 0;
        // The number rises only for accepted entries, which keeps the stored keys free of gaps.
        // "1,100,5|x,3|2,200" yields condition 1 with key 100 and count 5, skips the middle entry,
        // and yields condition 2 with key 200 and count 0.
        action(++number, static_cast<TaskConditionType>(*type), fields[1], count);
    }
}

platform::Bytes GameTaskStatus::GetBytesData() const { return Dic().ToBytes(); }

// Creates the dictionary first when the record has none; the task's id, state, time and award stay
// as they are.
void GameTaskStatus::SetBytesData(platform::ByteView bytes) { Dic().FromBytes(bytes); }

}  // namespace QZ::Game
