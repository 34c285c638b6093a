// The bounty teams of the team fights, kept with the server: each stakes a pool in one of the stake tiers, takes up to
// three players, and fights other teams; its fights are logged. The population keeps teams of its own, so that there
// is always someone to fight and to join.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/DateTime.h"
#include "player/records/GameEventPVPTeam.h"

namespace QZ::Server {

class Database;
class LocalServer;
class Population;
struct OtherPlayer;

// One stake tier: a row of table "itemgroup" whose first entry is the item staked and its count.
struct StakeTier {
    static constexpr std::string_view kPrefix = "团战PVP基础门票_";
    static constexpr int kTiers = 4;

    std::string Key;
    int ItemID = 0;
    int Count = 0;

    // The tier whose key hashes to `kind`, when it has an item to stake.
    static std::optional<StakeTier> Of(int kind);
    // What the opener of a team of this tier pays: the system puts a share of the second tier's stake into the pool.
    int OpenerPays() const;
};

class BountyTeams {
public:
    // The teams of the population, and the places that each takes.
    static constexpr int kPopulationTeams = 9;
    static constexpr int kPlaces = 3;

    explicit BountyTeams(LocalServer& server);

    std::optional<Game::GameEventPVPTeam> Find(std::string_view teamId);
    // The team in which the player has a place.
    std::optional<Game::GameEventPVPTeam> OfMember(int uid);
    // The tier of a team's stake, its hash.
    int TierOf(std::string_view teamId);
    // In the order in which they were opened.
    std::vector<Game::GameEventPVPTeam> All();
    // A new team, with an id of its own, or the team as it now stands.
    Game::GameEventPVPTeam Open(Game::GameEventPVPTeam team, int tier);
    void Save(const Game::GameEventPVPTeam& team);
    void Remove(std::string_view teamId);

    // Logs a fight, which gets the next number.
    Game::PVPFightResultInfo Log(Game::PVPFightResultInfo fight);
    // The team's fights, as challenger or defender, the newest first.
    std::vector<Game::PVPFightResultInfo> FightsOf(std::string_view teamId);
    bool HaveFought(std::string_view challenger, std::string_view defender);

    // Opens the population's teams that are missing, and stakes those that have lost their pool again.
    void KeepPopulationTeams(QZBase::DateTime now);

    // A member's snapshot.
    static Game::GameEventPVPUser MemberOf(const OtherPlayer& player);

private:
    LocalServer& mServer;
    Database& mDatabase;
};

// Puts the player into the first free place; false when there is none.
bool TakePlace(Game::GameEventPVPTeam& team, const Game::GameEventPVPUser& member, int places);
void LeavePlace(Game::GameEventPVPTeam& team, int uid);

}  // namespace QZ::Server
