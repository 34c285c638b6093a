// The growth road: one tab for each day of the activity, the tasks of the chosen day with their rewards, and the bar of
// completed tasks with its staged rewards. Tasks, stages and everything at once are claimed from here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ActivityManager.h"
#include "player/records/ActivityRecords.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

// The day, task and stage cells hold a raw pointer to the view and take it in SetData, while the
// view holds them through Ref, so its name has to be known before either side is complete.
class ActivityGrowthRoadView;

class ActivityGrowthRoadDayItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(int day, int curDay, int state, int selectIndex, ActivityGrowthRoadView* view);
    // Background, chest and dot from the day's state now; the lock stays as it was at the opening.
    void RefreshState(int state);
    void SetSelectIndex(int selectIndex);
    void OnClickDayItem();
    int Day() const { return curItemDay; }

    Ref<SceneObject> parent, lockTextObj, redPointObj, completeImageObj;
    Ref<Image> background, boxImg;
    Ref<Text> dayText;

private:
    int curSelectIndex = 1;
    // Days count from 1 here and in curDayItemIndex, whereas the vectors that hold the tabs and
    // tasks are indexed from 0. Subtract one before using a day as a position.
    int curItemDay = 1;
    int curState = 0;
    // A plain pointer that owns nothing and is null on a newly made cell. The view owns the tabs
    // through dayItemList, so the pointer is a way back up and must not be used once the view is
    // gone.
    ActivityGrowthRoadView* mainView = nullptr;
};

class ActivityGrowthRoadTaskAwardItem : public QZVelk {
public:
    void Declare(Fields& fields) override;

    Ref<SceneObject> maskObj;
    Ref<QZAwardItem> awradItem;
};

class ActivityGrowthRoadTaskItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // The config is required but the task row may be absent, so an implementation has to handle an
    // empty optional and not read progress or state from it unchecked.
    void SetData(const ActivityGrowthRoadConfigData& config, const std::optional<ActivityGrowthRoadTaskData>& data,
                 ActivityGrowthRoadView* view);
    void OnClickGo();
    void OnClickGetAwward();
    // Gives 0 while no config is stored, so a newly made cell can be asked for its day without a
    // check. As days count from 1, that 0 matches none of them.
    int TaskDay() const { return curConfig ? curConfig->day : 0; }

    Ref<Text> desText, progressText;
    Ref<SceneObject> goBtnObj, getAwardBtnObj, getedTextObj, gridObj, awardRoot;
    Ref<ActivityGrowthRoadTaskAwardItem> awardTemplate;

private:
    void ApplyState();
    void ApplyMasks();
    Routine Claim();

    std::optional<ActivityGrowthRoadConfigData> curConfig;
    std::optional<ActivityGrowthRoadTaskData> curData;
    std::vector<Ref<ActivityGrowthRoadTaskAwardItem>> awardItemArr;
    bool couldClick = true;
    ActivityGrowthRoadView* mainView = nullptr;
};

class ActivityGrowthProgressItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const std::string& awardGroup, int state, int threshold, int progress, int progressIndex,
                 ActivityGrowthRoadView* view);
    void OnClickGetAward();

    Ref<Text> countText;
    Ref<Image> textBg;
    Ref<QZAwardItem> awradItem;  // made under `awardRoot` at the first filling
    Ref<SceneObject> awardRoot, getedImgObj, maskImgObj, getAwardBtnObj;

private:
    void ShowState(int state);
    Routine Claim();

    int curProgress = 0;
    bool couldClick = true;
    ActivityGrowthRoadView* mainView = nullptr;
};

class ActivityGrowthRoadView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::HideTopAndBottom; }
    void Declare(Fields& fields) override;
    void Uix_OnClickReturnBtn();
    void Uix_OnClickGetAllBtn();

    // For the cells.
    void OnClickDayItem(int day);
    bool GetDayItemRedState(int day) const;
    int GetDayState(int day) const;
    void RefreshDayItemRedState(int day);
    void SetReceiveAllRedState();
    // Reads the active flag of the scene object itself, so there is no second flag to keep in step
    // when the screen is shown or hidden.
    bool IsOpen() const { return Object().IsActive(); }

    int CurDayItemIndex() const { return curDayItemIndex; }
    int ProgressIndex() const { return progressIndex; }
    // Both lists are handed out by reference without a copy. A caller should not keep an iterator
    // or an element reference while the view may still add or remove cells.
    const std::vector<Ref<ActivityGrowthRoadDayItem>>& DayItems() const { return dayItemList; }
    const std::vector<Ref<ActivityGrowthRoadTaskItem>>& TaskItems() const { return mAllCell; }

    Ref<Text> titleText, timeText;
    Ref<Image> sliderImage;
    Ref<SceneObject> taskItemParent, dayItemParent, getAllRedPointObj, progressItemParent;
    Ref<ActivityGrowthRoadDayItem> dayItemTemplate;
    Ref<ActivityGrowthRoadTaskItem> taskItemTemplate;

private:
    // These overrides are private, so they are reached through BaseView; outside code cannot run
    // the opening or closing steps on this type directly.
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    Routine Countdown();
    int GetEnterShowDay();
    void SetTimeInfo();
    void SetProgressInfo();
    void SetDayList();
    void RefreshTaskList();
    void RefreshAllDayItemRedState();
    // Returns the row by value, so changing the result leaves activityData as it was. Callers must
    // test for an empty result before reading it.
    std::optional<ActivityGrowthRoadTaskData> RowOf(int ik) const;
    Routine ClaimAll();

    std::vector<Ref<ActivityGrowthProgressItem>> progressItemArr;
    int allDay = 1;
    int curDayItemIndex = 1;
    std::vector<int> datStateArr;
    std::vector<Ref<ActivityGrowthRoadDayItem>> dayItemList;
    std::vector<Ref<ActivityGrowthRoadTaskItem>> mAllCell;
    int curEnterType = 1;
    // Held by value and empty until it is assigned, so code that reads it has to allow for there
    // being no data yet.
    std::optional<ActivityGrowthRoadData> activityData;
    int completeCount = 0;
    int progressIndex = 0;
    bool couldClick = true;
    bool couldGetAll = false;
    RoutineHandle mCountdown;
};

}  // namespace QZ::Game
