// The login service's accounts: a name (a phone number, or the account that an outside sign-in service vouches for)
// and a slow, salted digest of its password. No password is kept or logged in the clear.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QZ::Server {

class Database;
class LocalServer;

struct Account {
    int Id = 0;
    std::string Name;
};

class Accounts {
public:
    explicit Accounts(LocalServer& server);

    std::optional<Account> Find(std::string_view name);
    std::optional<Account> Find(int id);
    // The name must be free.
    Account Create(std::string_view name, std::string_view password);
    bool HasPassword(int id, std::string_view password);
    void SetPassword(int id, std::string_view password);
    // Its roles go with it.
    void Delete(int id);

private:
    LocalServer& mServer;
    Database& mDatabase;
};

}  // namespace QZ::Server
