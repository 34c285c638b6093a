/*
 * Manages one SQLite connection and the set of table names found through it. OnInitDB drops an
 * outdated file, lets a derived class supply one, connects, and then lets the derived class create
 * its tables. Queries pass through Execute and changes through RunUpdate; both do nothing while
 * the connection is closed and log errors instead of passing them on. The set of names outlives a
 * closed connection.
 */
#include "tables/store/DBSqlite.h"

#include <fmt/format.h>

#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "tables/store/TableEditing.h"
#include "tables/store/TableHost.h"

namespace QZ::Game {

using QZBase::QZDic;
using QZBase::QZJson;

namespace {

// ReadTableNames takes the first column of each row, so the name must stay the first one selected.
constexpr const char* kTableNamesQuery = "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;";

// Builds the tail of a SELECT in the order that SQL demands. Condition "ikey>5", Order "ikey",
// LimitIndex "10" and LimitLen "20" give " WHERE ikey>5 ORDER BY ikey LIMIT 10,20". Each clause
// brings its own leading space.
std::string QueryOptions(const QZJson& options) {
    const auto number = [&](std::string_view key) {
        const std::string text = options[key];
        // An empty text counts as 0 and an unreadable one as -1. So an empty LimitIndex starts at
        // the first row, an unreadable one drops the window, and an empty LimitLen means no limit.
        return text.empty() ? 0 : platform::ParseInt(text).value_or(-1);
    };
    std::string sql;
    if (const std::string condition = options["Condition"]; !condition.empty()) sql += " WHERE " + condition;
    if (const std::string order = options["Order"]; !order.empty()) sql += " ORDER BY " + order;
    const int index = number("LimitIndex");
    const int length = number("LimitLen");
    if (index >= 0 && length > 0) sql += fmt::format(" LIMIT {},{}", index, length);
    return sql;
}

}  // namespace

platform::Path DBSqlite::BDFilePath() const { return TableHost::Get().StorageFolder / mFileName; }

bool DBSqlite::OnInitDB() {
    // The old file has to go before anything connects to it, and the hook that may supply a new
    // one has to run before the file is opened. CheckCreateAllTab runs only if opening succeeded.
    DiscardOutdatedFile();
    OnCloneOrCreateDB();
    return CheckOpenTable() && CheckCreateAllTab();
}

void DBSqlite::DiscardOutdatedFile() {
    const TableHost& host = TableHost::Get();
    // Without both callbacks the last version cannot be remembered, so the file is kept.
    if (!host.GetPreference || !host.SetPreference) return;
    const std::string key = "Version." + mFileName;
    // Any difference counts, so a step back from 3 to 2 discards the file as well.
    if (host.GetPreference(key) == CurVerSion()) return;
    host.SetPreference(key, CurVerSion());
    std::error_code ignored;
    // With an error code this overload reports failures without throwing, and a file that does not
    // exist is no error.
    std::filesystem::remove(BDFilePath(), ignored);
}

bool DBSqlite::CheckOpenTable() {
    try {
        ConnectDB();
        // Closing does not empty the set, so a reconnect skips the query once some names are
        // known.
        if (mAllHasTabDic.empty()) {
            SqlStatement names = mConnection->Prepare(kTableNamesQuery);
            ReadTableNames(names);
        }
        return true;
    } catch (const SqlError& error) {
        GameLog("SqlError:{}:{}:{}", error.what(), mFileName, BDFilePath().string());
        // Leaves IsDBOpen false after a failure, even if the connection itself had been made.
        CloseDB();
        return false;
    }
}

void DBSqlite::ConnectDB() {
    // An open connection is kept, so repeated calls are harmless.
    if (!mConnection) mConnection.emplace(BDFilePath());
}

void DBSqlite::ReConnectDB() {
    // ConnectDB would keep the present connection, hence the close. The outcome is not returned;
    // IsDBOpen tells it.
    CloseDB();
    CheckOpenTable();
}

void DBSqlite::ReadTableNames(SqlStatement& names) {
    while (names.Read()) mAllHasTabDic.insert(CellToString(names.Cell(0)));
}

void DBSqlite::Execute(const std::string& sql, const std::function<void(SqlStatement&)>& action) {
    if (!mConnection || !action) return;
    try {
        SqlStatement result = mConnection->Prepare(sql);
        // The action is not called for an empty result, so a caller must set its "nothing found"
        // value beforehand.
        if (result.HasRows()) action(result);
    } catch (const std::exception& error) {
        GameLogError("Execute Error:{}:{}", sql, error.what());
    }
}

std::string DBSqlite::ReadAsStr(const SqlStatement& reader, std::string_view columnName) {
    return CellToString(reader.Cell(columnName));
}

int DBSqlite::ReadAsInt(const SqlStatement& reader, std::string_view columnName, int defaultValue) {
    // Goes through the text of the cell, so a number stored as the text "12" still reads as 12.
    return platform::ParseInt(ReadAsStr(reader, columnName)).value_or(defaultValue);
}

bool DBSqlite::CreateTable(const DBTableColType& description) {
    const std::string name = description.TableName();
    if (!mConnection || name.empty()) return false;
    // Only the name is compared, not the columns. A table that was already there does not set
    // mHasTableCreated.
    if (CheckTableExist(name)) {
        GameLog("DB Already Exist {}", name);
        return true;
    }
    const std::string sql = description.MakeSqlStr();
    if (sql.empty()) return false;
    ExecuteUpdate(sql);
    // ExecuteUpdate answers 0 for a failure too, so its result proves nothing here. Reading the
    // names again shows whether the table was really made.
    Execute(kTableNamesQuery, [this](SqlStatement& names) { ReadTableNames(names); });
    if (!CheckTableExist(name)) return false;
    mHasTableCreated = true;
    return true;
}

int DBSqlite::ExecuteUpdate(const std::string& sql) { return RunUpdate(sql, {}, ":"); }

int DBSqlite::SafeExecuteUpdate(const std::string& sql, const SQLiteParamList& params) {
    return RunUpdate(sql, params, ":>");
}

int DBSqlite::RunUpdate(const std::string& sql, const SQLiteParamList& params, std::string_view errorSeparator) {
    // The answer 0 may mean no connection, an SQL error or simply no row changed; only the log
    // tells them apart.
    if (!mConnection) return 0;
    try {
        SqlStatement command = mConnection->Prepare(sql);
        params.SetTo(command);
        return command.Run();
    } catch (const SqlError& error) {
        GameLogError("ExecuteUpdateErr:{}{}{}", sql, errorSeparator, error.what());
        return 0;
    }
}

std::vector<QZDic> DBSqlite::GetAllTab(std::string_view tabName, const QZJson& resultKeys, const QZJson& options) {
    std::vector<QZDic> rows;
    // If reading fails midway, Execute logs it and the rows collected so far are returned.
    Execute("SELECT * FROM " + SqlStr(tabName) + QueryOptions(options) + ";", [&](SqlStatement& result) {
        while (result.Read()) {
            QZDic& row = rows.emplace_back();
            // Each pair names a column and the key to store it under: "ikey" with "id" puts the
            // value of column ikey under "id".
            resultKeys.ForEach([&](const std::string& column, const std::string& key) {
                const TabCell cell = result.Cell(column);
                // A null cell leaves its key out of the row, so a missing key stands for null.
                if (!IsNull(cell)) std::visit([&](const auto& value) { row.Set(key, value); }, cell);
            });
        }
    });
    return rows;
}

// In SQL double quotes mark a name and single quotes a text, so this must not be used for values.
std::string DBSqlite::SqlStr(std::string_view name) { return SqlQuote(name, '"'); }

}  // namespace QZ::Game
