// The story task line of a role: which task it has, how far its conditions are, and what moves it on. The server
// counts the progress; the client is told by the push "UpdateCurTask".
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "server/state/PlayerRecord.h"
#include "tables/values/DropResult.h"

namespace QZ::Server {

class LocalServer;
class Session;

namespace StoryTasks {

// The story's first task, and the word that ends it.
inline constexpr std::string_view kFirstTask = "初始";
inline constexpr std::string_view kEndOfStory = "空任务";

// Gives a role without a task and without closed ones the story's first task. True when it did.
bool StartStory(PlayerRecord& record);
// The next task that a role may take: the first one, or the one after its current task; 0 at the end of the story.
int NextTaskOf(const PlayerRecord& record);
// Whether the accepted task's targets are all reached, its possessions judged by the role's bags.
bool TargetsReached(const PlayerRecord& record);
// What the task's row gives when it is claimed: its gold, experience and award list, each entry rolled by its chance.
std::vector<Game::DropResult> TaskAward(int taskid);

// The progress that a won adventure event brings to an accepted task: the event itself, its kind, and the monsters
// it defeated (row key of table "npc", count). The role's level is counted too. Tells the role's client when the
// task changed. Every battle or special event that the player wins should report here.
void CountEventWon(LocalServer& server, int uid, PlayerRecord& record, int eventId, int eventKind,
                   std::span<const std::pair<int, int>> kills = {});
// The level alone, after experience from elsewhere.
void CountLevel(LocalServer& server, int uid, PlayerRecord& record);

// Fills the accepted task's conditions; false, changing nothing, when no task is accepted.
bool ReachTargets(PlayerRecord& record);
// Makes `target` the role's task, open, with those before it in the story closed; false, changing nothing, for a
// task that the story does not lead to. An online role is told.
bool SkipTo(LocalServer& server, int uid, PlayerRecord& record, int target);

void PushCurTask(Session& session, const PlayerRecord& record);
void PushInit(Session& session, const PlayerRecord& record);

}  // namespace StoryTasks
}  // namespace QZ::Server
