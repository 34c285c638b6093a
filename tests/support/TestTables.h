// The game tables for a test: a table manager of its own over a folder of its own.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableHost.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

class TestTables {
public:
    using Cells = std::initializer_list<std::pair<QZ::Game::TabColumn, QZ::Game::TabCell>>;

    TestTables() : mPreviousHost(std::exchange(QZ::Game::TableHost::Get(), {.StorageFolder = mFolder.Path()})) {}
    ~TestTables() { QZ::Game::TableHost::Get() = mPreviousHost; }

    const platform::Path& StorageFolder() const { return mFolder.Path(); }

    // Loads the files that the folder holds by now, and gives what that logged. The other tables are empty.
    std::string Load() {
        const CapturedLog log;
        mManager.OnInit();
        QZ::Game::TableDef::LoadAllTable();
        return log.Text();
    }

    // Adds or replaces a row of a loaded table, as a push does, and gives its key.
    int Push(std::string_view tab, std::string_view sysName, Cells cells) {
        const int ikey = QZBase::StringEx::ToInt(sysName);
        const QZ::Game::GameBaseTable& table = *mManager.GetGameTable(tab);
        QZ::Game::TabRow row{ikey, std::string(sysName)};
        row.resize(table.GetFieldShows().size());
        for (const auto& [column, cell] : cells) row.at(column.Index) = cell;

        const CapturedLog quiet;
        mManager.ApplyRowChange(
            {.FileName = table.DBFileName(), .SKey = std::string(sysName), .Dic = QZ::Game::RowToBag(row)});
        return ikey;
    }

private:
    TempFolder mFolder;
    QZ::Game::TableHost mPreviousHost;
    QZ::Game::GameTableManager mManager;
};
