/*
 * Hands out one random code for each role and finds the role again by its code, with the
 * `referral_codes` table as the only state.
 */
#include "server/state/ReferralCodes.h"

#include "platform/base/Crypto.h"
#include "server/core/Database.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

// Without the letters and digits that look alike.
constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Eight characters out of 32 make 2^40 possible codes. As 32 divides 256, the remainder of a
// random byte picks each character equally often; an alphabet of another length could lose that.
constexpr int kLength = 8;

}  // namespace

ReferralCodes::ReferralCodes(LocalServer& server) : mDatabase(server.State<Database>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS referral_codes (code TEXT PRIMARY KEY, "
        "uid INTEGER NOT NULL UNIQUE REFERENCES roles(uid) ON DELETE CASCADE)");
}

// Draws again while the code is taken. The `uid` column is unique, so this is for a role without a
// code: a second insert for the same role breaks the constraint.
std::string ReferralCodes::Create(int uid) {
    for (;;) {
        std::string code;
        for (const std::uint8_t random : platform::SecureRandomBytes(kLength))
            code += kAlphabet[random % kAlphabet.size()];
        if (Owner(code)) continue;
        Game::SqlStatement statement = mDatabase.Prepare("INSERT INTO referral_codes (code, uid) VALUES (@code, @uid)");
        statement.Bind("@code", code);
        statement.Bind("@uid", uid);
        statement.Run();
        return code;
    }
}

std::optional<int> ReferralCodes::Owner(std::string_view code) {
    Game::SqlStatement statement = mDatabase.Prepare("SELECT uid FROM referral_codes WHERE code = @code");
    statement.Bind("@code", std::string(code));
    if (!statement.Read()) return std::nullopt;
    return Game::CellToInt(statement.Cell("uid"));
}

}  // namespace QZ::Server
