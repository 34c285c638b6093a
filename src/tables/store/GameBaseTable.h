// One game table: its columns, and its rows, which are read whole from its file at start-up.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "tables/store/DBSqlite.h"
#include "tables/store/GSDBField.h"
#include "tables/store/PackedRow.h"

namespace QZ::Game {

using FieldList = std::vector<std::unique_ptr<GameSqliteDBField>>;
using RowAction = std::function<void(int ikey, const TabRow& cells)>;

// A missing row or column, and a cell of the wrong kind, read as 0, the empty text or none.
// Readers get copies, which a later row change leaves as they were.
class GameBaseTable : public DBSqlite {
public:
    GameBaseTable(std::string className, std::string tableName, std::string fileName);

    // The name of the declaration, by which columns link to this table.
    const std::string& ClassName() const { return mClassName; }
    const std::string& TableName() const { return mTableName; }
    const FieldList& GetFieldShows() const { return mFields; }
    platform::Path BDFilePath() const override;
    virtual std::string GetLoadTabUrl() const { return {}; }
    virtual void OnOpenSpecialEditorWindow() {}

    // Reads the file and closes it again. False when it is missing or does not open.
    bool OnInit();
    bool IsAllTabLoadOver() const { return mIsAllTabLoadOver; }

    int GetInt(int ikey, TabColumn field) const { return CellToInt(Cell(ikey, field)); }
    std::string GetString(int ikey, TabColumn field) const { return CellToString(Cell(ikey, field)); }
    std::optional<platform::Bytes> GetBytes(int ikey, TabColumn field) const;
    std::optional<TabRow> GetAll(int ikey) const;
    // In the order of the file, then of the rows that changes added. Texts come as stored, whatever `useLan` says.
    void ForAllTable(const RowAction& action, bool useLan = false) const;
    bool IsStrNeedTranslate(TabColumn field) const;

    // Replaces or adds a row. False unless it has one cell per column.
    bool OnNetChgTable(int ikey, const TabRow& cells);

    // For editing tools: these work on the open file, not on the rows in memory.
    // None when the file is not open; no cells when it lacks the row.
    std::optional<TabRow> ReadSqlData(int ikey);
    // True when a row changed.
    bool SqlUpdate(const std::string& sql);
    bool SqlUpdateEx(const std::string& sql, const SQLiteParamList& params);

protected:
    template <class Field, class... Args>
    Field& Add(Args&&... args) {
        return static_cast<Field&>(*mFields.emplace_back(std::make_unique<Field>(std::forward<Args>(args)...)));
    }

private:
    struct StoredRow {
        int Key;
        PackedRow Cells;
    };

    const PackedRow* FindRow(int ikey) const;
    TabCell Cell(int ikey, TabColumn field) const;
    bool AddRow(int ikey, const PackedRow& row);
    bool ReadAllTabData();
    void ReadRows(SqlStatement& result);

    std::string mClassName;
    std::string mTableName;
    FieldList mFields;
    mutable std::shared_mutex mRowLock;  // a worker may read a row while the main thread applies a change
    std::deque<StoredRow> mAllData;
    std::unordered_map<int, PackedRow*> mRowByKey;
    bool mIsAllTabLoadOver = false;
};

}  // namespace QZ::Game
