// The roles' own state, kept in SQLite, and what a change of it sends the role's client.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "foundation/util/DateTime.h"
#include "protocol/Declaration.h"
#include "server/core/Call.h"
#include "server/core/DeclaredCalls.h"
#include "server/state/PlayerRecord.h"
#include "server/state/RoleAttributes.h"

namespace QZ::Server {

class Database;
class LocalServer;
class Roles;

class Players {
public:
    explicit Players(LocalServer& server);

    // As it is now: with the stamina that it has recovered since it was saved. The start values for a role that has
    // no row yet, and none for a role that does not exist.
    std::optional<PlayerRecord> Load(int uid);
    // As it was saved.
    std::optional<PlayerRecord> LoadSaved(int uid);
    void Save(int uid, const PlayerRecord& record);

    // What a role fights with, worked out from its saved state: for the battles.
    std::optional<RoleAttributes> Attributes(int uid);

private:
    LocalServer& mServer;
    Database& mDatabase;
    Roles& mRoles;
};

// One role's state while a unit of work changes it. `Save` stores it and tells the role's client, if it is online,
// what changed: "OnMoney" first, then one "OnUserBag" with the keys of the bags that changed, then the level, then
// "OnAAttr" and the skills.
class Player {
public:
    // Throws a refusal for a role that does not exist. The stamina that it has recovered counts as a change.
    Player(LocalServer& server, int uid);

    int UID() const { return mUID; }
    // Its class, which the role was created with or has changed to.
    int Work() const { return mWork; }
    // Changes the class at once; the attributes that `Save` tells are worked out for the new one.
    void ChangeWork(int work);
    PlayerRecord& operator*() { return mRecord; }
    PlayerRecord* operator->() { return &mRecord; }

    void Save();

private:
    LocalServer& mServer;
    int mUID;
    int mWork;
    PlayerRecord mRecord;
    PlayerRecord mBefore;
    RoleAttributes mAttributesBefore;
};

// The key of the role's class row, which prices depend on.
int TransKind(const Player& player);

// Stamina recovers by itself up to a limit of its own, which items may pass: so much every so many seconds.
void RecoverStamina(PlayerRecord& record, QZBase::DateTime now);

// The role's month cards as they stand at `now`, with the days that each has left: one whose month is over has run out.
// Empty cards of the role when it has never had one.
Game::UserALLMonthCard MonthCardsOf(const PlayerRecord& record, int uid, QZBase::DateTime now);

// A call to the player's cell that works on the caller's own state, which is saved when the call succeeds.
using PlayerHandler = std::function<Message(Call& call, Player& player)>;
void OnPlayerCell(LocalServer& server, std::string function, PlayerHandler handler);

// The same for a declared call, whose handler is given the request read by its declaration, and the call itself where
// it asks for that too: `Message Wear(const Calls::OnTryWearEquip& request, Player& player)`.
template <Game::Calls::ToPlayerCell Declared, class Handler>
void OnPlayerCell(LocalServer& server, Handler handler) {
    OnPlayerCell(server, std::string(Declared::kFunction), Detail::Reading<Declared>(handler));
}

// The keys of the bags in the push "OnUserBag", and the values that they carry.
KeyValues BagValues(const PlayerRecord& record);

}  // namespace QZ::Server
