/*
 * Decides whether someone has shown something other than a password that proves an account.
 * Text-message codes live in two in-memory maps: `NewCode` stores one after `MaySend` has counted
 * the sending, `Check` compares without changing anything, and the caller then reports the outcome
 * through `Miss` or `Forget`. Kept login codes, outside tokens and bound names live in three
 * tables that the constructor defines. The first two are stored as digests with an expiry, and
 * their reads leave out the rows that are past it.
 */
#include "server/state/Proofs.h"

#include <fmt/format.h>

#include "platform/base/Crypto.h"
#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"

namespace QZ::Server {
namespace {

using Game::CellToInt;
using Game::SqlStatement;

// Codes and tokens are long random texts or short-lived, so fewer rounds than a password's do.
constexpr int kRounds = 20'000;
// So many phones' codes, or their sendings, are kept before those that no longer count are forgotten.
constexpr std::size_t kPruneAbove = 1024;

std::chrono::days KeptFor() { return std::chrono::days(Proofs::kKeptCodeDays); }

// The tables keep salt and digest but not the number of rounds, so the digests must be made and
// read with the same `kRounds`. Changing it would stop the rows already kept from matching.
std::vector<Digest> Digests(SqlStatement& statement) {
    std::vector<Digest> digests;
    while (statement.Read()) digests.push_back(Digest::Read(statement, kRounds));
    return digests;
}

// The column must find a row without keeping the id itself, which is also what an Apple sign-in binds with.
std::string IdDigest(Outside service, std::string_view openId) {
    // The salt is fixed for each service, "outside-2" for WeChat, so the same id gives the same
    // text each time and an equality search finds its row. A random salt would make that search
    // impossible. It also keeps equal ids of two services apart.
    const std::string salt = fmt::format("outside-{}", static_cast<int>(service));
    return platform::ToHex(platform::PasswordDigest(openId, platform::AsBytes(salt), 1));
}

std::string RandomDigits(int count) {
    std::string digits;
    for (const unsigned char b : platform::SecureRandomBytes(count)) digits += static_cast<char>('0' + b % 10);
    return digits;
}

}  // namespace

bool IsPhone(std::string_view text) {
    // The cast matters: `isdigit` is undefined for a negative value, which a plain `char` of a
    // non-ASCII text may be.
    return text.size() == 11 && text.front() == '1' &&
           std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// With service 2, "WeChat-abc" gives "abc", while "QQ-abc" gives none. The platform's prefix is
// empty, so its whole text is the id. Service 4, Apple, lies above the range and gives none.
std::optional<std::string> OpenIdOf(int service, std::string_view account) {
    const std::string_view prefix = service == int(Outside::WeChat) ? "WeChat-"
                                    : service == int(Outside::QQ)   ? "QQ-"
                                                                    : "";
    if (service < int(Outside::Platform) || service > int(Outside::QQ) || !account.starts_with(prefix)) return {};
    // A prefix with nothing after it names nobody; for the platform this turns away the empty
    // text.
    if (account.size() == prefix.size()) return {};
    return std::string(account.substr(prefix.size()));
}

Proofs::Proofs(LocalServer& server) : mServer(server), mDatabase(server.State<Database>()) {
    // Asked for before the tables are defined, because two of them refer to `accounts(id)`.
    server.State<Accounts>();
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS login_codes (account INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE "
        "CASCADE, salt BLOB NOT NULL, digest BLOB NOT NULL, expires TEXT NOT NULL)");
    // No key here, unlike the other two tables: one open id may hold several valid tokens at a
    // time, so a new sign-in leaves the earlier ones working.
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS outside_tokens (service INTEGER NOT NULL, open_id TEXT NOT NULL, "
        "salt BLOB NOT NULL, digest BLOB NOT NULL, expires TEXT NOT NULL)");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS bound_names (account INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE "
        "CASCADE, name TEXT NOT NULL UNIQUE, kind INTEGER NOT NULL, award_claimed INTEGER NOT NULL DEFAULT 0)");
}

// The purpose comes first, as in "2:" and the phone for a login, so a login code is not found when
// a password code is checked.
std::string Proofs::CodeKey(std::string_view phone, CodePurpose purpose) {
    return fmt::format("{}:{}", static_cast<int>(purpose), phone);
}

std::optional<std::string> Proofs::NewCode(std::string_view phone, CodePurpose purpose) {
    // `MaySend` also records the sending, so it must be called just once for each code.
    if (!MaySend(phone)) return std::nullopt;
    const QZBase::DateTime now = mServer.Now();
    if (mCodes.size() > kPruneAbove) std::erase_if(mCodes, [&](const auto& code) { return now > code.second.Expires; });
    std::string code = RandomDigits(6);
    // Replaces the whole entry, so the wrong tries start again from 0 along with the new text and
    // expiry.
    mCodes[CodeKey(phone, purpose)] = {code, now + std::chrono::minutes(kCodeMinutes)};
    return code;
}

// The limit is the phone's, whatever the purpose. After codes at minutes 0, 1, 2, 3 and 4, a
// request at minute 10 finds five and is refused; at minute 60 the first is an hour old, is
// dropped, and the request passes. A refused request is not recorded, so asking again does not
// lengthen the wait.
bool Proofs::MaySend(std::string_view phone) {
    const QZBase::DateTime now = mServer.Now();
    // A clock that went back keeps no sending in the future.
    const auto past = [&](const QZBase::DateTime& sent) { return sent > now || now - sent >= std::chrono::hours(1); };
    if (mSent.size() > kPruneAbove) {
        // `all_of` is true for an empty list, so phones without any sendings go too.
        std::erase_if(mSent, [&](auto& entry) { return std::ranges::all_of(entry.second, past); });
    }
    std::vector<QZBase::DateTime>& sent = mSent[std::string(phone)];
    std::erase_if(sent, past);
    if (static_cast<int>(sent.size()) >= kCodesAnHour) return false;
    // The last entry is the newest, because sendings are appended as they happen and those later
    // than now have just been dropped.
    if (!sent.empty() && now - sent.back() < std::chrono::minutes(1)) return false;
    sent.push_back(now);
    return true;
}

// A missing code, an empty one and a different one all give `Wrong`. `Expired` is told only for
// the right text, so the expiry must be looked at last. Exactly at the expiry the code still
// counts as `Right`.
Proofs::CodeCheck Proofs::Check(std::string_view phone, CodePurpose purpose, std::string_view code) const {
    const auto found = mCodes.find(CodeKey(phone, purpose));
    if (found == mCodes.end() || code.empty() ||
        !platform::SameSecret(platform::AsBytes(found->second.Text), platform::AsBytes(code)))
        return CodeCheck::Wrong;
    return mServer.Now() > found->second.Expires ? CodeCheck::Expired : CodeCheck::Right;
}

// The fifth wrong try removes the entry, after which even the right text is `Wrong` until a new
// code is made. Nothing happens for a phone without a code.
void Proofs::Miss(std::string_view phone, CodePurpose purpose) {
    const auto found = mCodes.find(CodeKey(phone, purpose));
    if (found != mCodes.end() && ++found->second.WrongTries >= kCodeTries) mCodes.erase(found);
}

void Proofs::Forget(std::string_view phone, CodePurpose purpose) { mCodes.erase(CodeKey(phone, purpose)); }

Digest Proofs::CodeDigest(std::string_view code) { return Digest::Of(code, kRounds); }

// The account is the table's key, so a new code replaces the one before and starts the 14 days
// again.
void Proofs::KeepLoginCode(int account, const Digest& code) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT OR REPLACE INTO login_codes (account, salt, digest, expires) VALUES (@account, @salt, @digest, "
        "@expires)");
    statement.Bind("@account", account);
    statement.Bind("@expires", (mServer.Now() + KeptFor()).ToString());
    code.Bind(statement);
    statement.Run();
}

// Holds at most one digest, and is empty when no code was kept or its days are over.
std::vector<Digest> Proofs::KeptLoginCodes(int account) {
    SqlStatement statement =
        mDatabase.Prepare("SELECT salt, digest FROM login_codes WHERE account = @account AND expires >= @now");
    statement.Bind("@account", account);
    statement.Bind("@now", mServer.Now().ToString());
    return Digests(statement);
}

// The token is 24 random bytes, written as 48 hex digits. The caller gets its only readable copy,
// since the table takes just the digest.
std::string Proofs::IssueToken(Outside service, std::string_view openId) {
    const std::string token = platform::ToHex(platform::SecureRandomBytes(24));
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO outside_tokens (service, open_id, salt, digest, expires) VALUES (@service, @open_id, @salt, "
        "@digest, @expires)");
    statement.Bind("@service", static_cast<int>(service));
    statement.Bind("@open_id", IdDigest(service, openId));
    statement.Bind("@expires", (mServer.Now() + KeptFor()).ToString());
    Digest::Of(token, kRounds).Bind(statement);
    statement.Run();
    return token;
}

std::vector<Digest> Proofs::TokensOf(Outside service, std::string_view openId) {
    SqlStatement statement = mDatabase.Prepare(
        "SELECT salt, digest FROM outside_tokens WHERE service = @service AND open_id = @open_id AND expires >= @now");
    statement.Bind("@service", static_cast<int>(service));
    statement.Bind("@open_id", IdDigest(service, openId));
    statement.Bind("@now", mServer.Now().ToString());
    return Digests(statement);
}

bool Proofs::Vouches(Outside service, std::string_view openId, std::string_view token) {
    return AnyMatches(TokensOf(service, openId), token);
}

// A plain insert: the table allows one name for an account and one account for a name, so a second
// binding of either breaks a constraint instead of replacing the first.
void Proofs::Bind(int account, std::string_view name, int kind) {
    SqlStatement statement =
        mDatabase.Prepare("INSERT INTO bound_names (account, name, kind) VALUES (@account, @name, @kind)");
    statement.Bind("@account", account);
    statement.Bind("@name", std::string(name));
    statement.Bind("@kind", kind);
    statement.Run();
}

std::optional<int> Proofs::AccountOfName(std::string_view name) {
    SqlStatement statement = mDatabase.Prepare("SELECT account FROM bound_names WHERE name = @name");
    statement.Bind("@name", std::string(name));
    if (!statement.Read()) return std::nullopt;
    return CellToInt(statement.Cell("account"));
}

bool Proofs::Names(const Account& account, std::string_view name) {
    // An empty name fits only an account with nothing bound; once a name is bound, it has to be
    // given.
    if (name.empty()) return !BoundKind(account.Id);
    // When no account has the name bound, the empty optional equals no id, so the comparison is
    // false.
    return account.Name == name || AccountOfName(name) == account.Id;
}

std::optional<int> Proofs::BoundKind(int account) {
    SqlStatement statement = mDatabase.Prepare("SELECT kind FROM bound_names WHERE account = @account");
    statement.Bind("@account", account);
    if (!statement.Read()) return std::nullopt;
    return CellToInt(statement.Cell("kind"));
}

std::string Proofs::BoundName(int account) {
    SqlStatement statement = mDatabase.Prepare("SELECT name FROM bound_names WHERE account = @account");
    statement.Bind("@account", account);
    return statement.Read() ? Game::CellToString(statement.Cell("name")) : "";
}

// False also while nothing is bound, so a caller that must tell the two apart asks `BoundKind`.
bool Proofs::HasClaimedBindAward(int account) {
    SqlStatement statement = mDatabase.Prepare("SELECT award_claimed FROM bound_names WHERE account = @account");
    statement.Bind("@account", account);
    return statement.Read() && CellToInt(statement.Cell("award_claimed")) != 0;
}

// The mark lives in the binding's row, so the name has to be bound first; without a row the update
// changes nothing.
void Proofs::ClaimBindAward(int account) {
    SqlStatement statement = mDatabase.Prepare("UPDATE bound_names SET award_claimed = 1 WHERE account = @account");
    statement.Bind("@account", account);
    statement.Run();
}

}  // namespace QZ::Server
