#include "features/tasks/GameTaskManager.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/CallInTurn.h"
#include "network/calls/NetManager.h"
#include "player/requests/RequestErrors.h"
#include "player/requests/UserRequest.h"
#include "protocol/Tasks.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

// The last task of the story names this as its next.
constexpr std::string_view kEndOfStory = "空任务";
constexpr std::string_view kTaskTaken = "新任务已接取";
using Calls::OnUpdateCurTask;

std::string TaskCell(int taskid, TabColumn column) {
    return TableDef::GetTableString(TableDef::GAMETASK, taskid, column);
}

// Clears the change under way as the routine that sent it ends, however it ends; nothing for a call that went beside
// another.
struct ChangeEnds {
    std::shared_ptr<std::optional<GameTaskManager::TaskChange>> UnderWay;
    ~ChangeEnds() {
        if (UnderWay) UnderWay->reset();
    }
};

}  // namespace

void GameTaskManager::OnInit() {
    auto& net = *API().NetMgr;
    net.RegNetMsg<Calls::OnInitUserTask>(this, &GameTaskManager::Net_OnInitUserTask);
    net.RegNetMsg<Calls::UpdateCurTask>(this, &GameTaskManager::Net_UpdateCurTask);
    net.RegNetMsg<Calls::OnCloseTask>(this, &GameTaskManager::Net_OnCloseTask);
    mDebugAction = [](const std::string& line) { GameLog("{}", line); };
    API().StartRoutine(CopyAndLoadStroy());
}

// ---- Story dialog text

Routine GameTaskManager::CopyAndLoadStroy() {
    mDialog.Load(Lan::GetCurLanUnPackPath() + "/story.csv", mDebugAction);
    co_return;
}

std::optional<std::vector<std::string>> GameTaskManager::ReadDialogContent(std::string_view key) const {
    return mDialog.Read(key);
}

// ---- Pushes

bool GameTaskManager::TakeCurTask(const std::optional<GameTaskStatus>& task) {
    if (!task) {
        GameLogWarning("任务推送缺少当前任务");
        return false;
    }
    mCurTask.CloneFrom(*task);
    RecalcTaskChapter();
    return true;
}

void GameTaskManager::Net_OnInitUserTask(const GNetMessage& message) {
    const Calls::OnInitUserTask push = Calls::Read<Calls::OnInitUserTask>(message);
    mCloseTaskList = push.CloseTask;
    if (!TakeCurTask(push.CurTask)) return;
    API().NotifyMgr->Notify(NotifyKeys::OnUpdateCurTask);
    GameLog(">>>初始化任务数据:{}:{}  状态:{} 已完成数量:{}", mCurTask.TaskID,
            TaskCell(mCurTask.TaskID, TABGameTask::SKey), mCurTask.TaskStatus, mCloseTaskList.size());
}

void GameTaskManager::Net_UpdateCurTask(const GNetMessage& message) {
    if (TakeCurTask(Calls::Read<Calls::UpdateCurTask>(message).CurTask))
        API().NotifyMgr->Notify(NotifyKeys::OnUpdateCurTask);
}

void GameTaskManager::Net_OnCloseTask(const GNetMessage& message) {
    const int taskid = Calls::Read<Calls::OnCloseTask>(message).TaskID;
    if (IsTaskOver(taskid)) return;
    mCloseTaskList.push_back(taskid);
    API().NotifyMgr->Notify(NotifyKeys::OnCloseTaskID);
}

void GameTaskManager::RecalcTaskChapter() {
    const std::string chapter = TaskCell(mCurTask.TaskID, TABGameTask::Chapter);
    mTaskChapterID = ToInt(chapter);
    const int number =
        chapter.empty() ? 0 : TableDef::GetTableInt(TableDef::CHAPTER, mTaskChapterID, TABChapter::Chapter);
    mTaskChapterGroup = GSDBChapterGroup::GroupOf(number);
    mTaskChapterIndex = GSDBChapterGroup::IndexOf(number);
}

// ---- Queries

bool GameTaskManager::IsTaskOver(int taskid) const {
    return std::ranges::find(mCloseTaskList, taskid) != mCloseTaskList.end();
}

bool GameTaskManager::IsCurOrOverTask(int taskid) const { return IsTaskOver(taskid) || taskid == mCurTask.TaskID; }

int GameTaskManager::GetCurChapterID() const {
    return mCurTask.TaskID == 0 ? 0 : GetChapgerIDByTaskID(mCurTask.TaskID);
}

int GameTaskManager::GetChapgerIDByTaskID(int taskid) const {
    if (taskid == 0) return 0;
    const std::string chapter = TaskCell(taskid, TABGameTask::Chapter);
    if (chapter.empty()) return 0;
    const int key = ToInt(chapter);
    return TableDef::GetTableString(TableDef::CHAPTER, key, TABChapter::SKey) == chapter ? key : 0;
}

bool GameTaskManager::IsEndOfTask(int taskid) const { return TaskCell(taskid, TABGameTask::NextTask) == kEndOfStory; }

bool GameTaskManager::IsChapterOpen(int chapterid) const {
    const std::string condition = TableDef::GetTableString(TableDef::CHAPTER, chapterid, TABChapter::Condition);
    return condition.empty() || IsCurOrOverTask(ToInt(condition));
}

int GameTaskManager::GetMaxOpenChapterID() const {
    const GameEventManager& events = *API().GameEventMgr;
    int last = 0;
    for (int group = 1; group <= events.MaxChapgerGroup(); ++group) {
        const GameChapterGroup* chapters = events.GetChapgerGroup(group);
        if (!chapters) continue;
        std::vector<GameChapterDB> byIndex(chapters->AllChapter().begin(), chapters->AllChapter().end());
        std::ranges::stable_sort(byIndex, {}, &GameChapterDB::ChapterIndex);
        for (const GameChapterDB& chapter : byIndex) {
            if (!IsChapterOpen(chapter.ChapterID)) return last;
            last = chapter.ChapterID;
        }
    }
    return last;
}

// ---- Requests

Routine GameTaskManager::PickUpCurTask() {
    const int taskid = mCurTask.TaskID;
    if (taskid == 0) co_return;
    const auto onReply = [taskid](const GNetMessage& reply) {
        if (reply.Result() == 1) return API().SysMessage_Green(Lan::Str(kTaskTaken));
        if (reply.ErrNo() == OnUpdateCurTask::kTakenAlready) return API().SysMessage_Red(Lan::Str(kTaskTaken));
        GameLog("<color=#FF0000>接取任务 {} 失败:{}</color>", taskid, reply.ErrNo());
    };
    co_await ChangeState(taskid, GameTaskState::WaitComplete, onReply);
}

Routine GameTaskManager::AutoCompleteTask(platform::Handler<bool> action) {
    const int taskid = mCurTask.TaskID;
    if (taskid == 0) co_return;
    auto ok = std::make_shared<bool>(false);
    const auto onReply = [ok](const GNetMessage& reply) {
        *ok = reply.Result() == 1;
        if (!*ok) GameLog("<color=red>自动完成任务失败 :   erroe: {}</color>", reply.ErrNo());
    };
    co_await ChangeState(taskid, GameTaskState::WaitAward, onReply);
    action(*ok);
}

Routine GameTaskManager::GetTaskAward() {
    const int taskid = mCurTask.TaskID;
    if (taskid == 0) co_return;
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() == 1 || reply.ErrNo() == OnUpdateCurTask::kClaimedAlready) return;
        GameLog("<color=#FF0000>完成任务失败：{}</color>", reply.ErrNo());
    };
    co_await ChangeState(taskid, GameTaskState::TaskOver, onReply);
}

// The call layer refuses a second call of the function while the first waits for its reply, as it does a tap made
// twice. A change that follows another would be spent unsent: the claim after a report whose reply was lost, and whose
// push has shown the award, or the acceptance of the next task after a claim whose reply was lost, and whose pushes
// have brought that task. It waits for the other to end instead. The same change asked for again is the tap made
// twice, and goes on to be refused.
Routine GameTaskManager::ChangeState(int taskid, GameTaskState state, platform::Handler<const GNetMessage&> onReply) {
    const auto underWay = mChangeUnderWay;
    const TaskChange change{taskid, state};
    while (underWay->has_value() && *underWay != change) co_await platform::NextFrame{};
    const bool first = !underWay->has_value();
    if (first) *underWay = change;
    const ChangeEnds ended{first ? underWay : nullptr};
    co_await Ask(OnUpdateCurTask{.TaskID = taskid, .State = static_cast<int>(state)}, std::move(onReply));
}

Routine GameTaskManager::AutoGetTask() {
    // The call layer drops an ask made while another waits for its reply: the ask for the task after one claimed,
    // made while the ask that brought that task had lost its reply, would be spent unsent, and the task dialog would
    // stand at the claimed award. It goes once the other has ended, if the task it follows is still over.
    const auto underWay = mAskUnderWay;
    while (*underWay) co_await platform::NextFrame{};
    int next = 0;
    if (mCurTask.TaskID != 0) {
        if (mCurTask.State() != GameTaskState::TaskOver || IsEndOfTask(mCurTask.TaskID)) co_return;
        next = ToInt(TaskCell(mCurTask.TaskID, TABGameTask::NextTask));
    }
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() == 1) return;
        const std::string shown = RequestErrorText(reply.ErrNo(), "", Calls::OnGetTask::kErrors.List());
        if (!shown.empty()) return API().SysMessage_Red(shown);
        GameLog("<color=#FF0000>获取任务失败：{}</color>", reply.ErrNo());
    };
    const CallInTurn inTurn{underWay};
    co_await Ask(Calls::OnGetTask{.TaskID = next}, onReply);
}

}  // namespace QZ::Game
