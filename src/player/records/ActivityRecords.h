// A role's progress in the activities. An award state is 0 (not reached), 1 (claimable) or 2 (claimed).
// A list cannot carry records, so the tasks travel in `listStreamData`, from which `taskStateList` is rebuilt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct FirstRechargeData {
    int isRecharged = 0;
    std::string firstRechargeTime;
    int curDay = 1;          // days up to this one can be claimed
    std::string awardState;  // "1_0_0": whether each day is claimed

    void Tags(QZBase::RecordTags& tag) {
        tag(1, isRecharged);
        tag(2, firstRechargeTime);
        tag(3, curDay);
        tag(4, awardState);
    }
};

struct ActivityGrowthRoadTaskData {
    int id = 1;
    int progress = 0;
    int awardState = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, id);
        tag(2, progress);
        tag(3, awardState);
    }
};

struct ActivityGrowthRoadData {
    std::string startTime;
    std::string endTime;
    int curDay = 1;
    std::string progressAwardState;  // an award state for each stage, joined by "_"
    std::vector<ActivityGrowthRoadTaskData> taskStateList;
    QZBase::MemoryStreamIntDic listStreamData;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, startTime);
        tag(2, endTime);
        tag(3, curDay);
        tag(4, progressAwardState);
        tag(5, taskStateList);
        tag(6, listStreamData);
    }
};

struct ActivityLevelUpgradeTaskData {
    int id = 1;  // the level to reach
    int progress = 0;
    int awardState1 = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, id);
        tag(2, progress);
        tag(3, awardState1);
    }
};

struct ActivityLevelUpgradeData {
    std::vector<ActivityLevelUpgradeTaskData> taskStateList;
    QZBase::MemoryStreamIntDic listStreamData;

    void Tags(QZBase::RecordTags& tag) {
        tag(2, taskStateList);
        tag(3, listStreamData);
    }
};

struct ActivityPowerTaskData {
    int id = 1;  // the power to reach
    int progress = 0;
    int awardState1 = 0;  // the basic line
    int awardState2 = 0;  // the advanced line; -1 while it is locked

    void Tags(QZBase::RecordTags& tag) {
        tag(1, id);
        tag(2, progress);
        tag(3, awardState1);
        tag(4, awardState2);
    }
};

struct ActivityPowerData {
    std::vector<ActivityPowerTaskData> taskStateList;
    QZBase::MemoryStreamIntDic listStreamData;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, taskStateList);
        tag(2, listStreamData);
    }
};

// The activity with its list of tasks rebuilt from `listStreamData`, as every fetch, push and claim takes it.
template <class Activity>
std::optional<Activity> RebuildTaskList(std::optional<Activity> activity) {
    using Task = typename decltype(Activity::taskStateList)::value_type;
    if (!activity) return activity;
    activity->taskStateList.clear();
    for (const auto& task : activity->listStreamData.template ToIMSList<Task>()) {
        if (task) activity->taskStateList.push_back(*task);
    }
    return activity;
}

}  // namespace QZ::Game
