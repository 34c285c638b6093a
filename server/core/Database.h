// The server's saves: one SQLite file in its data folder, and a transaction around every call, command and timer.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "tables/store/Sqlite.h"

namespace QZ::Server {

class LocalServer;

class Database {
public:
    // Opens or creates "server.db", and makes every unit of work of `server` a transaction of its own: what a call
    // has written is on the disk before its reply leaves, and a call that throws leaves nothing behind.
    explicit Database(LocalServer& server);

    Game::SqlStatement Prepare(std::string_view sql) { return mConnection.Prepare(sql); }
    // Runs a statement without parameters.
    void Run(std::string_view sql) { mConnection.Prepare(sql).Run(); }
    // Creates a table, an index or the like. A store does this when it is made, which must be before any unit of
    // work, at the installation of its feature: undone with a failing call, it would be missing for good.
    void Define(std::string_view sql);
    // The key that the last insert gave its row.
    std::int64_t LastInsertId();

private:
    void Transact(const std::function<void()>& work);

    Game::SqlConnection mConnection;
    bool mInTransaction = false;
};

}  // namespace QZ::Server
