/*
 * Keeps editor accounts in the table `editors`, one row for each name, with the password only as
 * salt and digest. `NewPassword` makes the digest without touching the database, so that slow step
 * can be done apart from `Add`.
 */
#include "server/state/Editors.h"

#include "server/core/Database.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

// The rows don't store this number, and `Find` reads every digest with it: after a change,
// passwords kept earlier would no longer match.
constexpr int kRounds = 120'000;

}  // namespace

Editors::Editors(LocalServer& server) : mDatabase(server.State<Database>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS editors (name TEXT PRIMARY KEY, salt BLOB NOT NULL, digest BLOB NOT "
        "NULL, level INTEGER NOT NULL)");
}

Digest Editors::NewPassword(std::string_view password) { return Digest::Of(password, kRounds); }

std::optional<EditorAccount> Editors::Find(std::string_view name) {
    Game::SqlStatement statement = mDatabase.Prepare("SELECT * FROM editors WHERE name = @name");
    statement.Bind("@name", std::string(name));
    if (!statement.Read()) return std::nullopt;
    return EditorAccount{.Name = std::string(name),
                         .Password = Digest::Read(statement, kRounds),
                         .Level = Game::CellToInt(statement.Cell("level"))};
}

bool Editors::Add(const std::string& name, const Digest& password, int level) {
    Game::SqlStatement statement = mDatabase.Prepare(
        "INSERT OR IGNORE INTO editors (name, salt, digest, level) VALUES (@name, @salt, @digest, @level)");
    statement.Bind("@name", name);
    password.Bind(statement);
    statement.Bind("@level", level);
    // An insert ignored for a taken name changes no row, and the account there keeps its password
    // and level.
    return statement.Run() == 1;
}

}  // namespace QZ::Server
