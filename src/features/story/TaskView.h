// The pop-up that details the current story task: its name and description, one line per condition with its target
// and progress, the award, and a go button to where the target is worked on; or, once the story is finished, a box
// that says so. It is filled when it opens and does not follow the task while open.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "tables/declarations/Enums.h"
#include "ui/views/BaseView.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class GameTaskStatus;
class QZUISetPosFollow;

class TaskConditionUI : public QZVelk {
public:
    // `count` of `needcount` done; `taskid` and `showtip` are not used by this line.
    void SetCondition(TaskConditionType type, const std::string& sys, int count, int needcount, int taskid,
                      bool showtip);
    void Uix_ClickTaskExplainBtn();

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
    std::string mTaskDes;
};

class TaskMainUI : public QZVelk {
public:
    static constexpr float kAwardScale = 0.7f;
    // A companion's card (200 wide) as wide as an award cell (160) at that scale, so that it stands within the row.
    static constexpr float kCardScale = kAwardScale * 160 / 200;

    void SetTaskStatus(const GameTaskStatus& task);
    void ClickGoBtn();
    void ShowGoBtnState(bool isShow);
    void ShowAward(int taskId);
    void SetTaskDes(const std::string& des);
    static std::string GetTaskDes(int task);
    Ref<TaskConditionUI> CreateNewCondition();
    void OnClearAllCondition();

    const std::string& GoLevel() const { return goLevelStr; }
    const std::string& GoEvent() const { return goEventStr; }
    bool HaveCompleteTaskType() const { return haveCompleteTaskType; }

    void Declare(Fields& fields) override;

    Ref<Text> TextTaskName;
    Ref<Text> taskDesText;
    Ref<TaskConditionUI> PrefabCondition;
    Ref<SceneObject> TFConditions;
    Ref<SceneObject> ObjTaskBox;
    Ref<SceneObject> ObjAllComplete;
    Ref<SceneObject> awardParentObj;
    Ref<SceneObject> dropParentObj;
    Ref<SceneObject> goBtnObj;
    float normalPosY = -245;
    float noneDesPosY = -100;

private:
    std::string goLevelStr;
    std::string goEventStr;
    bool haveCompleteTaskType = false;
};

class TaskView : public BaseView {
public:
    void Declare(Fields& fields) override;

    Ref<TaskMainUI> taskUI;

private:
    void OnParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
