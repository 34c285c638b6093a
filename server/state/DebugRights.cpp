/*
 * Stores one switch for the whole server and a list of the roles that hold the debug right. The
 * two are independent: `Granted` does not look at the switch, so a caller that needs both must ask
 * for both.
 */
#include "server/state/DebugRights.h"

#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/state/Roles.h"

namespace QZ::Server {

DebugRights::DebugRights(LocalServer& server) : mDatabase(server.State<Database>()) {
    // `debug_rights` refers to the `roles` table, so `Roles` is set up first.
    server.State<Roles>();
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS debug_switch (only INTEGER PRIMARY KEY CHECK (only = 1), "
        "is_on INTEGER NOT NULL)");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS debug_rights (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE CASCADE)");
}

// Off until it has been set, since a missing row counts as off.
bool DebugRights::SwitchOn() {
    Game::SqlStatement statement = mDatabase.Prepare("SELECT is_on FROM debug_switch WHERE only = 1");
    return statement.Read() && Game::CellToInt(statement.Cell("is_on")) != 0;
}

void DebugRights::SetSwitch(bool on) {
    Game::SqlStatement statement =
        mDatabase.Prepare("INSERT OR REPLACE INTO debug_switch (only, is_on) VALUES (1, @on)");
    statement.Bind("@on", on ? 1 : 0);
    statement.Run();
}

bool DebugRights::Granted(int uid) {
    Game::SqlStatement statement = mDatabase.Prepare("SELECT uid FROM debug_rights WHERE uid = @uid");
    statement.Bind("@uid", uid);
    return statement.Read();
}

// Granting twice, or revoking a right not held, changes nothing.
void DebugRights::Grant(int uid, bool on) {
    Game::SqlStatement statement = mDatabase.Prepare(on ? "INSERT OR IGNORE INTO debug_rights (uid) VALUES (@uid)"
                                                        : "DELETE FROM debug_rights WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Run();
}

}  // namespace QZ::Server
