// A fixture with the tables that the game ships, and short ways to read them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/assets/Resources.h"
#include "tests/support/TestTables.h"

class PackedWorld : public testing::Test {
protected:
    struct Row {
        std::string Text(QZ::Game::TabColumn column) const { return QZ::Game::CellToString(Cells[column.Index]); }
        int Int(QZ::Game::TabColumn column) const { return QZ::Game::CellToInt(Cells[column.Index]); }

        int Key;
        std::string Name;
        QZ::Game::TabRow Cells;
    };

    PackedWorld() {
        std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", mTables.StorageFolder() / "tab");
        EXPECT_EQ(mTables.Load(), "");
    }

    static std::vector<Row> Rows(std::string_view table) {
        std::vector<Row> rows;
        QZ::Game::Tables().ForAllTable(table, [&](int key, const QZ::Game::TabRow& cells) {
            rows.push_back({key, QZ::Game::CellToString(cells[1]), cells});
        });
        return rows;
    }

    // `key` is a row's system name or its hash.
    static void ExpectRow(std::string_view table, const auto& key) {
        EXPECT_TRUE(QZ::Game::Tables().HasTab(table, key)) << table << " has no row " << key;
    }

private:
    TestTables mTables;
};
