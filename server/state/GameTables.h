// The game tables that the server reckons with: those that it publishes, loaded from a copy in its data folder.
#pragma once

#include <memory>

#include "staticdata/drops/DropCenter.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {

class LocalServer;

class GameTables {
public:
    // Copies the published tables into "tables/tab" of the data folder and loads them. A program makes this before
    // it installs its features; a test that brings tables of its own leaves it out.
    explicit GameTables(LocalServer& server);

private:
    Game::GameTableManager mTables;
    // Sorts the rows into the groups that drops draw from, as the tables load.
    std::unique_ptr<Game::DropCenter> mDropGroups;
};

}  // namespace QZ::Server
