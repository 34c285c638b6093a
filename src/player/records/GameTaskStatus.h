// One story task as the game server keeps it: which task, in which state, its conditions with their progress, and the
// award that the server granted. The conditions are numbered entries of the record's dictionary, so that the record
// travels whole as one tagged record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/records/Record.h"
#include "player/records/AwardResultData.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

enum class GameTaskState : int {
    WaitPickUp = 0,    // offered, not yet accepted
    WaitComplete = 1,  // accepted, targets open
    WaitAward = 2,     // targets reached, award not claimed
    TaskOver = 3,      // award claimed
};

class GameTaskStatus {
public:
    static constexpr std::string_view CKey_Type = "T_";
    static constexpr std::string_view CKey_Sys = "S_";
    static constexpr std::string_view CKey_Count = "C_";
    static constexpr std::string_view CKey_LeftCount = "LC_";
    static constexpr std::string_view CKey_Total = "Tol";
    // Whoever walks the conditions stops at the first gap, or after this many.
    static constexpr int kMaxConditions = 98;

    // Number, type, system key, count needed, count done.
    using ConditionAction = std::function<void(int, TaskConditionType, const std::string&, int, int)>;
    using ConditionCheck = std::function<bool(int, TaskConditionType, const std::string&, int, int)>;
    // Number, type, system key, count needed.
    using ParsedCondition = std::function<void(int, TaskConditionType, const std::string&, int)>;

    int TaskID = 0;                        // row key of table "gametask"; 0 is no task
    int TaskStatus = 0;                    // a GameTaskState; the record format carries it as a plain number
    int CreateTime = 0;                    // seconds since 1970 when the task was (re)started
    std::optional<AwardResultData> Award;  // absent: the table's award is shown

    GameTaskState State() const { return static_cast<GameTaskState>(TaskStatus); }
    void SetState(GameTaskState state) { TaskStatus = static_cast<int>(state); }

    // Created when absent.
    QZBase::MemoryStreamDic& Dic();
    const QZBase::MemoryStreamDic& Dic() const;

    // Takes everything of `gts`, the award as a copy of its own.
    void CloneFrom(const GameTaskStatus& gts);

    void ForAllCondition(const ConditionAction& action) const;
    // Types that count possessions are reached only when `ccheck` says so; the others by their progress.
    bool CheckTaskTargetOver(const ConditionCheck& ccheck) const;

    // Starts the task anew now, with the conditions of its row.
    void ResetTask(int taskid);
    void ReSetAllCondition();
    // Rewrites the conditions from the table when a type or key, or their number, differs. Counts are not compared.
    bool CorrectCondition();
    // Adds to the first open condition of that type and key, up to its count.
    bool CheckAddTarget(TaskConditionType type, std::string_view sys, int count);
    // Sets the first condition of that type and key that is still open; a level condition matches any key, open or
    // not. The count is not capped.
    bool CheckSetTarget(TaskConditionType type, std::string_view sys, int count);

    // "type,key,count" entries separated by '|'. Entries without a key field or a numeric type are skipped without
    // taking a number; a bad count is 0.
    static void ConvertStringToCondition(std::string_view condition, const ParsedCondition& action);

    static std::string ConditionTypeKey(int i);
    static std::string ConditionSysKey(int i);
    static std::string ConditionCountKey(int i);
    static std::string ConditionLeftCountKey(int i);

    // The conditions alone.
    platform::Bytes GetBytesData() const;
    void SetBytesData(platform::ByteView bytes);

    void Tags(QZBase::RecordTags& tag) {
        tag(1, TaskID);
        tag(2, TaskStatus);
        tag(3, CreateTime);
        tag(4, InnerDic);
        tag(5, Award);
    }

private:
    std::optional<QZBase::MemoryStreamDic> InnerDic = QZBase::MemoryStreamDic();
};

}  // namespace QZ::Game
