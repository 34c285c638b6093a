/*
 * Keeps bounty teams and their fights in two database tables, each row holding a serialized record
 * beside the columns that are searched. Reads hand out decoded copies, so a change made with
 * `TakePlace` or `LeavePlace` lasts only once `Save` has written the team back. `Open` sets a
 * team's id and tier, and `Save` replaces the record alone. `KeepPopulationTeams` uses the same
 * calls to put the server's own teams in place under fixed ids.
 */
#include "server/state/BountyTeams.h"

#include <cmath>

#include <fmt/format.h>

#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using Game::GameEventPVPTeam;
using Game::GameEventPVPUser;
using Game::PVPFightResultInfo;
using Game::SqlStatement;
using QZBase::MemoryStreamEx::ConvertBytesToObj;
using QZBase::MemoryStreamEx::ConvertObjToBytes;

constexpr int kFighting = 1;
constexpr int kItemAward = 1;
constexpr char kSystemShare[] = "团战PVP_系统注入奖池比例";
constexpr float kDefaultSystemShare = 0.3f;

// Throws on a record that cannot be read instead of passing over it, so one such team also stops
// `All` and `OfMember`.
template <class Record>
Record Decoded(const Game::TabCell& cell) {
    auto record = ConvertBytesToObj<Record>(std::get<platform::Bytes>(cell));
    if (!record) throw std::runtime_error("A saved bounty team is damaged");
    return *record;
}

// Index 0 gives "P1". The id is the same at each run, which lets `KeepPopulationTeams` find the
// teams it opened before; the ids that `Open` makes begin with "T" and cannot clash with these.
std::string PopulationTeamID(int index) { return fmt::format("P{}", index + 1); }

}  // namespace

// `kind` is the hash of a tier's key, not its number. A hash cannot be turned back into a key, so
// the key of each tier is built and hashed until one matches.
std::optional<StakeTier> StakeTier::Of(int kind) {
    for (int tier = 1; tier <= kTiers; ++tier) {
        const std::string key = fmt::format("{}{}档", kPrefix, tier);
        if (QZBase::StringEx::ToInt(key) != kind) continue;
        const auto& items = Game::ItemGroupStaticInfo::Get(key).ItemList;
        // Only the first item of the group is staked. A tier without a usable item or count is
        // treated like an unknown one.
        if (items.empty() || items.front().ID == 0 || items.front().Count < 1) return std::nullopt;
        return StakeTier{.Key = key, .ItemID = items.front().ID, .Count = items.front().Count};
    }
    return std::nullopt;
}

int StakeTier::OpenerPays() const {
    // Only the second tier is shared; openers of the others pay the full stake. With a count of 10
    // and a share of 0.3 the system puts in 3 and the opener pays 7.
    if (Key != fmt::format("{}2档", kPrefix)) return Count;
    float share = Game::Tables().GetParameter<float>(kSystemShare);
    // A share of zero or less gives way to the default, so the parameter cannot be used to switch
    // the system's part off.
    if (share <= 0) share = kDefaultSystemShare;
    return Count - static_cast<int>(std::round(share * static_cast<float>(Count)));
}

BountyTeams::BountyTeams(LocalServer& server) : mServer(server), mDatabase(server.State<Database>()) {
    // `seq` grows with each insert, which gives `All` its order. `team_id` is unique, so opening a
    // second team under a taken id fails.
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS bounty_teams (seq INTEGER PRIMARY KEY AUTOINCREMENT, team_id TEXT NOT NULL UNIQUE, "
        "tier INTEGER NOT NULL, record BLOB NOT NULL)");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS bounty_fights (fight_id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "challenger TEXT NOT NULL, defender TEXT NOT NULL, record BLOB NOT NULL)");
}

std::optional<GameEventPVPTeam> BountyTeams::Find(std::string_view teamId) {
    SqlStatement statement = mDatabase.Prepare("SELECT record FROM bounty_teams WHERE team_id = @id");
    statement.Bind("@id", std::string(teamId));
    if (!statement.Read()) return std::nullopt;
    return Decoded<GameEventPVPTeam>(statement.Cell("record"));
}

// Decodes the teams in the order of opening and gives the first that has the player. The result is
// a copy, to be written back with `Save`.
std::optional<GameEventPVPTeam> BountyTeams::OfMember(int uid) {
    for (GameEventPVPTeam& team : All()) {
        if (team.IsInTeam(uid)) return std::move(team);
    }
    return std::nullopt;
}

// 0 means that there is no such team. Otherwise the value is the hash that `StakeTier::Of` takes.
int BountyTeams::TierOf(std::string_view teamId) {
    SqlStatement statement = mDatabase.Prepare("SELECT tier FROM bounty_teams WHERE team_id = @id");
    statement.Bind("@id", std::string(teamId));
    return statement.Read() ? Game::CellToInt(statement.Cell("tier")) : 0;
}

std::vector<GameEventPVPTeam> BountyTeams::All() {
    SqlStatement statement = mDatabase.Prepare("SELECT record FROM bounty_teams ORDER BY seq");
    std::vector<GameEventPVPTeam> teams;
    while (statement.Read()) teams.push_back(Decoded<GameEventPVPTeam>(statement.Cell("record")));
    return teams;
}

GameEventPVPTeam BountyTeams::Open(GameEventPVPTeam team, int tier) {
    // Six random bytes make twelve hex digits after the "T". Callers that leave the id empty must
    // go on with the returned team, since their own copy does not have it.
    if (team.TeamID.empty()) team.TeamID = "T" + platform::ToHex(platform::SecureRandomBytes(6));
    SqlStatement statement =
        mDatabase.Prepare("INSERT INTO bounty_teams (team_id, tier, record) VALUES (@id, @tier, @record)");
    statement.Bind("@id", team.TeamID);
    statement.Bind("@tier", tier);
    statement.Bind("@record", ConvertObjToBytes(team));
    statement.Run();
    return team;
}

// Changes an existing row only: for a team that has been removed it does nothing, and does not
// bring it back.
void BountyTeams::Save(const GameEventPVPTeam& team) {
    SqlStatement statement = mDatabase.Prepare("UPDATE bounty_teams SET record = @record WHERE team_id = @id");
    statement.Bind("@id", team.TeamID);
    statement.Bind("@record", ConvertObjToBytes(team));
    statement.Run();
}

// The logged fights stay, so `FightsOf` and `HaveFought` still answer for a team that is gone.
void BountyTeams::Remove(std::string_view teamId) {
    SqlStatement statement = mDatabase.Prepare("DELETE FROM bounty_teams WHERE team_id = @id");
    statement.Bind("@id", std::string(teamId));
    statement.Run();
}

// The fight's number is part of its record but is known only after the insert. The row therefore
// starts with an empty record, and the numbered one is written over it. `LastInsertId` must be
// read before anything else is inserted.
PVPFightResultInfo BountyTeams::Log(PVPFightResultInfo fight) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO bounty_fights (challenger, defender, record) VALUES (@challenger, @defender, x'')");
    statement.Bind("@challenger", fight.UteamId);
    statement.Bind("@defender", fight.OteamId);
    statement.Run();
    const std::int64_t id = mDatabase.LastInsertId();
    fight.FightID = static_cast<int>(id);
    SqlStatement update = mDatabase.Prepare("UPDATE bounty_fights SET record = @record WHERE fight_id = @id");
    update.Bind("@id", id);
    update.Bind("@record", ConvertObjToBytes(fight));
    update.Run();
    return fight;
}

std::vector<PVPFightResultInfo> BountyTeams::FightsOf(std::string_view teamId) {
    SqlStatement statement = mDatabase.Prepare(
        "SELECT record FROM bounty_fights WHERE challenger = @id OR defender = @id ORDER BY fight_id DESC");
    statement.Bind("@id", std::string(teamId));
    std::vector<PVPFightResultInfo> fights;
    while (statement.Read()) fights.push_back(Decoded<PVPFightResultInfo>(statement.Cell("record")));
    return fights;
}

// The direction matters: A having challenged B does not mean that B has challenged A.
bool BountyTeams::HaveFought(std::string_view challenger, std::string_view defender) {
    SqlStatement statement =
        mDatabase.Prepare("SELECT 1 FROM bounty_fights WHERE challenger = @challenger AND defender = @defender");
    statement.Bind("@challenger", std::string(challenger));
    statement.Bind("@defender", std::string(defender));
    return statement.Read();
}

// The copied power is what `TakePlace` adds to the team's total; it does not follow the player's
// later changes.
GameEventPVPUser BountyTeams::MemberOf(const OtherPlayer& player) {
    return {.UID = player.UID,
            .Power = player.Power,
            .Nick = player.Nick,
            .Equip = Population::ShownLook(player.ClothTreeID, player.WeaponTreeID),
            .Work = player.Work,
            .HeadIcon = player.HeadIcon};
}

void BountyTeams::KeepPopulationTeams(QZBase::DateTime now) {
    const Population& population = mServer.State<Population>();
    for (int index = 0; index < kPopulationTeams; ++index) {
        // Tiers 2 to 4 by turns; of each tier one team is full, one has a place free and one waits with its opener
        // alone, whom a player may join.
        const std::optional<StakeTier> tier =
            StakeTier::Of(QZBase::StringEx::ToInt(fmt::format("{}{}档", StakeTier::kPrefix, 2 + index % 3)));
        if (!tier) continue;
        // The division comes first: indexes 0 to 2 get three members, 3 to 5 two, and 6 to 8 one.
        // Index 4, for example, is team "P5" of tier 3 with two members.
        const int members = kPlaces - index / 3 % kPlaces;
        std::optional<GameEventPVPTeam> team = Find(PopulationTeamID(index));
        if (team) {
            // A team that still has a pool is left alone, with any players who joined it. An
            // emptied pool is staked again for the members the team has now, not for the number it
            // was opened with.
            if (team->AwardCount < 1) {
                team->AwardCount = tier->Count * team->UserCount();
                Save(*team);
            }
            continue;
        }
        GameEventPVPTeam opened{.TeamID = PopulationTeamID(index),
                                .State = kFighting,
                                .StartTime = now.ToString(),
                                .AwardKind = kItemAward,
                                .AwardID = tier->ItemID,
                                .AwardCount = tier->Count * members,
                                .OpenUCount = kPlaces};
        for (int place = 0; place < members; ++place) {
            // Each team draws on its own block of three players, so none is in two teams: index 4
            // takes offsets 52 and 53 from `kFirstUID`.
            const OtherPlayer* player = population.Find(Population::kFirstUID + 40 + index * kPlaces + place);
            if (player) TakePlace(opened, MemberOf(*player), kPlaces);
        }
        Open(opened, QZBase::StringEx::ToInt(tier->Key));
    }
}

// Fills the lowest free place among the first `places`, and never more than three. It does not
// look whether the player is already in the team; the caller must know that.
bool TakePlace(GameEventPVPTeam& team, const GameEventPVPUser& member, int places) {
    const std::array<std::pair<int*, std::optional<GameEventPVPUser>*>, 3> slots = {
        {{&team.UID1, &team.User1}, {&team.UID2, &team.User2}, {&team.UID3, &team.User3}}};
    for (int place = 0; place < std::min<int>(places, slots.size()); ++place) {
        auto [uid, user] = slots[place];
        // A UID of 0 marks a free place.
        if (*uid != 0) continue;
        *uid = member.UID;
        *user = member;
        team.TolPower += member.Power;
        return true;
    }
    return false;
}

// Does nothing for a player who is not in the team. The others keep their places, and the gap is
// the first that `TakePlace` fills.
void LeavePlace(GameEventPVPTeam& team, int uid) {
    const std::array<std::pair<int*, std::optional<GameEventPVPUser>*>, 3> slots = {
        {{&team.UID1, &team.User1}, {&team.UID2, &team.User2}, {&team.UID3, &team.User3}}};
    for (auto [place, user] : slots) {
        if (*place != uid) continue;
        // Takes off the power stored on joining, so the total stays the sum of the snapshots. This
        // must come before the reset, which discards that figure.
        team.TolPower -= *user ? (*user)->Power : 0;
        *place = 0;
        user->reset();
    }
}

}  // namespace QZ::Server
