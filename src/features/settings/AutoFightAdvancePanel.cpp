/*
 * Lets the player pick a chapter group and an index within it, then starts automatic fighting
 * there. The state is two lists with a position in each; step methods and slider handlers all end
 * in SelectGroup or SelectIndex, which check the position, set the slider and rewrite the text.
 * Picking a group also reloads the index list. Before the start, this code writes only the task's
 * own group and index to the settings, not the player's pick.
 */
#include "features/settings/AutoFightAdvancePanel.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr std::array kDifficulties{"轻松", "简单", "普通", "困难", "噩梦", "地狱"};

std::vector<int> SelectableGroups(int taskGroup) {
    const std::string name = fmt::format("章节回忆关卡_章节库_{}", taskGroup);
    const auto entries = API().TabMgr->GetParameter<std::vector<IntProbabilityVO>>(name);
    // With no entries the task's own group is the only choice, so the result is never empty, as
    // PositionOf requires.
    if (!entries || entries->empty()) return {taskGroup};
    std::vector<int> groups;
    for (const IntProbabilityVO& entry : *entries) groups.push_back(entry.Value);
    std::ranges::sort(groups);
    return groups;
}

// For a value that the list lacks, the position nearest to `fallback`. The list is not empty.
int PositionOf(const std::vector<int>& list, int value, int fallback) {
    const auto found = std::ranges::find(list, value);
    // For the list 2, 4, 6, the value 5 and the fallback 4, the result is 2, the last position.
    return static_cast<int>(found != list.end() ? found - list.begin()
                                                : std::min<long>(fallback, std::ssize(list) - 1));
}

bool IsPosition(const std::vector<int>& list, int position) { return position >= 0 && position < std::ssize(list); }

void ShowPosition(Slider& slider, const std::vector<int>& list, int position) {
    // The value first, so that a shorter range has nothing to cut off and to report as the player's choice.
    slider.SetValue(0, Notify::No);
    // Callers have checked the position against the list, so it is not empty here and size minus
    // one cannot wrap around.
    slider.SetRange(0, static_cast<float>(list.size() - 1));
    slider.SetValue(static_cast<float>(position), Notify::No);
}

}  // namespace

REGISTER_COMPONENT(AutoFightAdvancePanel);

void AutoFightAdvancePanel::SetAdvanceSetPanel(AutoFightChapters chapters) {
    mChapters = std::move(chapters);
    const int group = mChapters.TaskChapterGroup;
    // For the same group as last time the player's selection stays; only mChapters is renewed.
    if (std::exchange(mLastOpenCurGroup, group) == group) return;

    mChapterGroupList = SelectableGroups(group);
    mCurGroup = PositionOf(mChapterGroupList, group, mCurGroup);
    API().SetMgr->SetCurSelChapterGroup(group);
    SelectGroup(mCurGroup);
}

void AutoFightAdvancePanel::SetChapterIndexSlider(int chaptergroup) {
    const auto indexes = mChapters.IndexesOf ? mChapters.IndexesOf(chaptergroup) : std::nullopt;
    // No answer leaves the index list and its slider as they were, whereas an empty list becomes
    // the single index 1.
    if (!indexes) return;

    mChapterIndexList = indexes->empty() ? std::vector{1} : *indexes;
    const bool isTaskGroup = chaptergroup == mChapters.TaskChapterGroup;
    // The task's own group opens at the task's index, any other group at its first entry.
    SelectIndex(isTaskGroup ? PositionOf(mChapterIndexList, mChapters.TaskChapterIndex, mCurIndex) : 0);
    API().SetMgr->SetCurSelChapterIndex(mChapters.TaskChapterIndex);
}

std::string AutoFightAdvancePanel::GetDifficultyStr(int i) {
    // Counts from 1: 1 gives the first name, 6 the last, and 7 is shown as a plain number.
    return i >= 1 && i <= std::ssize(kDifficulties) ? Lan::Translated(kDifficulties[i - 1]) : std::to_string(i);
}

void AutoFightAdvancePanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextChapterGroup, TextChapterIndex, SliderChapterGroup, SliderChapterIndex);
    HANDLERS(Uix_OnClickGroupAddBtn, Uix_OnClickGroupReduceBtn, Uix_OnClickGroupSlider, Uix_OnClickIndexAddBtn,
             Uix_OnClickIndexReduceBtn, Uix_OnClickIndexSlider, Uix_OnClickBeginFight, Uix_OnClickClosePanel);
}

void AutoFightAdvancePanel::Uix_OnClickGroupSlider(float value) { SelectGroup(ToInt(value)); }

void AutoFightAdvancePanel::Uix_OnClickIndexSlider(float value) { SelectIndex(ToInt(value)); }

void AutoFightAdvancePanel::Uix_OnClickBeginFight() {
    SettingManager& settings = *API().SetMgr;
    // With an empty AutoFightFlag the button merely hides the panel and starts nothing.
    if (settings.AutoFightFlag.IsEmpty()) return SetShow(false);
    if (mChapterGroupList.empty() || mChapterIndexList.empty()) return;
    settings.SetIsAutoFight(true, "");
    settings.SetIsStartAdvancedAI(true);
    settings.SetCurSelChapterGroup(mChapterGroupList[mCurGroup]);
    settings.SetCurSelChapterIndex(mChapterIndexList[mCurIndex]);
}

void AutoFightAdvancePanel::StepGroup(int step, const char* limitMessage) {
    // A step past either end is refused without changing anything, and the message tells the
    // player so.
    if (!SelectGroup(mCurGroup + step)) API().SysMessage_Green(limitMessage);
}

void AutoFightAdvancePanel::StepIndex(int step, const char* limitMessage) {
    if (!SelectIndex(mCurIndex + step)) API().SysMessage_Green(limitMessage);
}

bool AutoFightAdvancePanel::SelectGroup(int position) {
    if (!IsPosition(mChapterGroupList, position)) return false;
    mCurGroup = position;
    ShowPosition(*SliderChapterGroup, mChapterGroupList, position);
    TextChapterGroup->SetText(Lan::Translated("章节：") + std::to_string(mChapterGroupList[position]));
    SetChapterIndexSlider(mChapterGroupList[position]);
    return true;
}

bool AutoFightAdvancePanel::SelectIndex(int position) {
    if (!IsPosition(mChapterIndexList, position)) return false;
    mCurIndex = position;
    ShowPosition(*SliderChapterIndex, mChapterIndexList, position);
    // The name follows the position, not the index stored there: position 2 is always shown as 普通.
    TextChapterIndex->SetText(Lan::Translated("难度：") + GetDifficultyStr(position + 1));
    return true;
}

}  // namespace QZ::Game
