// The hire events of the empire service: the players of the role's empire that a boss event may hire beside the role,
// what a hire costs and earns, the popularity ranking and its daily award, and the hire result after a won fight.
#include "server/handlers/Hires.h"

#include <fmt/format.h>

#include "player/records/PlayerCards.h"
#include "player/records/RewardRecords.h"
#include "protocol/Empires.h"
#include "protocol/RecordPushes.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "server/state/Hires.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

// Three rows of the hire screen.
constexpr int kHireable = 9;
// An entry with hired players needs an empire: the show condition "已经加入帝国" fails.
constexpr int kNoEmpire = 11500 + static_cast<int>(GameEventShowCondition::已经加入帝国);
constexpr int kHireCostItems = 12206;

// The ranking's award: 0 waits to be claimed, 1 there is none, 2 it was claimed today.
constexpr int kAwardWaits = 0;
constexpr int kNoAward = 1;
constexpr int kAwardClaimed = 2;
// Refusals of the claim: no popularity, no place among those awarded, claimed today.
constexpr int kNoPopularity = 16001;
constexpr int kNotAwarded = 16002;
constexpr int kClaimed = 16003;
// The places that the ranking shows, and those whose players may claim its award once a day.
constexpr int kRankingPlaces = 50;
constexpr int kAwardedPlaces = 20;
constexpr char kRankingAward[] = "雇佣_人气奖励";

int Today(LocalServer& server) {
    const QZBase::DateTime now = server.Now();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

// The players of the population in the role's empire nearest to its level; none outside every empire.
std::vector<const OtherPlayer*> HireableFor(LocalServer& server, int uid, const PlayerRecord& record) {
    std::vector<const OtherPlayer*> hireable;
    const int empire = EmpireOf(server, uid);
    if (empire == 0) return hireable;
    for (const OtherPlayer* player : server.State<Population>().Near(record.Level, Population::kCount)) {
        if (PopulationEmpire(player->UID) == empire) hireable.push_back(player);
        if (std::ssize(hireable) == kHireable) break;
    }
    return hireable;
}

Message GetEventBossPlayerList(const Calls::GetEventBossPlayerList&, Call& call) {
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record.has_value());
    QZBase::MemoryStreamIntDic list;
    int count = 0;
    for (const OtherPlayer* player : HireableFor(call.Server, call.From.UID, *record))
        list.Set(count++, FightUser{.UID = player->UID,
                                    .HeadStr = player->HeadIcon,
                                    .Nick = player->Nick,
                                    .Work = player->Work,
                                    .Power = player->Power});
    return Ok(Calls::HireablesReply{.Count = count, .List = list});
}

// Its place, 0 outside the ranking.
int PlaceOf(LocalServer& server, int uid) {
    const auto ranking = server.State<HireRecords>().Ranking(kRankingPlaces);
    const auto found = std::ranges::find(ranking, uid, &std::pair<int, int>::first);
    return found == ranking.end() ? 0 : static_cast<int>(found - ranking.begin()) + 1;
}

// What refuses the role's claim today, 0 when it may claim.
int ClaimRefusal(LocalServer& server, int uid) {
    HireRecords& hires = server.State<HireRecords>();
    if (hires.PopularityOf(uid) <= 0) return kNoPopularity;
    const int place = PlaceOf(server, uid);
    if (place == 0 || place > kAwardedPlaces) return kNotAwarded;
    if (hires.HasClaimed(uid, Today(server))) return kClaimed;
    return 0;
}

Message GetHireEventAwardState(const Calls::GetHireEventAwardState&, Call& call) {
    const int refusal = ClaimRefusal(call.Server, call.From.UID);
    return Ok(Calls::HireAwardStateReply{.HireAwardState = refusal == 0          ? kAwardWaits
                                                           : refusal == kClaimed ? kAwardClaimed
                                                                                 : kNoAward});
}

Message GetEventBossAward(const Calls::GetEventBossAward&, Call& call) {
    if (const int refusal = ClaimRefusal(call.Server, call.From.UID); refusal != 0) return Fail(refusal);
    call.Server.State<HireRecords>().Claim(call.From.UID, Today(call.Server));
    Player player(call.Server, call.From.UID);
    const std::vector<DropResult> drops = RollDrop(kRankingAward);
    const AwardResultData awards = Grant(call.Server, player, drops);
    player.Save();
    PushAfterReply(call.From, Calls::OnGetAward{.Awards = awards});
    return Ok();
}

HireRankData RankRow(LocalServer& server, int uid, int popularity, int place) {
    HireRankData row{.uid = uid, .rank = place, .hireValue = popularity};
    if (const OtherPlayer* player = server.State<Population>().Find(uid)) {
        row.name = player->Nick;
        row.work = player->Work;
        row.power = player->Power;
        row.head = player->HeadIcon;
    } else if (const std::optional<Role> role = server.State<Roles>().Find(uid)) {
        const std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
        const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
        row.name = role->Nick;
        row.work = role->Kind;
        row.power = attributes ? attributes->Power : 0;
        row.head = record ? record->HeadIcon : "";
        row.headFrame = record ? record->HeadFrame : "";
    }
    return row;
}

Message GetHireEventRankData(const Calls::GetHireEventRankData&, Call& call) {
    QZBase::MemoryStreamIntDic list;
    int place = 0;
    for (const auto& [uid, popularity] : call.Server.State<HireRecords>().Ranking(kRankingPlaces)) {
        ++place;
        list.Set(place - 1, RankRow(call.Server, uid, popularity, place));
    }
    return Ok(Calls::HireRankReply{.RankDataList = list,
                                   .MyHireValue = call.Server.State<HireRecords>().PopularityOf(call.From.UID)});
}

// The hired teammates of a record, left then right.
std::vector<std::pair<int, int>> TeammatesOf(const UserGameEventData& event) {
    std::vector<std::pair<int, int>> teammates;
    if (event.LeftUID != 0) teammates.emplace_back(event.LeftUID, event.LeftUserPower);
    if (event.RightUID != 0) teammates.emplace_back(event.RightUID, event.RightUserPower);
    return teammates;
}

// The ranking as the operator sees it: place, player, popularity and how often hired.
std::string RankingCommand(LocalServer& server) {
    std::string text;
    int place = 0;
    for (const auto& [uid, popularity] : server.State<HireRecords>().Ranking(kRankingPlaces)) {
        const HireRankData row = RankRow(server, uid, popularity, ++place);
        text += fmt::format("{}. {} {}: popularity {}, hired {}\n", place, uid, row.name, popularity,
                            server.State<HireRecords>().HiresOf(uid));
    }
    return text;
}

const Feature kHires([](LocalServer& server) {
    server.State<Population>();
    server.State<Players>();
    server.State<HireRecords>();
    OnCountryCall<Calls::GetEventBossPlayerList>(server, GetEventBossPlayerList);
    OnCountryCall<Calls::GetHireEventAwardState>(server, GetHireEventAwardState);
    OnCountryCall<Calls::GetEventBossAward>(server, GetEventBossAward);
    OnCountryCall<Calls::GetHireEventRankData>(server, GetHireEventRankData);
    server.Command("hire-ranking", "lists the hire ranking: popularity, and how often each player was hired",
                   [&server](Arguments&) { return RankingCommand(server); });
});

}  // namespace

std::string PayHires(Call& call, PlayerRecord& record, const UserGameEventData& event,
                     const std::function<bool(const std::string& price)>& owed) {
    const std::vector<std::pair<int, int>> teammates = TeammatesOf(event);
    if (teammates.empty()) return {};
    Require(EmpireOf(call.Server, call.From.UID) != 0, kNoEmpire);
    Require(event.LeftUID != event.RightUID, Errors::kData);
    const std::vector<const OtherPlayer*> hireable = HireableFor(call.Server, call.From.UID, record);
    // The cost group's first entry is the hire item, and its count the price of 50000 power.
    const std::string group = TableDef::GetTableString(TableDef::GAMEEVENT, event.EventID, TABGameEvent::EventBossCost);
    const auto& costs = ItemGroupStaticInfo::Get(group).ItemList;
    const bool priced = !group.empty() && !costs.empty() && costs.front().Kind == DEFBagKind::Item;
    int total = 0;
    for (const auto& [uid, power] : teammates) {
        const auto found = std::ranges::find(hireable, uid, &OtherPlayer::UID);
        Require(found != hireable.end() && (*found)->Power == power, Errors::kData);
        if (priced) total += GameEventStaticInfo::HireCost(power, costs.front().Count);
    }
    if (total <= 0) return {};
    std::string price = fmt::format("hire {} {}", costs.front().ID, total);
    if (!owed(price))
        TakeGoods(record, costs.front().ID, total,
                  {.Items = kHireCostItems, .Gold = kHireCostItems, .Diamonds = kHireCostItems});
    return price;
}

std::optional<Calls::OnGetHireEventOver> SettleHires(LocalServer& server, Player& player,
                                                     const UserGameEventData& event) {
    const int uid = player.UID();
    const std::vector<std::pair<int, int>> teammates = TeammatesOf(event);
    if (teammates.empty()) return std::nullopt;
    // Each hire earns the event's popularity, to the one hired and to the one who hired.
    const int popularity = TableDef::GetTableInt(TableDef::GAMEEVENT, event.EventID, TABGameEvent::HireValue);
    HireRecords& hires = server.State<HireRecords>();
    for (const auto& [teammate, power] : teammates) {
        hires.AddPopularity(teammate, popularity, true);
        hires.AddPopularity(uid, popularity, false);
    }
    // The result lists the hire events that ended, each once however many were hired for it.
    UserHireEventInfo info;
    info.AddHireEventInfo(std::to_string(event.EventID), event.EventID);
    const std::string drop = TableDef::GetTableString(TableDef::GAMEEVENT, event.EventID, TABGameEvent::HireDrop);
    const std::vector<DropResult> drops = drop.empty() ? std::vector<DropResult>() : RollDrop(drop);
    const AwardResultData awards = Grant(server, player, drops);
    return Calls::OnGetHireEventOver{.InfoList = info, .Awards = awards};
}

}  // namespace QZ::Server
