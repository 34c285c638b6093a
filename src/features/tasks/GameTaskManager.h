// The story task line as the client holds it: the current task, the tasks already closed, and the chapter that the
// story has reached, which many screens read as the measure of story progress. The server owns the tasks; the
// routines here ask it to move the current one on, and only its pushes change what is held. For the main thread.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "features/tasks/StoryDialogText.h"
#include "features/tasks/TaskConditionLine.h"
#include "foundation/managers/BaseManager.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "player/records/GameTaskStatus.h"

namespace QZ::Game {

class GNetMessage;

class GameTaskManager : public BaseManager {
public:
    using Routine = platform::Routine;
    // A task and the state that it is to reach.
    using TaskChange = std::pair<int, GameTaskState>;

    void OnInit();

    // Never replaced: pushes overwrite its contents. A `TaskID` of 0 means there is no current task.
    const GameTaskStatus& CurTask() const { return mCurTask; }
    // In the order they were closed.
    const std::vector<int>& CloseTaskList() const { return mCloseTaskList; }
    // The current task's chapter: its row key, group and index within the group; 0 when none.
    int TaskChapterID() const { return mTaskChapterID; }
    int TaskChapterGroup() const { return mTaskChapterGroup; }
    int TaskChapterIndex() const { return mTaskChapterIndex; }

    bool IsTaskOver(int taskid) const;
    bool IsCurOrOverTask(int taskid) const;
    int GetCurTaskID() const { return mCurTask.TaskID; }
    int GetCurChapterID() const;
    // 0 when the task has no chapter or its chapter has no row.
    int GetChapgerIDByTaskID(int taskid) const;
    // Whether the task is the story's last.
    bool IsEndOfTask(int taskid) const;
    // A chapter without an opening task is open.
    bool IsChapterOpen(int chapterid) const;
    // The last chapter, in story order, before the first closed one; 0 when the first is closed.
    int GetMaxOpenChapterID() const;

    // Accept, report reached, claim, and take the next task. Without a current task only `AutoGetTask` sends, and
    // `AutoCompleteTask` does not call back. The first three are one call of the cell, which goes one at a time: a
    // change asked for while another is under way waits for it to end; so does an ask for the next task while another
    // ask is.
    Routine PickUpCurTask();
    Routine AutoCompleteTask(platform::Handler<bool> action = {});
    Routine GetTaskAward();
    Routine AutoGetTask();

    // The story dialog text of the current language: rebuilds the index of its "story.csv" in the background.
    Routine CopyAndLoadStroy();
    // The fields of the dialog key's line: key, speaker, text. Nothing before the index is built or for a key it
    // does not hold.
    std::optional<std::vector<std::string>> ReadDialogContent(std::string_view key) const;
    const std::string& DialogFilePath() const { return mDialog.FilePath(); }

private:
    void Net_OnInitUserTask(const GNetMessage& message);
    void Net_UpdateCurTask(const GNetMessage& message);
    void Net_OnCloseTask(const GNetMessage& message);
    // False, with the current task untouched, when the push holds no task record.
    bool TakeCurTask(const std::optional<GameTaskStatus>& task);
    void RecalcTaskChapter();
    // Sends the change once no other is under way, and holds it as the one under way unless the same change is.
    Routine ChangeState(int taskid, GameTaskState state, platform::Handler<const GNetMessage&> onReply);

    GameTaskStatus mCurTask;
    std::vector<int> mCloseTaskList;
    int mTaskChapterID = 0;
    int mTaskChapterGroup = 0;
    int mTaskChapterIndex = 0;
    StoryDialogIndex mDialog;
    StoryDialogIndex::DebugAction mDebugAction;
    // The task and state of the change under way. Shared with the routine that sends it, which may outlive this.
    std::shared_ptr<std::optional<TaskChange>> mChangeUnderWay = std::make_shared<std::optional<TaskChange>>();
    // Whether an ask for the next task waits for its reply.
    std::shared_ptr<bool> mAskUnderWay = std::make_shared<bool>(false);
};

}  // namespace QZ::Game
