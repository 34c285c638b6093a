// The login service's accounts: a name (a phone number, or the account that an outside sign-in service vouches for)
// and a slow, salted digest of its password. No password is kept or logged in the clear.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/state/Digest.h"

namespace QZ::Server {

class Database;
class LocalServer;

struct Account {
    int Id = 0;
    std::string Name;
    // The server's time when it was made, as `DateTime::ToString` writes it.
    std::string Created;
};

class Accounts {
public:
    explicit Accounts(LocalServer& server);

    std::optional<Account> Find(std::string_view name);
    std::optional<Account> Find(int id);
    // In the order they were made.
    std::vector<Account> All();
    // The name must be free.
    Account Create(std::string_view name, std::string_view password);
    // With a digest that `NewPassword` made, off the loop.
    Account Create(std::string_view name, const Digest& password);
    bool HasPassword(int id, std::string_view password);
    // What a password is checked against; none for no such account.
    std::optional<Digest> PasswordOf(int id);
    static Digest NewPassword(std::string_view password);
    // For an account that only a code or an outside service opens, which still needs a password.
    static Digest NobodysPassword();
    void SetPassword(int id, std::string_view password);
    // Its roles go with it. Its name, and those bound to it, stay refused for the deletion period, as the deletion
    // page promises: `Create` must not reopen an account that a player has just given up.
    void Delete(int id, const std::vector<std::string>& boundNames = {});
    bool IsBeingDeleted(std::string_view name);

    static constexpr int kDeletionDays = 15;

private:
    LocalServer& mServer;
    Database& mDatabase;
};

}  // namespace QZ::Server
