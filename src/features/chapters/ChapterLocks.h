// When a chapter opens, and what a tap on one does: an open chapter sends the main screen there, a locked one says
// in red what opens it. The three chapter lists and the chapter model share these rules.
#pragma once

#include <string>
#include <string_view>

namespace QZ::Game::ChapterLocks {

// The story has reached the task: it is the current one or finished.
bool IsTaskReached(int taskId);
// The task that the chapter's `Condition` names; 0 for none.
int ChapterTask(int chapterId);
// Open when its `Condition` is empty or names a task that the story has reached.
bool IsChapterOpen(int chapterId);

// The event's shown name; empty for an empty name.
std::string GetEventName(std::string_view sysname);
// "接取%T%后开启", naming the event of the task's first condition when that is to finish one, else the task.
std::string LockedMessage(int taskId);

// Raises "OnMainViewSelectChapterID" when the chapter is open, and gives true; else shows why it is locked.
bool TrySelectChapter(int chapterId);

// The level that opens a region of the single-level list, by its place counted from 1.
int RegionUnlockLevel(int areaIndex);

}  // namespace QZ::Game::ChapterLocks
