/*
 * Keeps the list of activities that are open to the player, each with its red point, and answers
 * whether an activity is open, has something to claim or has ended. The list is built from a fixed
 * table when first asked for and is then updated in place. Server messages replace an activity's
 * data in the user's record, bring its red point up to date and raise the events that tell others
 * to look again. The growth road's configuration and awards are read from the tables on first use
 * and kept.
 */
#include "player/ActivityManager.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "protocol/Activities.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

constexpr int kGrowthWeal = static_cast<int>(ActivityType::GrowthWeal);
constexpr int kAdventure = static_cast<int>(ActivityType::Adventure);
// The award states in the task data. Zero is neither of the two, and GetGrowthRoadCompleteCount
// takes any other state as a completed task.
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;

// The fixed part of an activity; what depends on the player is added by MakeEntry. The texts are
// literals, so the pointers stay valid.
struct Entry {
    ActivityId id;
    ActivityType type;
    int sort;
    const char* title;
    const char* background;
    const char* foreground;
};

// The third value orders activities within their type, whatever their place here: FightPower with
// 1 comes before LevelUpgrade with 2. An activity without a row here cannot get into the list.
constexpr Entry kEntries[] = {
    {ActivityId::SevenDay, ActivityType::GrowthWeal, 1, "七日登录", "activity_bg_6", "activity_fore_right_6"},
    {ActivityId::RechargeScore, ActivityType::GrowthWeal, 2, "积分送礼", "activity_bg_20", ""},
    {ActivityId::GrowthRoad, ActivityType::GrowthWeal, 3, "成长之路", "activity_bg_5", "activity_fore_right_5"},
    {ActivityId::LevelUpgrade, ActivityType::Adventure, 2, "等级冲刺", "activity_bg_8", "activity_fore_right_8"},
    {ActivityId::FightPower, ActivityType::Adventure, 1, "战力突破", "activity_bg_7", "activity_fore_right_7"},
    {ActivityId::SeasonOrder, ActivityType::Adventure, 10, "赛季战令", "activity_bg_9", "activity_fore_right_9"},
};

const Entry* EntryOf(int id) {
    for (const Entry& entry : kEntries)
        if (static_cast<int>(entry.id) == id) return &entry;
    return nullptr;
}

int IntParameter(std::string_view name) { return Tables().GetParameter<int>(name); }

MyUserData& User() { return *BaseManager::API().MyUser; }

// An activity without data has no task to claim.
template <class Activity>
bool AnyTask(const std::optional<Activity>& activity, auto claimable) {
    return activity && std::ranges::any_of(activity->taskStateList, claimable);
}

}  // namespace

// Reads a flat list of number, text, number, text: "3", "a", "6", "b" gives (3, "a") and (6, "b").
// A last item without a partner is dropped, and a number that cannot be read counts as 0.
std::vector<std::pair<int, std::string>> ThresholdPairs(const std::vector<std::string>& list) {
    std::vector<std::pair<int, std::string>> pairs;
    // Written as index + 1 because size() - 1 would wrap around for an empty list.
    for (std::size_t index = 0; index + 1 < list.size(); index += 2)
        pairs.emplace_back(platform::ParseInt(list[index]).value_or(0), list[index + 1]);
    return pairs;
}

void ActivityManager::OnInit() {
    NetManager& net = *API().NetMgr;
    net.RegNetMsg<Calls::OnUpdateGrowthActivityTask>(this, &ActivityManager::Net_OnUpdateGrowthActivityTask);
    net.RegNetMsg<Calls::OnUpdateLevelActivityProgress>(this, &ActivityManager::Net_OnUpdateLevelActivityProgress);
    net.RegNetMsg<Calls::OnUpdatePowerActivityProgress>(this, &ActivityManager::Net_OnUpdatePowerActivityProgress);
}

// The open level is read only now: the manager is made before the tables are loaded.
int ActivityManager::MainOpenLevel() const { return IntParameter("各功能开放等级_活动_福利"); }

// UpgradCheckAddActivity can append to this list and so move its elements; do not keep pointers to
// them.
const std::vector<ActivityData>& ActivityManager::GetActivityList() {
    CheckActivityData();
    return *dataList;
}

void ActivityManager::CheckActivityData() {
    // An existing list is not rebuilt when the player's level rises; UpgradCheckAddActivity adds
    // what has opened since.
    if (!dataList) SetData();
}

// Gives nothing for an id without a table row or for an activity that is not open yet. The red
// point is a snapshot that UpdateActivityRedSpot renews.
std::optional<ActivityData> ActivityManager::MakeEntry(int id) {
    const Entry* entry = EntryOf(id);
    if (!entry || !GetActivityOpenState(id)) return std::nullopt;
    return ActivityData{.id = id,
                        .title = entry->title,
                        .type = static_cast<int>(entry->type),
                        .sort = entry->sort,
                        .background = entry->background,
                        .foreground = entry->foreground,
                        .isShowRedPoint = GetRedStateByActivityId(id)};
}

void ActivityManager::SetData() {
    std::vector<ActivityData> list;
    for (const Entry& entry : kEntries) {
        if (auto made = MakeEntry(static_cast<int>(entry.id))) list.push_back(std::move(*made));
    }
    // Sorts by type, then by place within the type; entries equal in both keep the table's order.
    std::ranges::stable_sort(list,
                             [](const ActivityData& a, const ActivityData& b) { return SortActityData(a, b) < 0; });
    dataList = std::move(list);
}

int ActivityManager::SortActityData(const ActivityData& a, const ActivityData& b) {
    if (a.type != b.type) return a.type < b.type ? -1 : 1;
    if (a.sort != b.sort) return a.sort < b.sort ? -1 : 1;
    return 0;
}

// The level limits come from the parameter tables, so they can change without code. The seven days
// also need their switch to be 1. An unknown id counts as closed.
bool ActivityManager::GetActivityOpenState(int id) const {
    const int level = User().Level;
    switch (static_cast<ActivityId>(id)) {
        case ActivityId::SevenDay:
            return IntParameter("02功能开关_七日签到开关") == 1 && level >= IntParameter("各功能开放等级_七日签到");
        case ActivityId::RechargeScore:
            return level >= IntParameter("积分送礼_显示等级");
        case ActivityId::GrowthRoad:
            return level >= IntParameter("各功能开放等级_活动_成长之路");
        case ActivityId::SeasonOrder:
            return level >= IntParameter("各功能开放等级_活动_秘境契约");
        case ActivityId::LevelUpgrade:
            return level >= IntParameter("各功能开放等级_活动_等级冲刺");
        case ActivityId::FightPower:
            return level >= IntParameter("各功能开放等级_活动_战力突破");
    }
    return false;
}

void ActivityManager::UpgradCheckAddActivity(int id) {
    // Without a list there is nothing to add to: the first request builds it with all that is open
    // by then.
    if (!dataList) return;
    // Makes repeated calls for the same activity harmless.
    if (std::ranges::any_of(*dataList, [id](const ActivityData& data) { return data.id == id; })) return;
    if (auto made = MakeEntry(id)) dataList->push_back(std::move(*made));
}

bool ActivityManager::GetRedStateByActivityId(int id) {
    MyUserData& user = User();
    // This limit holds back the red points of the level and power activities here, and that of the
    // growth road in its own method. The seven days and the recharge gifts do not depend on it.
    const bool belowCentre = user.Level < MainOpenLevel();
    switch (static_cast<ActivityId>(id)) {
        case ActivityId::SevenDay: {
            if (!user.USevenDay) return false;
            // GetCurDay gives a negative day once the seven days are over; GetActivityIsEnd reads
            // it the same way.
            const int day = user.USevenDay->GetCurDay(API().GetSvrTime());
            return day >= 0 && day <= UserSevenDays::kDays &&
                   user.USevenDay->GetDayState(day) != UserSevenDays::STATE_GET;
        }
        case ActivityId::RechargeScore: {
            // A player without gift data is judged with a blank record, so the awards are still
            // gone through.
            const UserRechargeGift gift = user.URecGift.value_or(UserRechargeGift{});
            const auto awards = Tables()
                                    .GetParameter<SqlTabParameterDataTypeRechargeAward::Value>("累计充值奖励")
                                    .value_or(SqlTabParameterDataTypeRechargeAward::Value{});
            return std::ranges::any_of(awards, [&](const RechargeAwardVO& award) {
                // An award with a positive ShowTolRec stays out until the total reaches it: at 100
                // and a total of 60 it gives no red point. With 0 there is no such condition.
                if (award.ShowTolRec > 0 && gift.TotalRec < award.ShowTolRec) return false;
                return gift.JudgeIsCanGetAward(award.GiftKey, award.TolRec);
            });
        }
        case ActivityId::GrowthRoad:
            return GetGrowthRoadRedState();
        case ActivityId::LevelUpgrade:
            return !belowCentre && AnyTask(user.LevelUpgradeActivityData, [](const ActivityLevelUpgradeTaskData& task) {
                return task.awardState1 == kClaimable;
            });
        case ActivityId::FightPower:
            return !belowCentre && AnyTask(user.PowerActivityData, [](const ActivityPowerTaskData& task) {
                return task.awardState1 == kClaimable || task.awardState2 == kClaimable;
            });
        case ActivityId::SeasonOrder:
            return false;
    }
    return false;
}

void ActivityManager::UpdateActivityRedSpot(int id) {
    // Nothing to renew yet; SetData computes the red points when it builds the list.
    if (!dataList) return;
    for (ActivityData& data : *dataList) {
        if (data.id == id) data.isShowRedPoint = GetRedStateByActivityId(id);
    }
}

// Reads the stored red points and does not build the list, so before the first request the answer
// is false. GetAllActivityRedState therefore builds it first.
bool ActivityManager::GetRedStateByType(int type) const {
    return dataList && std::ranges::any_of(*dataList, [type](const ActivityData& data) {
               return data.type == type && data.isShowRedPoint;
           });
}

bool ActivityManager::GetAllActivityRedState() {
    CheckActivityData();
    return GetRedStateByType(kGrowthWeal) || GetRedStateByType(kAdventure);
}

bool ActivityManager::GetActivityIsEnd(int id) const {
    const MyUserData& user = User();
    switch (static_cast<ActivityId>(id)) {
        case ActivityId::SevenDay:
            // Without data the seven days count as not ended, unlike the growth road, level and
            // power activities below, for which missing data means the end.
            return user.USevenDay && user.USevenDay->GetCurDay(API().GetSvrTime()) < 0;
        case ActivityId::GrowthRoad:
            return GetGrowthRoadIsEnd();
        case ActivityId::LevelUpgrade:
            return !user.LevelUpgradeActivityData;
        case ActivityId::FightPower:
            // The power activity ends when both awards of each task are claimed. An empty task
            // list passes this test too and counts as ended.
            return !user.PowerActivityData ||
                   std::ranges::all_of(user.PowerActivityData->taskStateList, [](const ActivityPowerTaskData& task) {
                       return task.awardState1 == kClaimed && task.awardState2 == kClaimed;
                   });
        default:
            return false;
    }
}

bool ActivityManager::GetGrowthRoadIsEnd() const {
    const auto& growth = User().growthActivityData;
    if (!growth) return true;
    const auto end = QZBase::DateTime::Parse(growth->endTime);
    // An end time that cannot be read counts as past, while the exact end moment still belongs to
    // the activity. A false result also guarantees that growth data exists, on which
    // GetGrowthRoadRedState relies.
    return !end || API().GetSvrTime() > *end;
}

const std::map<int, ActivityGrowthRoadConfigData>& ActivityManager::ConfigDic() {
    // An empty map stands for not loaded, so a table that yields no rows is read again at the next
    // call.
    if (configDic.empty()) SetConfigData();
    return configDic;
}

const std::vector<int>& ActivityManager::ConfigOrder() {
    // The map and the order are filled together, so the map's emptiness answers for both.
    if (configDic.empty()) SetConfigData();
    return configOrder;
}

void ActivityManager::SetConfigData() {
    using Column = TABActivity_GrowthRoad;
    Tables().ForAllTable(
        TableDef::GrowthRoadActivity,
        [this](int, const TabRow& row) {
            // Nine columns are read below, so a row with fewer cells is skipped.
            if (row.size() <= 8) return;
            const auto number = [&](TabColumn column) { return CellToInt(row[column.Index]); };
            const auto text = [&](TabColumn column) { return CellToString(row[column.Index]); };
            ActivityGrowthRoadConfigData config{.SK = text(Column::Skey),
                                                .IK = number(Column::IKey),
                                                .id = number(Column::Id),
                                                .type = static_cast<GrowthRoadTaskType>(number(Column::Type)),
                                                .day = number(Column::Day),
                                                .des = text(Column::Des),
                                                .param1 = number(Column::Param1),
                                                .param2 = number(Column::Param2),
                                                .awardGroup = text(Column::Award)};
            // The first row with a key wins, and a repeated key does not enter the order twice.
            // The separate order is needed because the map sorts by key and loses that of the
            // rows.
            if (configDic.emplace(config.IK, config).second) configOrder.push_back(config.IK);
        },
        true);
}

const std::vector<std::string>& ActivityManager::AwardItems() {
    // A missing parameter is kept as an empty list and not asked for again.
    if (!awardItems)
        awardItems = Tables()
                         .GetParameter<std::vector<std::string>>("活动_福利_成长之路_累计奖励")
                         .value_or(std::vector<std::string>{});
    return *awardItems;
}

int ActivityManager::GetGrowthRoadCompleteCount() {
    const auto& growth = User().growthActivityData;
    if (!growth) return 0;
    const auto& configs = ConfigDic();
    return static_cast<int>(std::ranges::count_if(growth->taskStateList, [&](const ActivityGrowthRoadTaskData& task) {
        const auto config = configs.find(task.id);
        // A task counts from its day on, whether its award is still to be claimed or already
        // taken. On day 3, a task of day 4 is left out whatever its state, as is one without a
        // configuration.
        return config != configs.end() && config->second.day <= growth->curDay && task.awardState != 0;
    }));
}

// Tells whether a stage that the number of completed tasks has reached still has its award to
// claim. With thresholds 5, 10 and 15, 11 completed tasks and the states "2_1_0", two stages are
// reached and the second one gives the red point.
bool ActivityManager::GetGrowthRoadProgressRedState() {
    const auto& growth = User().growthActivityData;
    if (!growth) return false;
    const int complete = GetGrowthRoadCompleteCount();
    std::size_t reached = 0;
    const auto pairs = ThresholdPairs(AwardItems());
    for (std::size_t stage = 0; stage < pairs.size(); ++stage) {
        // Keeps the last stage whose threshold is met, which with rising thresholds is also the
        // number of stages met.
        if (pairs[stage].first <= complete) reached = stage + 1;
    }
    const std::vector<std::string> states = platform::Split(growth->progressAwardState, "_");
    // The server's text may hold fewer states than there are stages, so both limits are needed.
    for (std::size_t stage = 0; stage < reached && stage < states.size(); ++stage) {
        if (states[stage] == "1") return true;
    }
    return false;
}

bool ActivityManager::GetGrowthRoadRedState() {
    const auto& configs = ConfigDic();
    MyUserData& user = User();
    // The test for the end must come before growth is used below, since it is also the test for
    // missing data.
    if (user.Level < MainOpenLevel() || GetGrowthRoadIsEnd()) return false;
    const auto& growth = user.growthActivityData;
    if (!growth->progressAwardState.empty() && GetGrowthRoadProgressRedState()) return true;
    return std::ranges::any_of(growth->taskStateList, [&](const ActivityGrowthRoadTaskData& task) {
        const auto config = configs.find(task.id);
        // Stricter than the count of completed tasks: an award already taken gives no red point.
        return config != configs.end() && config->second.day <= growth->curDay && task.awardState == kClaimable;
    });
}

void ActivityManager::Net_OnUpdateGrowthActivityTask(const GNetMessage& msg) {
    GameLog("接收服务器消息：OnUpdateGrowthActivityTask ");
    auto growth = Calls::Read<Calls::OnUpdateGrowthActivityTask>(msg).GrowthData.Value;
    // A message without data leaves the old data in place and raises no event.
    if (!growth) return;
    User().growthActivityData = RebuildTaskList(std::move(growth));
    // The red point is computed from the user's record, so the new data must be stored first. The
    // event comes last, so that its listeners find both up to date.
    UpdateActivityRedSpot(static_cast<int>(ActivityId::GrowthRoad));
    RaiseEvent(NotifyKeys::OnRefreshActivityRedState);
}

void ActivityManager::Net_OnUpdateLevelActivityProgress(const GNetMessage& msg) {
    GameLog("接收服务器消息：Net_OnUpdateLevelActivityProgress ");
    auto level = Calls::Read<Calls::OnUpdateLevelActivityProgress>(msg).LevelData.Value;
    if (!level) return;
    User().LevelUpgradeActivityData = RebuildTaskList(std::move(level));
    UpdateActivityRedSpot(static_cast<int>(ActivityId::LevelUpgrade));
    RaiseEvent(NotifyKeys::OnRefreshActivityRedState);
    // Level progress also concerns the shop's red point and the recharge view, which have events
    // of their own.
    RaiseEvent(NotifyKeys::OnRefreshShopRedPoint);
    RaiseEvent(NotifyKeys::OnLevelUpRechargeRefresh);
}

void ActivityManager::Net_OnUpdatePowerActivityProgress(const GNetMessage& msg) {
    GameLog("接收服务器消息：Net_OnUpdatePowerActivityProgress ");
    auto power = Calls::Read<Calls::OnUpdatePowerActivityProgress>(msg).PowerData.Value;
    if (!power) return;
    // The same order as for the growth road: store, renew the red point, then raise the events.
    User().PowerActivityData = RebuildTaskList(std::move(power));
    UpdateActivityRedSpot(static_cast<int>(ActivityId::FightPower));
    RaiseEvent(NotifyKeys::OnRefreshActivityRedState);
    RaiseEvent(NotifyKeys::OnRefreshShopRedPoint);
    RaiseEvent(NotifyKeys::OnPowerActivityDataRefresh);
}

}  // namespace QZ::Game
