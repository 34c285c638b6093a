// The home page's story task box: the task's name and one line per condition with its progress, or the completed
// state once the story has no further task; a tap opens the task screen. And a strip of five chapter numbers around
// the current one.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/behaviours/QZVelk.h"
#include "tables/declarations/Enums.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class GameTaskStatus;
class QZUISetPosFollow;

class MainViewChapterTaskConditionUI : public QZVelk {
public:
    using Texts = TaskConditionLine::Texts;

    void SetCondition(TaskConditionType type, const std::string& sys, int count, int needcount, int taskid,
                      bool showtip);
    void Uix_OnClickTask();
    void Uix_ClickTaskExplainBtn();

    static std::string GetTaskDes(int task);

    const std::string& TaskDes() const { return mTaskDes; }

    void Declare(Fields& fields) override;

    Ref<Text> TextKind;
    Ref<Text> TextCondition;
    Ref<Text> TextProgress;
    Ref<QZUISetPosFollow> UIKind;
    Ref<QZUISetPosFollow> UIProgress;
    Ref<SceneObject> ObjTipBtn;
    Ref<SceneObject> ObjTipBtn1;
    const Color mColorNotComplete = Color::FromBytes(227, 8, 0);
    const Color mColorComplete = Color::FromBytes(69, 240, 26);

private:
    float KindWidth(const std::string& kind) const;
    // How wide the target may stand, so that the progress after it ends before the tip button, or else the line's end.
    float RoomForTheTarget(const Texts& texts, bool showtip) const;
    void LineUpFromTheLeft(const std::string& kind);

    std::string mTaskDes;
};

class MainViewChapterTaskUI : public QZVelk {
public:
    // None, or the story's last task over, shows the completed state.
    void SetTaskStatus(const GameTaskStatus* task);
    void ShowAllComplete();
    void OnClearAllCondition();
    Ref<MainViewChapterTaskConditionUI> CreateNewCondition();
    void Uix_OnClickTask();

    void Declare(Fields& fields) override;

    Ref<Text> TextTaskName;
    Ref<MainViewChapterTaskConditionUI> PrefabCondition;
    Ref<SceneObject> TFConditions;
    Ref<SceneObject> ObjTaskBox;
    Ref<SceneObject> ObjAllComplete;
};

// One chapter number of the strip; the current one grows.
class MainViewChapterProcessCellUI : public QZVelk {
public:
    static constexpr float kNormalScale = 0.8f;
    static constexpr float kScaleStep = 0.3f;
    static constexpr float kScaleDone = 0.01f;

    void SetChapterID(int index, bool isopen);
    void SetAsSelect(bool sel);
    Vec3 TargetScale() const { return mCurScale; }
    bool IsCurrent() const { return mIsCurrent; }
    bool IsOpen() const { return mIsOpen; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjOpen;
    Ref<Text> TextChapter;

private:
    void OnUpdate() override;

    Vec3 mCurScale{kNormalScale};
    bool mIsScaling = false;
    bool mIsCurrent = false;
    bool mIsOpen = false;
};

// One chapter of the home page's progress strip.
struct ChapterState {
    explicit ChapterState(int chapterIndex) : ChapterIndex(chapterIndex) {}

    int ChapterIndex = 0;
    bool IsOpen = false;
    bool IsCur = false;
};

class MainViewChapterProcess : public QZVelk {
public:
    // Fewer than five states show the first five chapters, all closed, the first current.
    void SetProcess(const std::vector<ChapterState>* list);
    void SetErrorFirstChapter();
    void SetAsErr() { SetErrorFirstChapter(); }

    void Declare(Fields& fields) override;

    Ref<MainViewChapterProcessCellUI> Cell1;
    Ref<MainViewChapterProcessCellUI> Cell2;
    Ref<MainViewChapterProcessCellUI> Cell3;
    Ref<MainViewChapterProcessCellUI> Cell4;
    Ref<MainViewChapterProcessCellUI> Cell5;

private:
    std::vector<Ref<MainViewChapterProcessCellUI>> Cells() const { return {Cell1, Cell2, Cell3, Cell4, Cell5}; }
};

}  // namespace QZ::Game
