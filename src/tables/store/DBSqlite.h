// The SQLite file under a game table. The game only opens, queries and closes it; the rest serves editing tools.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/SmallMaps.h"
#include "platform/base/Files.h"
#include "tables/store/Sqlite.h"

namespace QZ::Game {

class DBTableColType;
class SQLiteParamList;

// No operation throws: a failure is logged, and answered with false, 0 or nothing.
class DBSqlite {
public:
    explicit DBSqlite(std::string fileName) : mFileName(std::move(fileName)) {}
    virtual ~DBSqlite() = default;

    // A file that was last opened with another version is deleted.
    virtual int CurVerSion() const { return 0; }
    const std::string& DBFileName() const { return mFileName; }
    virtual platform::Path BDFilePath() const;

    // Prepares and opens the file.
    virtual bool OnInitDB();
    // Connects, and learns which tables the file holds.
    virtual bool CheckOpenTable();
    void ReConnectDB();
    void CloseDB() { mConnection.reset(); }
    virtual void OnCloseDBWhenGameExit() { CloseDB(); }
    bool OnRebuildDBFile() { return false; }

    bool IsDBOpen() const { return mConnection.has_value(); }
    bool CheckTableExist(std::string_view name) const { return mAllHasTabDic.contains(name); }
    bool HasTableCreated() const { return mHasTableCreated; }
    virtual bool NeedReConnect() const { return mHasTableCreated; }

    // Hands the result of a query to `action`, which reads its rows, unless there are none.
    void Execute(const std::string& sql, const std::function<void(SqlStatement&)>& action);
    static std::string ReadAsStr(const SqlStatement& reader, std::string_view columnName);
    static int ReadAsInt(const SqlStatement& reader, std::string_view columnName, int defaultValue);

    // True when the table exists afterwards.
    bool CreateTable(const DBTableColType& description);
    // These two give the number of rows changed.
    int ExecuteUpdate(const std::string& sql);
    int SafeExecuteUpdate(const std::string& sql, const SQLiteParamList& params);
    // The rows of a table, with each column of `resultKeys` under the key given for it. `options` may hold
    // "Condition" and "Order", which are the tool's own SQL, and a window of "LimitIndex" and "LimitLen".
    std::vector<QZBase::QZDic> GetAllTab(std::string_view tabName, const QZBase::QZJson& resultKeys,
                                         const QZBase::QZJson& options = {});
    // A quoted identifier.
    static std::string SqlStr(std::string_view name);

protected:
    virtual void OnCloneOrCreateDB() {}
    virtual bool CheckCreateAllTab() { return true; }

private:
    void ConnectDB();
    void DiscardOutdatedFile();
    void ReadTableNames(SqlStatement& names);
    int RunUpdate(const std::string& sql, const SQLiteParamList& params, std::string_view errorSeparator);

    std::string mFileName;
    std::optional<SqlConnection> mConnection;
    std::set<std::string, std::less<>> mAllHasTabDic;
    bool mHasTableCreated = false;
};

}  // namespace QZ::Game
