// The registry of the welfare centre: which activities the player may see, their cached red dots and whether they have
// ended, the growth road's task definitions, and the pushes that replace the progress of the growth road, the level
// sprint and the power breakthrough. The progress itself belongs to the player's record. For the main thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "foundation/records/Record.h"
#include "network/calls/GNetMessage.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

enum class ActivityId : int {
    SevenDay = 1001,
    RechargeScore = 1002,
    GrowthRoad = 1003,
    SeasonOrder = 1004,
    LevelUpgrade = 1005,
    FightPower = 1006,
};

// The two pages of the welfare centre.
enum class ActivityType : int { GrowthWeal = 1, Adventure = 2 };

// One entry of the welfare list.
struct ActivityData {
    int id = 0;
    std::string title;
    int type = 0;
    std::string serverLimit;
    int sort = 0;
    std::string background;
    std::string foreground;  // empty for none
    std::string startTime;
    std::string endTime;
    int isValid = 0;
    bool isShowRedPoint = false;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, id);
        tag(2, title);
        tag(3, type);
        tag(4, serverLimit);
        tag(5, sort);
        tag(6, background);
        tag(7, foreground);
        tag(8, startTime);
        tag(9, endTime);
        tag(10, isValid);
        tag(11, isShowRedPoint);
    }
};

// One task of the growth road, from a row of table "growthroad".
struct ActivityGrowthRoadConfigData {
    std::string SK;  // a claim names the task by it
    int IK = 0;      // the task's state row has this id
    int id = 0;
    GrowthRoadTaskType type = GrowthRoadTaskType::RoleLevel;
    int sort = 0;
    int day = 1;
    std::string des;  // may hold "[param1]" and "[param2]"
    int param1 = 0;   // the target
    int param2 = 0;
    std::string awardGroup;
};

// The pairs "threshold|key|threshold|key…" of a list parameter, the thresholds read as numbers.
std::vector<std::pair<int, std::string>> ThresholdPairs(const std::vector<std::string>& list);

class ActivityManager : public BaseManager {
public:
    void OnInit();
    void OnClear() override { ClearData(); }

    const std::vector<ActivityData>& GetActivityList();
    void CheckActivityData();
    void SetData();
    bool GetActivityOpenState(int id) const;
    // Appends an activity that a level-up opened; the list keeps its order until it is built again.
    void UpgradCheckAddActivity(int id);
    bool GetRedStateByActivityId(int id);
    void UpdateActivityRedSpot(int id);
    bool GetRedStateByType(int type) const;
    bool GetAllActivityRedState();
    bool GetActivityIsEnd(int id) const;
    bool GetGrowthRoadRedState();
    bool GetGrowthRoadIsEnd() const;
    int GetGrowthRoadCompleteCount();
    bool GetGrowthRoadProgressRedState();
    void ClearData() { dataList.reset(); }
    static int SortActityData(const ActivityData& a, const ActivityData& b);

    // The task definitions of the growth road by their integer key, in the table's order as `ConfigOrder` gives them.
    const std::map<int, ActivityGrowthRoadConfigData>& ConfigDic();
    const std::vector<int>& ConfigOrder();
    // "活动_福利_成长之路_累计奖励".
    const std::vector<std::string>& AwardItems();
    int MainOpenLevel() const;

private:
    void SetConfigData();
    std::optional<ActivityData> MakeEntry(int id);
    void Net_OnUpdateGrowthActivityTask(const GNetMessage& msg);
    void Net_OnUpdateLevelActivityProgress(const GNetMessage& msg);
    void Net_OnUpdatePowerActivityProgress(const GNetMessage& msg);

    std::optional<std::vector<ActivityData>> dataList;
    std::optional<std::vector<std::string>> awardItems;
    std::map<int, ActivityGrowthRoadConfigData> configDic;
    std::vector<int> configOrder;
};

}  // namespace QZ::Game
