// The activities of the welfare centre: the growth road, the level sprint and the power breakthrough, worked out from
// the role as it is and the rewards that it has claimed, and their claims, each checked and paid in one unit of work.
#include "protocol/Activities.h"

#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/records/ActivityRecords.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Activities.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::DateTime;

// The reward states that the client is sent. Locked occurs only on the second line of the power
// breakthrough, which must be bought before it can be claimed.
constexpr int kNotReached = kActivityNotReached;
constexpr int kClaimable = kActivityClaimable;
constexpr int kClaimed = kActivityClaimed;
constexpr int kLocked = kActivityLocked;
// The values of a claim's GetType: the level sprint takes only the first, the power breakthrough
// takes both.
constexpr int kFirstLine = 1;
constexpr int kSecondLine = 2;

bool Has(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }
// Claimed is tested before reached, so a reward once taken never turns claimable again. A role of
// level 62 with the threshold 50 gets claimable, and claimed once 50 is in its list.
int LineState(bool claimed, bool reached) { return claimed ? kClaimed : reached ? kClaimable : kNotReached; }
// Each pair is a threshold and the text of the item group that it awards.
std::vector<std::pair<int, std::string>> Thresholds(std::string_view parameter) {
    return ActivityThresholds(parameter);
}

// The award of an item group, every entry of it.
AwardResultData GrantGroup(Call& call, Player& player, std::string_view group) {
    // The entries are collected first, so that the whole group is paid by one Grant and the reply
    // carries one result.
    std::vector<DropResult> drops;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(group)).ItemList)
        drops.push_back({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
    return Grant(call.Server, player, drops);
}

// A snapshot of the road by value. Claims pushed to the record afterwards don't show in it, so a
// handler that replies with the road must call this again after its changes.
GrowthRoad GrowthOf(Call& call, Player& player) {
    const Role role = call.Server.State<Roles>().Find(player.UID()).value();
    const DateTime now = call.Server.Now();
    // The qualifier picks the four-argument function of the enclosing namespace, which the
    // two-argument one here would otherwise hide. A creation time that can't be parsed counts as
    // now.
    return Server::GrowthOf(*player, CalcRoleAttributes(*player, player.Work()).Power,
                            DateTime::Parse(role.Created).value_or(now), now);
}

// The role named, which must be the link's own.
Player Look(Call& call, int uid) {
    Require(uid == call.From.UID);
    return Player(call.Server, call.From.UID);
}

Message GetGrowthActivityData(const Calls::GetGrowthActivityData& request, Call& call) {
    Player player = Look(call, request.UID);
    return Ok(Calls::GetGrowthActivityData::Reply{.GrowthData = GrowthOf(call, player).Data});
}

Message GetLevelActivityData(const Calls::GetLevelActivityData& request, Call& call) {
    Player player = Look(call, request.UID);
    return Ok(Calls::GetLevelActivityData::Reply{.LevelData = LevelSprintOf(*player)});
}

Message GetPowerActivityData(const Calls::GetPowerActivityData& request, Call& call) {
    Player player = Look(call, request.UID);
    // The power is worked out from the record on each call, so that the thresholds are judged by
    // the role as it stands.
    const int power = CalcRoleAttributes(*player, player.Work()).Power;
    return Ok(Calls::GetPowerActivityData::Reply{.PowerData = PowerOf(*player, power)});
}

// A state of 1 is claimable, 2 claimed, anything else not yet reached.
void RequireClaimable(int state) {
    Require(state != kClaimed, Calls::kClaimed.ErrNo);
    Require(state == kClaimable, Calls::kNotReached.ErrNo);
}

Message OnGetGrowthTaskAward(const Calls::OnGetGrowthTaskAward& request, Call& call, Player& player) {
    const GrowthRoad road = GrowthOf(call, player);
    // The request names a task by its SK, while the state rows and the claimed list go by IK. Only
    // IK may be stored in GrowthTasksClaimed.
    const auto task = std::ranges::find(road.Tasks, request.taskID.Value, &GrowthTask::SK);
    Require(task != road.Tasks.end(), Calls::kBadActivity.ErrNo);
    auto row = *std::ranges::find(road.Data.taskStateList, task->IK, &ActivityGrowthRoadTaskData::id);
    RequireClaimable(row.awardState);
    player->GrowthTasksClaimed.push_back(task->IK);
    // The road was worked out before the claim, so the copied row is set by hand for the reply.
    row.awardState = kClaimed;
    return Ok(Calls::OnGetGrowthTaskAward::Reply{.Task = row, .Awards = GrantGroup(call, player, task->Award)});
}

Message OnGetGrowthProgressAward(const Calls::OnGetGrowthProgressAward& request, Call& call, Player& player) {
    Require(request.UID == call.From.UID, Calls::kBadActivity.ErrNo);
    const GrowthRoad road = GrowthOf(call, player);
    const int stage = request.Progress;
    // Stages count from 1 in the request and in GrowthStagesClaimed, but from 0 in Stages and in
    // the split states. The range check must come before both look-ups below.
    Require(stage >= 1 && stage <= static_cast<int>(road.Stages.size()), Calls::kBadActivity.ErrNo);
    const std::vector<std::string> states = platform::Split(road.Data.progressAwardState, "_");
    // The states are one text joined by "_". With "2_1_0", stage 2 reads "1" and can be claimed,
    // stage 1 is refused as claimed and stage 3 as not reached. A part that is no number counts as
    // not reached.
    RequireClaimable(platform::ParseInt(states.at(stage - 1)).value_or(kNotReached));
    player->GrowthStagesClaimed.push_back(stage);
    const AwardResultData given = GrantGroup(call, player, road.Stages[stage - 1].second);
    // Worked out anew, so that the text sent back has the stage just claimed in it.
    return Ok(Calls::OnGetGrowthProgressAward::Reply{.State = GrowthOf(call, player).Data.progressAwardState,
                                                     .Awards = given});
}

// Every task and stage that can be claimed, in one award.
Message OnGetGrowthAllAward(const Calls::OnGetGrowthAllAward& request, Call& call, Player& player) {
    Require(request.UID == call.From.UID, Calls::kBadActivity.ErrNo);
    GrowthRoad road = GrowthOf(call, player);
    std::vector<std::string> groups;
    for (const GrowthTask& task : road.Tasks) {
        const auto row = std::ranges::find(road.Data.taskStateList, task.IK, &ActivityGrowthRoadTaskData::id);
        // Tasks already claimed or not reached are passed over here, where the single claim
        // refuses them.
        if (row->awardState != kClaimable) continue;
        player->GrowthTasksClaimed.push_back(task.IK);
        groups.push_back(task.Award);
    }
    // The stages that the tasks just claimed reach count too: they were done already.
    const std::vector<std::string> states = platform::Split(road.Data.progressAwardState, "_");
    for (std::size_t stage = 0; stage < states.size(); ++stage) {
        if (states[stage] != "1") continue;
        // The list holds stage numbers, not indexes: with "2_1_1" the indexes 1 and 2 are paid,
        // and 2 and 3 are stored.
        player->GrowthStagesClaimed.push_back(static_cast<int>(stage) + 1);
        groups.push_back(road.Stages[stage].second);
    }
    // With nothing to claim the call is refused, instead of answering with an empty award.
    Require(!groups.empty(), 10013);
    std::vector<DropResult> drops;
    for (const std::string& group : groups) {
        for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(group)).ItemList)
            drops.push_back({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
    }
    // All groups go into one Grant. It runs before the reply is built, so the road in the reply is
    // that of the role after the award.
    const AwardResultData given = Grant(call.Server, player, drops);
    return Ok(Calls::OnGetGrowthAllAward::Reply{.Awards = given, .GrowthData = GrowthOf(call, player).Data});
}

Message OnGetLevelUpgradeAward(const Calls::OnGetLevelUpgradeAward& request, Call& call, Player& player) {
    Require(request.GetType == kFirstLine, Calls::kLocked.ErrNo);
    const auto thresholds = Thresholds("活动_丰碑_等级冲刺_基础奖励");
    const auto row = std::ranges::find(thresholds, request.taskID.Value, &std::pair<int, std::string>::first);
    Require(row != thresholds.end(), Calls::kBadActivity.ErrNo);
    // The row as it is before the claim. It serves both for the check and, with its state changed,
    // for the reply.
    ActivityLevelUpgradeTaskData task{
        .id = row->first,
        .progress = player->Level,
        .awardState1 = LineState(Has(player->LevelSprintClaimed, row->first), player->Level >= row->first)};
    RequireClaimable(task.awardState1);
    player->LevelSprintClaimed.push_back(row->first);
    task.awardState1 = kClaimed;
    return Ok(Calls::OnGetLevelUpgradeAward::Reply{.Task = task, .Awards = GrantGroup(call, player, row->second)});
}

// The second line's award groups and prices, by threshold.
std::optional<std::pair<std::string, int>> SecondLine(int goal) {
    for (const auto& [threshold, group] : Thresholds("活动_福利_战力突破_进阶奖励")) {
        if (threshold != goal) continue;
        int price = 0;
        // The prices are a flat list of threshold and price in turn. With 1000, 50, 2000, 80 the
        // goal 2000 matches at index 2 and costs 80. The loop's bound leaves out a last threshold
        // that has no price after it.
        const auto prices =
            Tables().GetParameter<std::vector<int>>("活动_福利_战力突破_进阶消耗钻石").value_or(std::vector<int>{});
        for (std::size_t index = 0; index + 1 < prices.size(); index += 2)
            if (prices[index] == goal) price = prices[index + 1];
        return std::pair{group, price};
    }
    // No award group has this threshold. Both callers refuse the call then.
    return std::nullopt;
}

Message OnGetPowerAward(const Calls::OnGetPowerAward& request, Call& call, Player& player) {
    const auto thresholds = Thresholds("活动_福利_战力突破_基础奖励");
    const int goal = request.taskID;
    const auto row = std::ranges::find(thresholds, goal, &std::pair<int, std::string>::first);
    // The goal must be a threshold of the basic line, even when the second line is claimed.
    Require(row != thresholds.end() && (request.GetType == kFirstLine || request.GetType == kSecondLine),
            Calls::kBadActivity.ErrNo);
    ActivityPowerTaskData task = PowerTask(*player, goal, CalcRoleAttributes(*player, player.Work()).Power);
    std::string group = row->second;
    if (request.GetType == kSecondLine) {
        // Tested before RequireClaimable, which knows no locked state and would refuse it with the
        // error for a power not reached.
        Require(task.awardState2 != kLocked, Calls::kLocked.ErrNo);
        RequireClaimable(task.awardState2);
        const auto second = SecondLine(goal);
        Require(second.has_value(), Calls::kBadActivity.ErrNo);
        group = second->first;
        // Each line has its own claimed list, so claiming one leaves the other to be claimed.
        player->PowerClaimed2.push_back(goal);
        task.awardState2 = kClaimed;
    } else {
        RequireClaimable(task.awardState1);
        player->PowerClaimed1.push_back(goal);
        task.awardState1 = kClaimed;
    }
    return Ok(Calls::OnGetPowerAward::Reply{.Task = task, .Awards = GrantGroup(call, player, group)});
}

// The second line is bought with the diamonds of its price; whether the power is reached is the client's to ask.
Message OnUnlockPowerActivityAward(const Calls::OnUnlockPowerActivityAward& request, Player& player) {
    const int goal = request.Power;
    const auto second = SecondLine(goal);
    Require(second.has_value(), 20014);
    // Keeps a line from being paid for twice.
    Require(!Has(player->PowerUnlocked, goal), 20012);
    // The balance may equal the price, which leaves 0, but the subtraction below can't take it
    // under zero. Nothing is changed until all three checks have passed.
    Require(player->Diamond >= second->second, 20013);
    player->Diamond -= second->second;
    player->PowerUnlocked.push_back(goal);
    // Built after the unlock is stored, so that the reply shows the second line's state as bought.
    return Ok(Calls::OnUnlockPowerActivityAward::Reply{
        .Task = PowerTask(*player, goal, CalcRoleAttributes(*player, player.Work()).Power)});
}

// The three queries take only the call and make their Player through Look, which checks the role
// asked for. The claims and the purchase are handed a Player, whose record they change.
const Feature kActivities([](LocalServer& server) {
    OnRole<Calls::GetGrowthActivityData>(server, GetGrowthActivityData);
    OnRole<Calls::GetLevelActivityData>(server, GetLevelActivityData);
    OnRole<Calls::GetPowerActivityData>(server, GetPowerActivityData);
    OnPlayerCell<Calls::OnGetGrowthTaskAward>(server, OnGetGrowthTaskAward);
    OnPlayerCell<Calls::OnGetGrowthProgressAward>(server, OnGetGrowthProgressAward);
    OnPlayerCell<Calls::OnGetGrowthAllAward>(server, OnGetGrowthAllAward);
    OnPlayerCell<Calls::OnGetLevelUpgradeAward>(server, OnGetLevelUpgradeAward);
    OnPlayerCell<Calls::OnGetPowerAward>(server, OnGetPowerAward);
    OnPlayerCell<Calls::OnUnlockPowerActivityAward>(server, OnUnlockPowerActivityAward);
});

}  // namespace
}  // namespace QZ::Server
