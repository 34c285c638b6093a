// The table editor's accounts: a name, a slow, salted digest of its password, and what it may do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/state/Digest.h"

namespace QZ::Server {

class Database;
class LocalServer;

struct EditorAccount {
    // Reads rows and table files.
    static constexpr int kReader = 1;
    // Also saves and deletes rows.
    static constexpr int kWriter = 2;
    // Also adds editors, up to its own level.
    static constexpr int kKeeper = 3;

    std::string Name;
    Digest Password;
    int Level = 0;
};

class Editors {
public:
    explicit Editors(LocalServer& server);

    static Digest NewPassword(std::string_view password);

    std::optional<EditorAccount> Find(std::string_view name);
    // False when the name is taken.
    bool Add(const std::string& name, const Digest& password, int level);

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
