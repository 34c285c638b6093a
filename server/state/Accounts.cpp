/*
 * Keeps the accounts in the server's database: a unique name, a salted password digest with its
 * number of rounds, and the time of creation. A second table holds the names of deleted accounts
 * until a set time. Nothing is cached, so each lookup reads the current rows. Lookups share
 * ReadAccount and password writes share BindPassword, which tie the statements to fixed column and
 * parameter names. All times come from the server's own clock, so moving it also moves the end of
 * a name's deletion period.
 */
#include "server/state/Accounts.h"

#include "platform/base/Crypto.h"
#include "server/core/Database.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

using Game::CellToInt;
using Game::CellToString;
using Game::SqlStatement;

// Each row keeps its own count, so that a later, slower one applies to new passwords without breaking old ones.
constexpr int kRounds = 120'000;

// Advances the statement by one row, which lets All call it until none is left. The statement has
// to select id, name and created, as the cells are fetched by those names.
std::optional<Account> ReadAccount(SqlStatement& statement) {
    if (!statement.Read()) return std::nullopt;
    return Account{CellToInt(statement.Cell("id")), CellToString(statement.Cell("name")),
                   CellToString(statement.Cell("created"))};
}

// Sets only the rounds itself and leaves the salt and digest to the Digest, so a statement passed
// here needs all three parameters.
void BindPassword(SqlStatement& statement, const Digest& password) {
    statement.Bind("@rounds", password.Rounds);
    password.Bind(statement);
}

}  // namespace

Accounts::Accounts(LocalServer& server) : mServer(server), mDatabase(server.State<Database>()) {
    // AUTOINCREMENT keeps SQLite from giving a deleted account's id to a new one, so data still
    // filed under the old id cannot pass to somebody else.
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, "
        "salt BLOB NOT NULL, rounds INTEGER NOT NULL, digest BLOB NOT NULL, created TEXT NOT NULL)");
    mDatabase.Define("CREATE TABLE IF NOT EXISTS deleted_names (name TEXT PRIMARY KEY, until TEXT NOT NULL)");
}

std::optional<Account> Accounts::Find(std::string_view name) {
    SqlStatement statement = mDatabase.Prepare("SELECT id, name, created FROM accounts WHERE name = @name");
    statement.Bind("@name", std::string(name));
    return ReadAccount(statement);
}

std::optional<Account> Accounts::Find(int id) {
    SqlStatement statement = mDatabase.Prepare("SELECT id, name, created FROM accounts WHERE id = @id");
    statement.Bind("@id", id);
    return ReadAccount(statement);
}

std::vector<Account> Accounts::All() {
    SqlStatement statement = mDatabase.Prepare("SELECT id, name, created FROM accounts ORDER BY id");
    std::vector<Account> all;
    while (std::optional<Account> account = ReadAccount(statement)) all.push_back(std::move(*account));
    return all;
}

Account Accounts::Create(std::string_view name, std::string_view password) {
    return Create(name, NewPassword(password));
}

// Does not check first whether the name is taken; the UNIQUE constraint on the column rules out a
// second row. The same text of the time goes into the row and the returned account, so both agree.
Account Accounts::Create(std::string_view name, const Digest& password) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO accounts (name, salt, rounds, digest, created) VALUES (@name, @salt, @rounds, @digest, @created)");
    const std::string created = mServer.Now().ToString();
    statement.Bind("@name", std::string(name));
    statement.Bind("@created", created);
    BindPassword(statement, password);
    statement.Run();
    // The id must be read before anything else is inserted through this database, or it would be
    // that of the other row.
    return {static_cast<int>(mDatabase.LastInsertId()), std::string(name), created};
}

bool Accounts::HasPassword(int id, std::string_view password) {
    const std::optional<Digest> digest = PasswordOf(id);
    // An unknown id gives false, just like a wrong password.
    return digest && digest->Matches(password);
}

std::optional<Digest> Accounts::PasswordOf(int id) {
    SqlStatement statement = mDatabase.Prepare("SELECT salt, rounds, digest FROM accounts WHERE id = @id");
    statement.Bind("@id", id);
    if (!statement.Read()) return std::nullopt;
    // Uses the row's own count: a digest stored with 60,000 rounds is checked with 60,000,
    // whatever kRounds is now.
    return Digest::Read(statement, CellToInt(statement.Cell("rounds")));
}

Digest Accounts::NewPassword(std::string_view password) { return Digest::Of(password, kRounds); }

// Hashes 48 random hexadecimal characters that are then dropped, so the digest has the usual form
// but its password is known to no one.
Digest Accounts::NobodysPassword() { return NewPassword(platform::ToHex(platform::SecureRandomBytes(24))); }

// Also brings an old row up to the current kRounds, since the digest is made anew. An unknown id
// changes no row and raises no error.
void Accounts::SetPassword(int id, std::string_view password) {
    SqlStatement statement =
        mDatabase.Prepare("UPDATE accounts SET salt = @salt, rounds = @rounds, digest = @digest WHERE id = @id");
    statement.Bind("@id", id);
    BindPassword(statement, NewPassword(password));
    statement.Run();
}

void Accounts::Delete(int id, const std::vector<std::string>& boundNames) {
    const auto account = Find(id);
    // An unknown id ends here, before any of the bound names is marked.
    if (!account) return;
    const std::string until = (mServer.Now() + std::chrono::days(kDeletionDays)).ToString();
    std::vector<std::string> names = boundNames;
    names.push_back(account->Name);
    for (const std::string& name : names) {
        // One row exists for each name, so marking a name again replaces its old end time with the
        // new one. The account's own name and the bound names all get the same end.
        SqlStatement mark =
            mDatabase.Prepare("INSERT OR REPLACE INTO deleted_names (name, until) VALUES (@name, @until)");
        mark.Bind("@name", name);
        mark.Bind("@until", until);
        mark.Run();
    }
    SqlStatement statement = mDatabase.Prepare("DELETE FROM accounts WHERE id = @id");
    statement.Bind("@id", id);
    statement.Run();
}

// The times are written so that their order is that of their texts.
bool Accounts::IsBeingDeleted(std::string_view name) {
    // The comparison is strict: at the very moment of `until` the name is free again. A row whose
    // time has passed simply stops matching.
    SqlStatement statement = mDatabase.Prepare("SELECT name FROM deleted_names WHERE name = @name AND until > @now");
    statement.Bind("@name", std::string(name));
    statement.Bind("@now", mServer.Now().ToString());
    return statement.Read();
}

}  // namespace QZ::Server
