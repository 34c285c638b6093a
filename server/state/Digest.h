// A slow, salted digest of a secret, as the stores keep passwords, kept codes and tokens. Making or checking one takes
// long, so the login leaves that to a worker (`LocalServer::Later`): a digest needs nothing but itself.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Bytes.h"

namespace QZ::Game {
class SqlStatement;
}

namespace QZ::Server {

struct Digest {
    platform::Bytes Salt;
    int Rounds = 0;
    platform::Bytes Value;

    // With a new salt.
    static Digest Of(std::string_view secret, int rounds);
    // The columns "salt" and "digest" of the row read last.
    static Digest Read(Game::SqlStatement& statement, int rounds);
    // To "@salt" and "@digest".
    void Bind(Game::SqlStatement& statement) const;

    bool Matches(std::string_view secret) const;
    friend bool operator==(const Digest&, const Digest&) = default;
};

// A secret may be kept more than once, as a device's code on two logins.
bool AnyMatches(const std::vector<Digest>& digests, std::string_view secret);

}  // namespace QZ::Server
