/*
 * Answers the empire calls and keeps each role's membership, which lives in the EmpireMembers
 * state. The players of the population have no record there: their empire is worked out from the
 * UID whenever it is asked for, so counts and member pages join the two sources. When a role
 * enters, it is first enrolled if it has no membership record, and then its session gets the key
 * that every later call must bring back. Joining and leaving change EmpireMembers first and then
 * push the fresh member record to the client.
 */
#include "server/handlers/Empires.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "player/records/CountryUserData.h"
#include "protocol/Empires.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "server/handlers/Trades.h"
#include "server/handlers/Wars.h"
#include "server/state/Empires.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// One code for a wrong UID, a session without a key and a key that does not match; see
// RequireCountryKey.
constexpr int kBadKey = 10002;
// The members that an empire takes, and the hours after leaving before a role may join another.
constexpr int kMaxMembers = 500;
// The members of a page.
constexpr int kPageSize = 10;
// The name of a table parameter, not a number of hours. TryJoinCountry adds its value to the date
// of leaving, and EmpireCommand subtracts the same value to cancel the wait.
constexpr char kRejoinHours[] = "帝国_脱离冷却";
// Why a role is out of its empire, as "QuitCountry" says: the operator put it out, or it left.
constexpr int kResetByOperator = 0;
constexpr int kLeft = 1;

// The empires of table "country", by key.
std::vector<int> Empires() {
    std::vector<int> empires;
    Tables().ForAllTable(TableDef::Country, [&empires](int key, const TabRow&) { empires.push_back(key); });
    // FewestMembers breaks ties by this order and PopulationEmpire uses it as an index, so both
    // need the same order on each call.
    std::ranges::sort(empires);
    return empires;
}

// Roles and population count alike. The loop runs over the same UIDs as the one in MemberPage; if
// only one of them changed, the count shown for an empire would no longer match its pages.
int MembersOf(LocalServer& server, int empire) {
    int members = server.State<EmpireMembers>().RolesIn(empire);
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid)
        members += PopulationEmpire(uid) == empire ? 1 : 0;
    return members;
}

// The empire with the fewest members, the first by key among equals; 0 without empires.
int FewestMembers(LocalServer& server) {
    int fewest = 0;
    int members = 0;
    for (const int empire : Empires()) {
        const int count = MembersOf(server, empire);
        // A fewest of 0 marks that nothing is chosen yet, so the first empire is taken whatever
        // its count. With counts 12, 9 and 9 under keys 1, 2 and 3, key 1 is taken first, key 2
        // replaces it, and key 3 fails the strict comparison.
        if (fewest == 0 || count < members) std::tie(fewest, members) = std::tuple(empire, count);
    }
    return fewest;
}

// A role that has never been in an empire joins one; once only, so that one that left stays out.
void Enrol(LocalServer& server, int uid) {
    EmpireMembers& members = server.State<EmpireMembers>();
    // The record stays after a role leaves, with CountryID 0, so finding any record at all is
    // enough to stop here.
    if (members.Find(uid)) return;
    if (const int empire = FewestMembers(server); empire != 0) members.Join(uid, empire, server.Now());
}

// Each of the four lookups may find nothing, and its fields then fall back to 0 or an empty text
// instead of failing the call. A role that has left thus still gets a record, with CountryID 0 and
// its OutDate.
CountryUserData MemberRecord(LocalServer& server, int uid) {
    const std::optional<EmpireMember> member = server.State<EmpireMembers>().Find(uid);
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    const std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return {.UID = uid,
            .Nick = role ? role->Nick : "",
            .Power = attributes ? attributes->Power : 0,
            .HeadIcon = record ? record->HeadIcon : "",
            .HeadFrameIcon = record ? record->HeadFrame : "",
            .Work = role ? role->Kind : 0,
            .CountryID = member ? member->CountryID : 0,
            .JoinDate = member ? member->JoinDate : "",
            .OutDate = member ? member->OutDate : "",
            .TotalCost = member ? member->TotalCost : 0,
            .CurCost = member ? member->CurCost : 0,
            .JoinLv = member ? member->JoinLv : 0,
            .Online = server.SessionOf(uid) ? 1 : 0,
            .Level = record ? record->Level : 0};
}

// Built from the player alone, as there is no membership to look up. Fields not named here, such
// as the dates, the costs and Online, keep their defaults.
CountryUserData PopulationMember(const OtherPlayer& player) {
    return {.UID = player.UID,
            .Nick = player.Nick,
            .Power = player.Power,
            .HeadIcon = player.HeadIcon,
            .Work = player.Work,
            .CountryID = PopulationEmpire(player.UID),
            .JoinLv = 1,
            .Level = player.Level};
}

// An empire as it stands; none for a key that names no empire.
std::optional<CountryData> EmpireRecord(LocalServer& server, int empire) {
    if (empire == 0 || !Tables().HasTab(TableDef::Country, empire)) return std::nullopt;
    // The column holds a text, which ToInt turns into an empire's key, as EmpireCommand does with
    // a typed one.
    const auto partner = [empire](TabColumn column) {
        return QZBase::StringEx::ToInt(TableDef::GetTableString(TableDef::Country, empire, column));
    };
    // MaxPlayer and CurPlayer are the same limit and count that TryJoinCountry compares, so the
    // client sees what a join is judged by.
    return CountryData{.CountryID = empire,
                       .Level = 1,
                       .MaxPlayer = kMaxMembers,
                       .CurPlayer = MembersOf(server, empire),
                       .BusiCountry = partner(TABCountry::InitBusi),
                       .EnemyCountry = partner(TABCountry::InitEmeny)};
}

// A page of its members, from 1: its roles, the first to join first, then the players of the population.
CountryPlayer MemberPage(LocalServer& server, int empire, int page) {
    CountryPlayer players;
    // A page below 1 would become a huge index in the unsigned arithmetic below.
    if (empire == 0 || page < 1) return players;
    std::vector<int> uids = server.State<EmpireMembers>().RolesOf(empire);
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        if (PopulationEmpire(uid) == empire) uids.push_back(uid);
    }
    // Page 1 starts at index 0 and page 3 at 20. With 23 members, page 3 holds the last three and
    // page 4 is empty, which is no error.
    const std::size_t first = static_cast<std::size_t>(page - 1) * kPageSize;
    for (std::size_t i = first; i < uids.size() && i < first + kPageSize; ++i) {
        const OtherPlayer* other = server.State<Population>().Find(uids[i]);
        // Entries are keyed from 0 on each page, and Count ends as the number on this page, not in
        // the empire.
        players.PlayerDic.Set(players.Count++, other ? PopulationMember(*other) : MemberRecord(server, uids[i]));
    }
    return players;
}

// Tells the role's client, if it is online, that its membership changed, and why it is out when it left.
void TellMembership(LocalServer& server, int uid, std::optional<int> quitType = std::nullopt) {
    Session* session = server.SessionOf(uid);
    if (!session) return;
    if (quitType) Push(*session, Calls::QuitCountry{.Type = *quitType});
    // The record is read at this moment, so a caller must finish its Join or Leave first, or the
    // client would be sent the old membership.
    Push(*session, Calls::RefCountryUser{.Data = MemberRecord(server, uid)});
}

// The sign-on, once the role has an empire if it is to have one.
void EnterEmpire(LocalServer& server, Session& session, int uid) {
    Enrol(server, uid);
    // Kept in the session and replaced at each entry. It is set before the push, so that a call
    // bringing the pushed key finds it in place.
    session.CountryKey = Session::NewServiceKey();
    Push(session, Calls::OnCountry{.NKey = session.CountryKey});
}

Message GetSelfData(const Calls::GetSelfData&, Call& call) {
    const int uid = call.From.UID;
    return Ok(Calls::MemberReply{.Data = MemberRecord(call.Server, uid),
                                 .Busi = TradeRun(call.Server, uid),
                                 .Count = TradeCounts(call.Server, uid),
                                 .DWar = WarOfRole(call.Server, uid),
                                 .UWar = WarRecordOf(call.Server, uid)});
}

Message GetCountryData(const Calls::GetCountryData& request, Call& call) {
    const std::optional<CountryData> empire = EmpireRecord(call.Server, request.cid);
    Require(empire.has_value());
    return Ok(Calls::EmpireReply{.Data = empire});
}

// Lists the caller's own empire. A role without one gets an empty page rather than a refusal,
// since EmpireOf gives 0.
Message GetCountryPlayer(const Calls::GetCountryPlayer& request, Call& call) {
    return Ok(Calls::GetCountryPlayer::Reply{
        .Player = MemberPage(call.Server, EmpireOf(call.Server, call.From.UID), request.Page)});
}

Message GetCountryDataAndPlayer(const Calls::GetCountryDataAndPlayer& request, Call& call) {
    const int empire = request.cid;
    const std::optional<CountryData> data = EmpireRecord(call.Server, empire);
    Require(data.has_value());
    return Ok(
        Calls::GetCountryDataAndPlayer::Reply{.Data = data, .Player = MemberPage(call.Server, empire, request.Page)});
}

Message TryJoinCountry(const Calls::TryJoinCountry& request, Call& call) {
    const int empire = request.cid;
    Require(Tables().HasTab(TableDef::Country, empire));
    EmpireMembers& members = call.Server.State<EmpireMembers>();
    const std::optional<EmpireMember> member = members.Find(call.From.UID);
    // A record with CountryID 0 belongs to a role that has left and may go on. A member is refused
    // even when it names its own empire.
    Require(!member || member->CountryID == 0, Calls::TryJoinCountry::kInOtherEmpire);
    Require(MembersOf(call.Server, empire) < kMaxMembers, Calls::TryJoinCountry::kEmpireFull);
    // A role without a record, or whose OutDate gives no date, has no wait.
    if (const auto left = member ? QZBase::DateTime::Parse(member->OutDate) : std::nullopt) {
        const auto wait = *left + std::chrono::hours(Tables().GetParameter<int>(kRejoinHours)) - call.Server.Now();
        // Rounded up, so that a part of a second still counts: with 0.4 seconds left the role is
        // refused and told 1, where truncation would give 0 and let it in early.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
        if (seconds > 0) {
            return Fail(Calls::TryJoinCountry::kRejoinWait,
                        Calls::Values(Calls::TryJoinCountry::Reply{.Sec = static_cast<int>(seconds)}));
        }
    }
    members.Join(call.From.UID, empire, call.Server.Now());
    TellMembership(call.Server, call.From.UID);
    return Ok();
}

Message OutCountry(const Calls::OutCountry& request, Call& call) {
    Require(EmpireOf(call.Server, call.From.UID) == request.cid);
    // A role without an empire that sends cid 0 passes the check above, so 0 must be refused by
    // itself.
    Require(request.cid != 0);
    call.Server.State<EmpireMembers>().Leave(call.From.UID, call.Server.Now());
    TellMembership(call.Server, call.From.UID, kLeft);
    return Ok();
}

// "empire UID KEY" puts the role into the empire of that key of table "country" at once; without a key it leaves
// its empire, with no wait before it may join another.
std::string EmpireCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    EmpireMembers& members = server.State<EmpireMembers>();
    if (arguments.AtEnd()) {
        // A role already out is left as it is; going on would give it a new leaving date.
        if (EmpireOf(server, uid) == 0) return "";
        // The leave is dated back by the whole wait. If the parameter is 24, a role put out at
        // noon counts as having left at noon the day before, and TryJoinCountry finds 0 seconds
        // left.
        members.Leave(uid, server.Now() - std::chrono::hours(Tables().GetParameter<int>(kRejoinHours)));
        TellMembership(server, uid, kResetByOperator);
        return "";
    }
    const std::string key = arguments.Word();
    const int empire = QZBase::StringEx::ToInt(key);
    if (!Tables().HasTab(TableDef::Country, empire)) throw CommandError(fmt::format("there is no empire {}", key));
    // Unlike TryJoinCountry, this checks neither the member limit nor the wait nor a present
    // membership, so it can move a role straight from one empire to another.
    members.Join(uid, empire, server.Now());
    TellMembership(server, uid);
    return "";
}

const Feature kEmpires([](LocalServer& server) {
    server.State<Players>();
    server.State<EmpireMembers>();
    server.State<Population>();
    Roles& roles = server.State<Roles>();
    roles.OnCreate([&server](const Role& role) { Enrol(server, role.UID); });
    // Entry enrols again for roles that have no membership record yet; for the others Enrol
    // changes nothing.
    roles.OnEntry([&server](Session& session, int uid) { EnterEmpire(server, session, uid); });
    // OnCountryCall checks UID and key before the handler runs, so the handlers do not repeat it.
    // A new empire call should be registered the same way.
    OnCountryCall<Calls::GetSelfData>(server, GetSelfData);
    OnCountryCall<Calls::GetCountryData>(server, GetCountryData);
    OnCountryCall<Calls::GetCountryPlayer>(server, GetCountryPlayer);
    OnCountryCall<Calls::GetCountryDataAndPlayer>(server, GetCountryDataAndPlayer);
    OnCountryCall<Calls::TryJoinCountry>(server, TryJoinCountry);
    OnCountryCall<Calls::OutCountry>(server, OutCountry);
    server.Command("empire UID [KEY]", "puts a role into the empire KEY of table \"country\", or out of its empire",
                   [&server](Arguments& arguments) { return EmpireCommand(server, arguments); });
});

}  // namespace

int PopulationEmpire(int uid) {
    const std::vector<int> empires = Empires();
    // With empires 1, 2 and 3, UID 100 gives 100 % 3 = 1 and so the second key, 2. Nothing is
    // stored, so adding or removing a table row reassigns players. The empty case must come first,
    // as the remainder by 0 is undefined.
    return empires.empty() ? 0 : empires[static_cast<std::size_t>(uid) % empires.size()];
}

void TellMember(LocalServer& server, int uid) { TellMembership(server, uid); }

int EmpireOf(LocalServer& server, int uid) {
    const std::optional<EmpireMember> member = server.State<EmpireMembers>().Find(uid);
    // 0 stands both for a role never enrolled and for one that has left.
    return member ? member->CountryID : 0;
}

void RequireCountryKey(const Call& call, int uid, int key) {
    // A session key of 0 means no sign-on, so a request that brings 0 is not taken as a match for
    // it.
    Require(uid == call.From.UID && call.From.CountryKey != 0 && key == call.From.CountryKey, kBadKey);
}

}  // namespace QZ::Server
