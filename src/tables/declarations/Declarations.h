// The class of each game table (`SqlTabItem`), which adds its names and columns to `GameBaseTable`.
#pragma once

#include <memory>
#include <vector>

#include "tables/store/GameBaseTable.h"

namespace QZ::Game {

#define TABLE(Class, ...)                \
    class Class : public GameBaseTable { \
    public:                              \
        Class();                         \
    };
#include "tables/declarations/AllTables.inc"

// One empty table of each class, in the order in which they are loaded.
std::vector<std::unique_ptr<GameBaseTable>> MakeAllTables();

}  // namespace QZ::Game
