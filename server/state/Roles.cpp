/*
 * Keeps the roles in an SQLite table and lets other features hook into a role's creation and
 * entry. The constructor prepares the table and its numbering, and the methods each run one
 * prepared statement with bound values, the lookups of whole roles going through ReadRoles.
 * Nothing is cached, so a lookup sees what the database holds at that moment. Features register
 * their callbacks beforehand; Create and PushEntry run those registered so far, in order.
 */
#include "server/state/Roles.h"

#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"

namespace QZ::Server {
namespace {

using Game::CellToInt;
using Game::CellToString;
using Game::SqlStatement;

// Role ids are never reused, and start where the servers' do.
constexpr int kFirstUID = 10001;

// Takes a statement whose parameters are already bound and reads it to its end. Cells are fetched
// by column name, so the order of the columns doesn't matter; no rows give an empty list.
std::vector<Role> ReadRoles(SqlStatement& statement) {
    std::vector<Role> roles;
    while (statement.Read()) {
        roles.push_back({.UID = CellToInt(statement.Cell("uid")),
                         .Account = CellToInt(statement.Cell("account")),
                         .SID = CellToString(statement.Cell("sid")),
                         .Nick = CellToString(statement.Cell("nick")),
                         .Kind = CellToInt(statement.Cell("kind")),
                         .Created = CellToString(statement.Cell("created"))});
    }
    return roles;
}

}  // namespace

Roles::Roles(LocalServer& server) : mServer(server), mDatabase(server.State<Database>()) {
    // Asked for only to have the accounts store made first, as the table below refers to
    // accounts(id).
    server.State<Accounts>();
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS roles (uid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, sid TEXT NOT NULL, "
        "nick TEXT NOT NULL UNIQUE, kind INTEGER NOT NULL, created TEXT NOT NULL)");
    mDatabase.Define("CREATE INDEX IF NOT EXISTS roles_of_account ON roles (account)");
    // SQLite keeps the highest id given out for an AUTOINCREMENT table in sqlite_sequence and
    // continues one above it, so a seed of 10000 makes the first role 10001. The table must be
    // defined before this runs, and the condition keeps a later start from adding a second row.
    SqlStatement seed = mDatabase.Prepare(
        "INSERT INTO sqlite_sequence (name, seq) SELECT 'roles', @seq "
        "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'roles')");
    seed.Bind("@seq", kFirstUID - 1);
    seed.Run();
}

Role Roles::Create(int account, std::string_view sid, std::string_view nick, int kind) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO roles (account, sid, nick, kind, created) VALUES (@account, @sid, @nick, @kind, @created)");
    const std::string created = mServer.Now().ToString();
    statement.Bind("@account", account);
    statement.Bind("@sid", std::string(sid));
    statement.Bind("@nick", std::string(nick));
    statement.Bind("@kind", kind);
    statement.Bind("@created", created);
    statement.Run();
    // The new id is read before the create actions run, since an insert of theirs would change
    // what LastInsertId returns.
    const Role role{
        static_cast<int>(mDatabase.LastInsertId()), account, std::string(sid), std::string(nick), kind, created};
    for (const CreateAction& action : mCreateActions) action(role);
    return role;
}

std::optional<Role> Roles::Find(int uid) {
    SqlStatement statement = mDatabase.Prepare("SELECT * FROM roles WHERE uid = @uid");
    statement.Bind("@uid", uid);
    std::vector<Role> roles = ReadRoles(statement);
    if (roles.empty()) return std::nullopt;
    return roles.front();
}

// Ids only grow, so the order by uid is also the order of creation.
std::vector<Role> Roles::OfAccount(int account) {
    SqlStatement statement = mDatabase.Prepare("SELECT * FROM roles WHERE account = @account ORDER BY uid");
    statement.Bind("@account", account);
    return ReadRoles(statement);
}

std::vector<Role> Roles::All() {
    SqlStatement statement = mDatabase.Prepare("SELECT * FROM roles ORDER BY uid");
    return ReadRoles(statement);
}

// SQLite compares text exactly by default, so nicks that differ only in case count as different,
// here as in the UNIQUE column.
bool Roles::IsNickTaken(std::string_view nick) {
    SqlStatement statement = mDatabase.Prepare("SELECT 1 FROM roles WHERE nick = @nick");
    statement.Bind("@nick", std::string(nick));
    return statement.Read();
}

// The UNIQUE column refuses a nick that another role has, so check with IsNickTaken first. An
// unknown uid changes no row.
void Roles::Rename(int uid, std::string_view nick) {
    SqlStatement statement = mDatabase.Prepare("UPDATE roles SET nick = @nick WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Bind("@nick", std::string(nick));
    statement.Run();
}

void Roles::ChangeKind(int uid, int kind) {
    SqlStatement statement = mDatabase.Prepare("UPDATE roles SET kind = @kind WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Bind("@kind", kind);
    statement.Run();
}

// SQLite follows ON DELETE CASCADE only on a connection with foreign keys switched on; otherwise
// the features' rows would stay behind.
void Roles::Delete(int uid) {
    SqlStatement statement = mDatabase.Prepare("DELETE FROM roles WHERE uid = @uid");
    statement.Bind("@uid", uid);
    statement.Run();
}

void Roles::PushEntry(Session& session, int uid) const {
    for (const EntryPush& push : mEntryPushes) push(session, uid);
}

}  // namespace QZ::Server
