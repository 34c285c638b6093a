// Chooses a chapter group and a difficulty for the automatic fight, and starts it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace QZ::Game {

// What the screen that carries the panel tells it of the story and the chapters.
struct AutoFightChapters {
    int TaskChapterGroup = 1;
    int TaskChapterIndex = 1;
    // The `ChapterIndex` of each of a group's chapters, in their order; none for an unknown group.
    std::function<std::optional<std::vector<int>>(int group)> IndexesOf;
};

class AutoFightAdvancePanel : public QZVelk {
public:
    // Keeps the player's choice until the story has reached another group.
    void SetAdvanceSetPanel(AutoFightChapters chapters);
    void SetChapterIndexSlider(int chaptergroup);
    static std::string GetDifficultyStr(int i);

    void Declare(Fields& fields) override;

private:
    void Uix_OnClickGroupAddBtn() { StepGroup(1, "已达可选章节上限"); }
    void Uix_OnClickGroupReduceBtn() { StepGroup(-1, "已达可选章节下限"); }
    void Uix_OnClickGroupSlider(float value);
    void Uix_OnClickIndexAddBtn() { StepIndex(1, "已达可选难度上限"); }
    void Uix_OnClickIndexReduceBtn() { StepIndex(-1, "已达可选难度下限"); }
    void Uix_OnClickIndexSlider(float value);
    void Uix_OnClickBeginFight();
    void Uix_OnClickClosePanel() { SetShow(false); }

    void StepGroup(int step, const char* limitMessage);
    void StepIndex(int step, const char* limitMessage);
    // False for a position outside the list.
    bool SelectGroup(int position);
    bool SelectIndex(int position);

    Ref<Text> TextChapterGroup;
    Ref<Text> TextChapterIndex;
    Ref<Slider> SliderChapterGroup;
    Ref<Slider> SliderChapterIndex;

    AutoFightChapters mChapters;
    std::vector<int> mChapterIndexList;
    std::vector<int> mChapterGroupList;
    // Positions in those lists.
    int mCurGroup = 0;
    int mCurIndex = 0;
    int mLastOpenCurGroup = 0;
};

}  // namespace QZ::Game
