// Makes the file of a game table, for the packer and for tests. The same rows always give the same bytes.
#pragma once

#include <span>

#include "platform/base/Bytes.h"
#include "tables/store/GameBaseTable.h"
#include "tables/store/TableEditing.h"

namespace QZ::Game {

// Without a primary key: SQLite would then sort the rows, and the game walks them in the file's order.
DBTableColType DescribeTable(const GameBaseTable& table);

// Each row has one cell per column, which is stored as it is. Throws `SqlError`.
platform::Bytes MakeTableFile(const GameBaseTable& table, std::span<const TabRow> rows);

}  // namespace QZ::Game
