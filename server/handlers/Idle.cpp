// What the role gains while it idles in the world, and the treasure hunt that runs while the player is away.
#include "protocol/Rewards.h"
#include "protocol/Trips.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace std::chrono_literals;
using QZBase::DateTime;

// The world shows its reward once this much has gathered; more than the longest hunt does not gather.
constexpr auto kShortestIdle = 10min;
constexpr int kNoTime = 10011;
constexpr int kTooSoon = 10012;
constexpr int kNoStart = 10250;

// The hunt's errors.
constexpr int kBadDuration = 10012;
// The same number means different things to different calls: 10013 is too few points when a hunt
// starts, no hunt when its award is asked for, and too many points when an item adds them. A code
// can be read only together with the call that failed.
constexpr int kTooFewPoints = 10013;
constexpr int kNoHunt = 10013;
constexpr int kWrongItem = 10011;
constexpr int kPointsFull = 10013;

int Parameter(std::string_view name) { return Tables().GetParameter<int>(name); }

// The parameter counts hours, so 8 becomes 480 minutes. It limits both the idle time that is paid
// and the length of a planned hunt.
std::chrono::minutes Longest() { return std::chrono::hours(Parameter("躺赢寻宝_最大寻宝时长")); }

// Gold and experience for so many minutes, at the rates of the hunt.
std::vector<DropResult> Earnings(std::chrono::minutes minutes) {
    const auto count = static_cast<int>(minutes.count());
    std::vector<DropResult> earnings;
    // A rate of 5 over 90 minutes gives 450. A product of zero adds no entry, so the list may hold
    // two drops, one or none.
    if (const int gold = Parameter("躺赢寻宝_每分钟掉落金币") * count; gold > 0)
        earnings.push_back({DropKind::Item, SpecialItem::GoldID(), gold});
    if (const int exp = Parameter("躺赢寻宝_每分钟掉落经验") * count; exp > 0)
        earnings.push_back({DropKind::Item, SpecialItem::ExpID(), exp});
    return earnings;
}

// Idling that began after the server's time, whose clock has gone back, begins again now.
Message GetOnHookStartTime(const Calls::GetOnHookStartTime&, Call& call, Player& player) {
    const DateTime now = call.Server.Now();
    const std::optional<DateTime> since = DateTime::Parse(player->IdleSince);
    // A start that is missing or unreadable is also set to now. A valid one stays as it is, so
    // asking again does not restart the wait.
    if (!since || *since > now) player->IdleSince = now.ToString();
    return Ok(Calls::GetOnHookStartTime::Reply{.STIME = player->IdleSince});
}

Message GetOnHookAward(const Calls::GetOnHookAward&, Call& call, Player& player) {
    Require(!player->IdleSince.empty(), kNoStart);
    const std::optional<DateTime> since = DateTime::Parse(player->IdleSince);
    Require(since.has_value(), kNoTime);
    const DateTime now = call.Server.Now();
    // Only whole minutes count: 10 minutes 59 seconds pay for 10. A start later than now gives a
    // negative span, which the next check refuses as too soon.
    const auto idled = std::chrono::floor<std::chrono::minutes>(now - *since);
    Require(idled >= kShortestIdle, kTooSoon);
    const AwardResultData award = Grant(call.Server, player, Earnings(std::min(idled, Longest())));
    // The start moves to now, not to the end of the paid minutes, so left-over seconds and time
    // beyond the limit are not carried into the next award.
    player->IdleSince = now.ToString();
    return Ok(Calls::GetOnHookAward::Reply{.STIME = player->IdleSince, .Awards = award});
}

// A hunt that began after the server's time, whose clock has gone back, starts again from now, for as long: nobody
// waits for the clock to come back to where it was.
OfflineTreasureData& Hunt(Call& call, Player& player) {
    OfflineTreasureData& hunt = player->OfflineTreasure;
    hunt.UID = player.UID();
    const std::optional<DateTime> start = DateTime::Parse(hunt.StartTime);
    const std::optional<DateTime> end = DateTime::Parse(hunt.EndTime);
    // The end moves together with the start to keep the planned length: a hunt from 10:00 to 13:00
    // met by a clock at 8:00 becomes 8:00 to 11:00.
    if (const DateTime now = call.Server.Now(); start && end && now < *start) {
        hunt.StartTime = now.ToString();
        hunt.EndTime = (now + (*end - *start)).ToString();
    }
    return hunt;
}

// Hunt runs again here even after a handler has called it. The second pass finds a start that is
// no longer ahead of the clock and leaves the times alone.
Message HuntReply(Call& call, Player& player) { return Ok(Calls::HuntReply{.OffData = Hunt(call, player)}); }

Message CheckRefrashOTreasurePoints(const Calls::CheckRefrashOTreasurePoints&, Call& call, Player& player) {
    OfflineTreasureData& hunt = Hunt(call, player);
    const std::string today = call.Server.Now().ToString("yyyy-MM-dd");
    // The day is compared as text, so the stored time has to begin with year, month and day in
    // this same form. An empty time matches no day and gets the points.
    if (!hunt.LastGivePointTime.starts_with(today)) {
        // The gift stops at the cap but never lowers a higher balance. With a cap of 100 and a
        // gift of 30, 80 becomes 100 and 120 stays 120.
        hunt.CurTreasurePoints = std::min(hunt.CurTreasurePoints + Parameter("躺赢寻宝_每日发放寻宝点数"),
                                          std::max(hunt.CurTreasurePoints, Parameter("躺赢寻宝_最高累计寻宝点数")));
        hunt.LastGivePointTime = call.Server.Now().ToString();
    }
    return HuntReply(call, player);
}

Message OnAddOTreasurePointsByItem(const Calls::OnAddOTreasurePointsByItem& request, Call& call, Player& player) {
    Require(Parameter("02功能开关_离线寻宝购买点数开关") != 0, Errors::kData);
    const int itemId = request.ItemID;
    const int count = request.Count;
    const int each = NumberForItem("躺赢寻宝_增加寻宝点数物品", itemId);
    Require(each > 0, kWrongItem);
    OfflineTreasureData& hunt = Hunt(call, player);
    const long long points = hunt.CurTreasurePoints + 1LL * each * std::max(count, 0);
    // Unlike the daily gift, this is refused whole rather than cut to the cap, and before the item
    // is taken. With a cap of 100, 90 points and an item worth 20 fail.
    Require(points <= Parameter("躺赢寻宝_最高累计寻宝点数"), kPointsFull);
    TakeItems(*player, itemId, count);
    hunt.CurTreasurePoints = static_cast<int>(points);
    return HuntReply(call, player);
}

Message OnTryGetOffTreasureData(const Calls::OnTryGetOffTreasureData&, Call& call, Player& player) {
    return HuntReply(call, player);
}

Message OnStartOfflineTreasure(const Calls::OnStartOfflineTreasure& request, Call& call, Player& player) {
    OfflineTreasureData& hunt = Hunt(call, player);
    // The kept treasures mark a hunt as open. One that has ended but was not collected still
    // blocks a new one.
    Require(!hunt.TreasureDataDic.has_value(), Errors::kData);
    const std::vector<SingleTreasureData> treasures = OfflineTreasureData::ConvertDataToT(*request.SelectData);
    Require(!treasures.empty() && std::ssize(treasures) <= Parameter("躺赢寻宝_选择寻宝内容上限"), Errors::kData);
    long long points = 0;
    std::chrono::minutes duration{};
    for (const SingleTreasureData& treasure : treasures) {
        Require(Tables().HasTab(TableDef::OfflineTreasure, treasure.ID) && treasure.TreasureNums >= 1 &&
                    treasure.TreasureNums <= 1000,
                Errors::kData);
        const OfflineTreasureStaticInfo& row = OfflineTreasureStaticInfo::Get(treasure.ID);
        points += 1LL * row.CostPoints * treasure.TreasureNums;
        // Treasures run one after another, so their times add up: four of 10 minutes take 40. The
        // row is read only after HasTab has confirmed its ID.
        duration += std::chrono::minutes(row.Time) * treasure.TreasureNums;
    }
    Require(duration > std::chrono::minutes(0) && duration <= Longest(), kBadDuration);
    Require(points <= hunt.CurTreasurePoints, kTooFewPoints);
    // Points are spent only after every check has passed. The cast cannot overflow, because the
    // cost is at most the balance, which is an int.
    hunt.CurTreasurePoints -= static_cast<int>(points);
    const DateTime now = call.Server.Now();
    hunt.StartTime = now.ToString();
    hunt.EndTime = (now + duration).ToString();
    QZBase::MemoryStreamIntDic kept;
    for (const SingleTreasureData& treasure : treasures) kept.Set(treasure.ID, treasure);
    hunt.TreasureDataDic = kept;
    return HuntReply(call, player);
}

Message OnGetOfflineTreasureAward(const Calls::OnGetOfflineTreasureAward&, Call& call, Player& player) {
    OfflineTreasureData& hunt = Hunt(call, player);
    Require(hunt.TreasureDataDic.has_value(), kNoHunt);
    const std::optional<DateTime> start = DateTime::Parse(hunt.StartTime);
    const std::optional<DateTime> end = DateTime::Parse(hunt.EndTime);
    Require(start && end, kNoHunt);
    Require(call.Server.Now() >= *end, kTooSoon);

    // The pay follows the planned length, not the time waited, so collecting late brings no more.
    std::vector<DropResult> drops = Earnings(std::chrono::floor<std::chrono::minutes>(*end - *start));
    for (const SingleTreasureData& treasure : OfflineTreasureData::ConvertDataToT(hunt.TreasureDataDic)) {
        const std::string dropSys = OfflineTreasureStaticInfo::Get(treasure.ID).DropSys;
        for (int roll = 0; roll < treasure.TreasureNums; ++roll)
            std::ranges::copy(RollDrop(dropSys), std::back_inserter(drops));
    }
    DropResult::CombineSameData(drops);
    const AwardResultData award = Grant(call.Server, player, drops);
    // Clearing the treasures lets OnStartOfflineTreasure accept the next hunt, and clearing the
    // times leaves Hunt none to shift in the reply below.
    hunt.TreasureDataDic.reset();
    hunt.StartTime.clear();
    hunt.EndTime.clear();
    return Ok(Calls::OnGetOfflineTreasureAward::Reply{.ARD = award, .OffData = Hunt(call, player)});
}

const Feature kIdle([](LocalServer& server) {
    OnPlayerCell<Calls::GetOnHookStartTime>(server, GetOnHookStartTime);
    OnPlayerCell<Calls::GetOnHookAward>(server, GetOnHookAward);
    OnPlayerCell<Calls::CheckRefrashOTreasurePoints>(server, CheckRefrashOTreasurePoints);
    OnPlayerCell<Calls::OnAddOTreasurePointsByItem>(server, OnAddOTreasurePointsByItem);
    OnPlayerCell<Calls::OnTryGetOffTreasureData>(server, OnTryGetOffTreasureData);
    OnPlayerCell<Calls::OnStartOfflineTreasure>(server, OnStartOfflineTreasure);
    OnPlayerCell<Calls::OnGetOfflineTreasureAward>(server, OnGetOfflineTreasureAward);
});

}  // namespace
}  // namespace QZ::Server
