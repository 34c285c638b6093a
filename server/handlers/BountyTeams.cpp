// The bounty teams of the team fights: opening one with a stake, joining one for a share of its pool, leaving it with
// a share, and what the event service tells of them. The fights themselves are adventure events of their own.
#include "server/state/BountyTeams.h"

#include <random>

#include <fmt/format.h>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "network/calls/MSGCFG.h"
#include "protocol/Events.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace std::chrono_literals;

constexpr int kItems = 10020;
constexpr int kGold = 10021;
constexpr int kDiamonds = 10022;
constexpr int kTooEarly = 10016;
// Of the fight log.
constexpr int kNoTeamID = 10011;

constexpr int kFighting = 1;
constexpr int kItemAward = 1;
// A member may leave a team once it has been open this long.
constexpr auto kLeastStay = 5min;
constexpr int kOpponents = 5;
constexpr char kAutoTeamLevel[] = "各功能开放等级_自动开团";

// Gold and diamonds are staked from the purse, other items from the bag.
void PayStake(PlayerRecord& record, int itemId, int count) {
    TakeGoods(record, itemId, count, {.Items = kItems, .Gold = kGold, .Diamonds = kDiamonds});
}

GameEventPVPUser MemberOf(LocalServer& server, const PlayerRecord& record, int uid) {
    const Role role = server.State<Roles>().Find(uid).value();
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return {.UID = uid,
            .Power = attributes ? attributes->Power : 0,
            .Nick = role.Nick,
            .Equip = Population::ShownLook(record.ModelClothBag.CurUse, record.ModelWeaponBag.CurUse),
            .Work = role.Kind,
            .HeadIcon = record.HeadIcon,
            .HeadFrame = record.HeadFrame};
}

Message OnCreatePVPTeam(const Calls::OnCreatePVPTeam& request, Call& call, Player& player) {
    BountyTeams& teams = call.Server.State<BountyTeams>();
    Require(!teams.OfMember(player.UID()), Errors::kData);
    const std::optional<StakeTier> tier = StakeTier::Of(*request.AKind);
    const int places = *request.UserCount;
    Require(tier && places >= 1 && places <= BountyTeams::kPlaces, Errors::kData);
    PayStake(*player, tier->ItemID, tier->OpenerPays());
    GameEventPVPTeam team{.State = kFighting,
                          .StartTime = call.Server.Now().ToString(),
                          .AwardKind = kItemAward,
                          .AwardID = tier->ItemID,
                          .AwardCount = tier->Count,
                          .OpenUCount = places};
    TakePlace(team, MemberOf(call.Server, *player, player.UID()), places);
    return Ok(Calls::TeamReply{.Team = teams.Open(team, QZBase::StringEx::ToInt(tier->Key))});
}

// A team of the population that a role joins fills its last places with players of the population near the role's
// level who are in no team, each paying a member's share, so that the role fights three against three.
void FillFromPopulation(LocalServer& server, BountyTeams& teams, GameEventPVPTeam& team, int level) {
    if (!team.TeamID.starts_with('P')) return;
    for (const OtherPlayer* other : server.State<Population>().Near(level, Population::kCount)) {
        if (team.UserCount() >= team.OpenUCount) return;
        if (team.IsInTeam(other->UID) || teams.OfMember(other->UID)) continue;
        const int share = team.CalcPartAwardCount(2);
        TakePlace(team, BountyTeams::MemberOf(*other), team.OpenUCount);
        team.AwardCount += share;
    }
}

Message OnJoinPVPTeam(const Calls::OnJoinPVPTeam& request, Call& call, Player& player) {
    BountyTeams& teams = call.Server.State<BountyTeams>();
    Require(!teams.OfMember(player.UID()), Errors::kData);
    std::optional<GameEventPVPTeam> team = teams.Find(*request.TeamID);
    Require(team && !team->IsEmpty() && team->UserCount() < team->OpenUCount, Errors::kData);
    // The price is a member's share of the pool as it stands, in the pool's item.
    const int price = team->CalcPartAwardCount(2);
    Require(*request.ItemID == team->AwardID && *request.ItemCount == price, Errors::kData);
    PayStake(*player, team->AwardID, price);
    TakePlace(*team, MemberOf(call.Server, *player, player.UID()), team->OpenUCount);
    team->AwardCount += price;
    FillFromPopulation(call.Server, teams, *team, player->Level);
    teams.Save(*team);
    return Ok(Calls::TeamReply{.Team = team});
}

// The leaving member takes a share of the pool; a team that nobody is left in closes.
Message OnQuitPVPTeam(const Calls::OnQuitPVPTeam&, Call& call, Player& player) {
    BountyTeams& teams = call.Server.State<BountyTeams>();
    std::optional<GameEventPVPTeam> team = teams.OfMember(player.UID());
    Require(team.has_value(), Errors::kData);
    const auto opened = QZBase::DateTime::Parse(team->StartTime).value_or(call.Server.Now());
    if (const auto wait = opened + kLeastStay - call.Server.Now(); wait > 0s)
        return Fail(kTooEarly, {{"Sec", static_cast<int>(std::chrono::ceil<std::chrono::seconds>(wait).count())}});
    const int share = team->CalcPartAwardCount(1);
    if (share > 0) {
        const DropResult paid{DropKind::Item, team->AwardID, share};
        Grant(*player, std::span(&paid, 1));
    }
    team->AwardCount -= share;
    LeavePlace(*team, player.UID());
    if (team->IsEmpty()) {
        teams.Remove(team->TeamID);
    } else {
        teams.Save(*team);
    }
    return Ok();
}

Message OnGetPVPTeam(const Calls::OnGetPVPTeam&, Call& call) {
    const std::optional<GameEventPVPTeam> team = call.Server.State<BountyTeams>().OfMember(call.From.UID);
    return Ok(Calls::TeamReply{.Team = team});
}

// The teams of a tier that have a place free, of at least the places asked for.
Message OnSearchPVPTeam(const Calls::OnSearchPVPTeam& request, Call& call) {
    BountyTeams& teams = call.Server.State<BountyTeams>();
    teams.KeepPopulationTeams(call.Server.Now());
    const int tier = *request.AKind;
    const int places = *request.UCount;
    KeyValues found;
    for (const GameEventPVPTeam& team : teams.All()) {
        if (std::ssize(found) == PVPTeamList::kMaxTeams) break;
        if (teams.TierOf(team.TeamID) != tier || team.OpenUCount < places || team.UserCount() >= team.OpenUCount ||
            team.IsInTeam(call.From.UID))
            continue;
        found.push_back({fmt::format("Team_{}", found.size()), team});
    }
    return Ok(found);
}

// Whether every member is one of the population, whose fighters the battle can fetch.
bool IsOfPopulation(LocalServer& server, const GameEventPVPTeam& team) {
    for (const int uid : {team.UID1, team.UID2, team.UID3}) {
        if (uid != 0 && !server.State<Population>().Find(uid)) return false;
    }
    return true;
}

// A few fighting teams with a pool, for a role whose own team fights.
Message OnRandomPVPTeam(const Calls::OnRandomPVPTeam&, Call& call) {
    BountyTeams& teams = call.Server.State<BountyTeams>();
    teams.KeepPopulationTeams(call.Server.Now());
    const std::optional<GameEventPVPTeam> own = teams.OfMember(call.From.UID);
    Require(own && (own->State == 1 || own->State == 3), Errors::kData);
    std::vector<GameEventPVPTeam> opponents;
    for (GameEventPVPTeam& team : teams.All()) {
        if (team.TeamID != own->TeamID && (team.State == 1 || team.State == 3) && team.AwardCount > 0 &&
            IsOfPopulation(call.Server, team))
            opponents.push_back(std::move(team));
    }
    // The server's own draws, which its seed makes those of every run.
    std::mt19937 draw(static_cast<unsigned>(QZBase::QZRandom::NextInt()));
    std::ranges::shuffle(opponents, draw);
    if (std::ssize(opponents) > kOpponents) opponents.resize(kOpponents);
    return Ok(Calls::OnRandomPVPTeam::Reply{.DTeam = QZBase::MemoryStreamIntDic::FromIMSList(opponents)});
}

// A role that has reached the level of the automatic team takes part in the team fights.
Message OnGetEnterPVPUser(const Calls::OnGetEnterPVPUser&, Call& call) {
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record.has_value());
    const int level = Tables().GetParameter<int>(kAutoTeamLevel);
    return Ok(Calls::OnGetEnterPVPUser::Reply{.IsEnter = level > 0 && record->Level >= level ? 1 : 0});
}

Message OnGetPVPFightResultInfo(const Calls::OnGetPVPFightResultInfo& request, Call& call) {
    const std::string teamId = *request.TeamID;
    if (teamId.empty()) return Fail(kNoTeamID);
    BountyTeams& teams = call.Server.State<BountyTeams>();
    if (!teams.Find(teamId)) return Fail(Errors::kData);
    // A team that has not fought yet has an empty log, which is no refusal.
    const std::vector<PVPFightResultInfo> fights = teams.FightsOf(teamId);
    return Ok(
        Calls::OnGetPVPFightResultInfo::Reply{.PVPFightResultInfos = QZBase::MemoryStreamIntDic::FromIMSList(fights)});
}

const Feature kBountyTeams([](LocalServer& server) {
    server.State<Players>();
    server.State<BountyTeams>();
    OnPlayerCell<Calls::OnCreatePVPTeam>(server, OnCreatePVPTeam);
    OnPlayerCell<Calls::OnJoinPVPTeam>(server, OnJoinPVPTeam);
    OnPlayerCell<Calls::OnQuitPVPTeam>(server, OnQuitPVPTeam);
    OnRole<Calls::OnGetPVPTeam>(server, OnGetPVPTeam);
    OnRole<Calls::OnSearchPVPTeam>(server, OnSearchPVPTeam);
    OnRole<Calls::OnRandomPVPTeam>(server, OnRandomPVPTeam);
    OnRole<Calls::OnGetEnterPVPUser>(server, OnGetEnterPVPUser);
    OnRole<Calls::OnGetPVPFightResultInfo>(server, OnGetPVPFightResultInfo);
});

}  // namespace
}  // namespace QZ::Server
