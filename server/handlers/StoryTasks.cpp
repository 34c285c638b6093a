// The story tasks: taking the next task, accepting it, reporting its targets reached and claiming its award. A reply
// only says whether the step was taken; the task itself reaches the client by push, after the reply, so that the
// client's next step is not sent while this one is still pending.
#include "server/state/StoryTasks.h"

#include <algorithm>

#include "foundation/util/StringEx.h"
#include "protocol/Tasks.h"
#include "server/core/Console.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

constexpr int kClaimed = Calls::OnUpdateCurTask::kClaimedAlready;
constexpr int kNotDone = Calls::OnUpdateCurTask::kTakenAlready;  // also: not done yet
constexpr int kClosedAlready = 10011;
constexpr int kTakenAlready = 10012;
constexpr int kStoryOver = 10101;

std::string TaskCell(int taskid, TabColumn column) {
    return TableDef::GetTableString(TableDef::GAMETASK, taskid, column);
}

Message OnGetTask(const Calls::OnGetTask& request, Call& call, Player& player) {
    GameTaskStatus& task = player->CurTask;
    const int asked = request.TaskID;
    if (task.TaskID != 0 && task.State() != GameTaskState::TaskOver)
        return Fail(asked == task.TaskID ? kTakenAlready : kNotDone);
    const int next = StoryTasks::NextTaskOf(*player);
    Require(next != 0, kStoryOver);
    if (asked != 0 && asked != next)
        return Fail(std::ranges::find(player->ClosedTasks, asked) != player->ClosedTasks.end() ? kClosedAlready
                                                                                               : Errors::kData);
    task.ResetTask(next);
    // The award granted for the task before is not this one's: the client shows the table's until it is claimed.
    task.Award.reset();
    PushAfterReply(call.From, Calls::UpdateCurTask{.CurTask = task});
    return Ok();
}

Message OnUpdateCurTask(const Calls::OnUpdateCurTask& request, Call& call, Player& player) {
    GameTaskStatus& task = player->CurTask;
    Require(task.TaskID != 0 && request.TaskID == task.TaskID, Errors::kData);
    switch (request.State) {
        case static_cast<int>(GameTaskState::WaitComplete):
            Require(task.State() == GameTaskState::WaitPickUp, kNotDone);
            task.SetState(GameTaskState::WaitComplete);
            task.CheckSetTarget(TaskConditionType::玩家等级, "", player->Level);
            break;
        case static_cast<int>(GameTaskState::WaitAward):
            Require(task.State() == GameTaskState::WaitComplete, Errors::kData);
            task.CheckSetTarget(TaskConditionType::玩家等级, "", player->Level);
            Require(StoryTasks::TargetsReached(*player), kNotDone);
            task.SetState(GameTaskState::WaitAward);
            break;
        case static_cast<int>(GameTaskState::TaskOver): {
            Require(task.State() != GameTaskState::TaskOver, kClaimed);
            Require(task.State() == GameTaskState::WaitAward, kNotDone);
            const std::vector<DropResult> drops = StoryTasks::TaskAward(task.TaskID);
            task.Award = Grant(call.Server, player, drops);
            task.SetState(GameTaskState::TaskOver);
            player->ClosedTasks.push_back(task.TaskID);
            PushAfterReply(call.From, Calls::OnCloseTask{.TaskID = task.TaskID});
            break;
        }
        default:
            Require(false, Errors::kData);
    }
    PushAfterReply(call.From, Calls::UpdateCurTask{.CurTask = task});
    return Ok();
}

// "task UID" shows the role's task; "task UID KEY" makes KEY its task, closing those before it in the story;
// "task UID reach" fills the task's conditions.
std::string TaskCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    Player player(server, uid);
    const GameTaskStatus& task = player->CurTask;
    if (!arguments.AtEnd()) {
        const std::string word = arguments.Word();
        if (word == "reach") {
            if (!StoryTasks::ReachTargets(*player)) throw CommandError("the task is not accepted");
        } else if (!StoryTasks::SkipTo(server, uid, *player, ToInt(word))) {
            throw CommandError(fmt::format("there is no task {} in the story", word));
        }
        if (Session* session = server.SessionOf(uid)) StoryTasks::PushCurTask(*session, *player);
        player.Save();
    }
    return fmt::format("{} state {}, {} closed", TaskCell(task.TaskID, TABGameTask::SKey), task.TaskStatus,
                       player->ClosedTasks.size());
}

const Feature kStoryTasks([](LocalServer& server) {
    server.State<Players>();
    server.State<Roles>().OnEntry([&server](Session& session, int uid) {
        Player player(server, uid);
        if (StoryTasks::StartStory(*player)) player.Save();
        StoryTasks::PushInit(session, *player);
    });
    OnPlayerCell<Calls::OnGetTask>(server, OnGetTask);
    OnPlayerCell<Calls::OnUpdateCurTask>(server, OnUpdateCurTask);
    server.Command("task UID [KEY|reach]", "shows a role's story task, makes KEY its task, or reaches its targets",
                   [&server](Arguments& arguments) { return TaskCommand(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
