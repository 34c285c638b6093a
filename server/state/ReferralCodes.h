// The roles' own referral codes, by which others name them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QZ::Server {

class Database;
class LocalServer;

class ReferralCodes {
public:
    explicit ReferralCodes(LocalServer& server);

    // A new, unguessable code for the role.
    std::string Create(int uid);
    // The role whose code it is.
    std::optional<int> Owner(std::string_view code);

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
