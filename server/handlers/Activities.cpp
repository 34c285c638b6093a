// The states of the activities that the main screen's bar fetches in the background. Claiming their rewards comes
// with the activity screens.
#include "protocol/Activities.h"

#include "platform/base/Numbers.h"
#include "player/records/ActivityRecords.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::DateTime;

// The award states that the server hands out: not reached yet, or ready to claim.
constexpr int kNotReached = 0;
constexpr int kClaimable = 1;
// The power line's second rewards, until they are bought.
constexpr int kLocked = -1;

int StateFor(bool reached) { return reached ? kClaimable : kNotReached; }

// The thresholds of a parameter "threshold|award|threshold|award…".
std::vector<int> Thresholds(std::string_view parameter) {
    std::vector<int> thresholds;
    for (const auto& [threshold, award] : ParameterPairs(parameter))
        thresholds.push_back(platform::ParseInt(threshold).value_or(0));
    return thresholds;
}

struct RoleNow {
    Role Identity;
    RoleAttributes Attributes;
    int Level = 0;
};

// The role named, which must be the link's own.
RoleNow Look(Call& call, int uid) {
    Require(uid == call.From.UID);
    Player player(call.Server, call.From.UID);
    return {call.Server.State<Roles>().Find(call.From.UID).value(), CalcRoleAttributes(*player, player.Work()),
            player->Level};
}

// A day of tasks for each day since the role was made, from the first.
Message GetGrowthActivityData(const Calls::GetGrowthActivityData& request, Call& call) {
    const RoleNow role = Look(call, request.UID);
    const DateTime start = DateTime::Parse(role.Identity.Created).value_or(call.Server.Now()).Date();
    ActivityGrowthRoadData data;
    // The first day still, for a role made after the server's time, whose clock has gone back.
    data.curDay =
        std::max(1, static_cast<int>(std::chrono::floor<std::chrono::days>(call.Server.Now() - start).count()) + 1);
    std::vector<ActivityGrowthRoadTaskData> tasks;
    int lastDay = 1;
    Tables().ForAllTable(TableDef::GrowthRoadActivity, [&](int, const TabRow& row) {
        const auto cell = [&](TabColumn column) { return CellToInt(row.at(column.Index)); };
        const auto type = static_cast<GrowthRoadTaskType>(cell(TABActivity_GrowthRoad::Type));
        const int progress = type == GrowthRoadTaskType::RoleLevel        ? role.Level
                             : type == GrowthRoadTaskType::RoleFightPower ? role.Attributes.Power
                                                                          : 0;
        const int day = cell(TABActivity_GrowthRoad::Day);
        lastDay = std::max(lastDay, day);
        tasks.push_back(
            {.id = cell(TABActivity_GrowthRoad::Id),
             .progress = progress,
             .awardState = StateFor(day <= data.curDay && progress >= cell(TABActivity_GrowthRoad::Param1))});
    });
    data.startTime = start.ToString();
    data.endTime = (start + std::chrono::days(lastDay)).ToString();
    for (std::size_t stage = 0; stage < Thresholds("活动_福利_成长之路_累计奖励").size(); ++stage)
        data.progressAwardState += (stage == 0 ? "" : "_") + std::to_string(kNotReached);
    data.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(tasks);
    return Ok(Calls::GetGrowthActivityData::Reply{.GrowthData = data});
}

Message GetLevelActivityData(const Calls::GetLevelActivityData& request, Call& call) {
    const RoleNow role = Look(call, request.UID);
    std::vector<ActivityLevelUpgradeTaskData> tasks;
    for (const int level : Thresholds("活动_丰碑_等级冲刺_基础奖励"))
        tasks.push_back({.id = level, .progress = role.Level, .awardState1 = StateFor(role.Level >= level)});
    ActivityLevelUpgradeData data;
    data.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(tasks);
    return Ok(Calls::GetLevelActivityData::Reply{.LevelData = data});
}

Message GetPowerActivityData(const Calls::GetPowerActivityData& request, Call& call) {
    const RoleNow role = Look(call, request.UID);
    const int power = role.Attributes.Power;
    std::vector<ActivityPowerTaskData> tasks;
    for (const int goal : Thresholds("活动_福利_战力突破_基础奖励"))
        tasks.push_back(
            {.id = goal, .progress = power, .awardState1 = StateFor(power >= goal), .awardState2 = kLocked});
    ActivityPowerData data;
    data.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(tasks);
    return Ok(Calls::GetPowerActivityData::Reply{.PowerData = data});
}

// Nothing can be recharged here. The shop's link sends the role's "UID" with each call.
Message GetFirstRechargeActivityData(const Calls::GetFirstRechargeActivityData&, Call& call) {
    Look(call, call.Get<int>("UID"));
    return Ok(Calls::GetFirstRechargeActivityData::Reply{.FirstData = FirstRechargeData{}});
}

const Feature kActivities([](LocalServer& server) {
    OnRole<Calls::GetGrowthActivityData>(server, GetGrowthActivityData);
    OnRole<Calls::GetLevelActivityData>(server, GetLevelActivityData);
    OnRole<Calls::GetPowerActivityData>(server, GetPowerActivityData);
    OnRole<Calls::GetFirstRechargeActivityData>(server, GetFirstRechargeActivityData);
});

}  // namespace
}  // namespace QZ::Server
