/*
 * Derives a slow digest from a secret and a fresh random salt, and checks a secret by deriving it
 * again with the kept salt and rounds. `Bind` writes no rounds, so whoever calls `Read` must hand
 * in the number that the digest was made with.
 */
#include "server/state/Digest.h"

#include "platform/base/Crypto.h"
#include "tables/store/Sqlite.h"

namespace QZ::Server {
namespace {

constexpr int kSaltSize = 16;

}  // namespace

Digest Digest::Of(std::string_view secret, int rounds) {
    platform::Bytes salt = platform::SecureRandomBytes(kSaltSize);
    platform::Bytes value = platform::PasswordDigest(secret, salt, rounds);
    return {std::move(salt), rounds, std::move(value)};
}

Digest Digest::Read(Game::SqlStatement& statement, int rounds) {
    return {std::get<platform::Bytes>(statement.Cell("salt")), rounds,
            std::get<platform::Bytes>(statement.Cell("digest"))};
}

void Digest::Bind(Game::SqlStatement& statement) const {
    statement.Bind("@salt", Salt);
    statement.Bind("@digest", Value);
}

bool Digest::Matches(std::string_view secret) const {
    return platform::SameSecret(platform::PasswordDigest(secret, Salt, Rounds), Value);
}

bool AnyMatches(const std::vector<Digest>& digests, std::string_view secret) {
    // An empty secret matches nothing; otherwise each digest tried costs one slow derivation,
    // until the first match.
    return !secret.empty() &&
           std::ranges::any_of(digests, [&](const Digest& digest) { return digest.Matches(secret); });
}

}  // namespace QZ::Server
