/*
 * Works out whether a chapter is open and which words explain a locked one, from the task manager
 * and the tables. A tap goes through TrySelectChapter, which either notifies the main screen or
 * follows the chapter to its task, and the task to its first condition, to find the name for the
 * message. No state is kept here, so an answer holds only for the moment of the call.
 */
#include "features/chapters/ChapterLocks.h"

#include "app/GlobalAPI.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game::ChapterLocks {

using QZBase::StringEx::ToInt;

bool IsTaskReached(int taskId) { return API().TaskMgr->IsCurOrOverTask(taskId); }

int ChapterTask(int chapterId) {
    return ToInt(TableDef::GetTableString(TableDef::CHAPTER, chapterId, TABChapter::Condition));
}

bool IsChapterOpen(int chapterId) { return API().TaskMgr->IsChapterOpen(chapterId); }

std::string GetEventName(std::string_view sysname) {
    if (sysname.empty()) return {};
    return Lan::Translated(TableDef::GetTableString(TableDef::GAMEEVENT, ToInt(sysname), TABGameEvent::ShowName));
}

std::string LockedMessage(int taskId) {
    const auto conditions = SqlTabTaskConditionList::StringToVOList(
        TableDef::GetTableString(TableDef::GAMETASK, taskId, TABGameTask::Complete));
    std::string name = Lan::Translated(TableDef::GetTableString(TableDef::GAMETASK, taskId, TABGameTask::ShowName));
    // Only the first condition is looked at; a task without conditions, or whose first is of
    // another kind, keeps its own name.
    if (!conditions.empty() && conditions.front().CType == TaskConditionType::完成事件)
        name = GetEventName(conditions.front().SysName);
    return Lan::Marked("接取%T%后开启", "%T%", "<color=#F3F1D7>" + name + "</color>");
}

bool TrySelectChapter(int chapterId) {
    if (!IsChapterOpen(chapterId)) {
        API().SysMessage_Red(LockedMessage(ChapterTask(chapterId)));
        return false;
    }
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewSelectChapterID, "ChapterID", chapterId);
    return true;
}

int RegionUnlockLevel(int areaIndex) {
    // The first region has a key of its own. For the others the place goes into the key, so 3
    // reads "各功能开放等级_5大区开启等级_3区".
    if (areaIndex == 1) return MyUserData::GetFunctionLimitLevel("各功能开放等级_冒险入口2");
    return MyUserData::GetFunctionLimitLevel(fmt::format("各功能开放等级_5大区开启等级_{}区", areaIndex));
}

}  // namespace QZ::Game::ChapterLocks
