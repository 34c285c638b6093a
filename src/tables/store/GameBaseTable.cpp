/*
 * Loads a whole table file into memory, closes it, and then answers from memory. mAllData owns the
 * rows in order, while mRowByKey points into it for lookup by key; AddRow keeps the two in step.
 * Cell and GetAll copy under a shared lock, and OnNetChgTable writes under an exclusive one.
 * ReadSqlData and the SqlUpdate methods work on the file, so it must be opened again first, and
 * they leave the rows in memory alone.
 */
#include "tables/store/GameBaseTable.h"

#include <fmt/format.h>

#include "foundation/log/LogManager.h"
#include "platform/base/Log.h"
#include "tables/store/TabDefTranslate.h"
#include "tables/store/TableHost.h"

namespace QZ::Game {

GameBaseTable::GameBaseTable(std::string className, std::string tableName, std::string fileName)
    : DBSqlite(std::move(fileName)), mClassName(std::move(className)), mTableName(std::move(tableName)) {}

// The base class uses this path for the version check as well as for connecting, so both act on
// the file in the table folder.
platform::Path GameBaseTable::BDFilePath() const { return TableHost::Get().TableFolder() / DBFileName(); }

bool GameBaseTable::OnInit() {
    if (DBFileName().empty()) return false;
    const platform::Path file = BDFilePath();
    // With an error code exists does not throw, and a path that cannot be examined counts as
    // missing.
    if (std::error_code ignored; !std::filesystem::exists(file, ignored)) {
        GameLog("表文件不存在:{}", file.string());
        return false;
    }
    if (!OnInitDB()) {
        GameLog("OpenTableFail:{}", file.string());
        return false;
    }
    // A failure here is only logged and the result stays true; IsAllTabLoadOver shows whether the
    // reading took place.
    if (!ReadAllTabData()) platform::LogInfo("读取数据表失败 {}", mTableName);
    // The rows are in memory by now, so the file need not stay open.
    CloseDB();
    return true;
}

bool GameBaseTable::ReadAllTabData() {
    if (!IsDBOpen()) return false;
    Execute("SELECT * FROM " + mTableName + ";", [this](SqlStatement& result) { ReadRows(result); });
    // Set even when ReadRows stopped at a bad key, since Execute has already dealt with the error.
    // It means that reading is over, not that each row was accepted.
    mIsAllTabLoadOver = true;
    return true;
}

// A bad key ends the reading, and the rows before it stay.
void GameBaseTable::ReadRows(SqlStatement& result) {
    // One buffer serves all rows; AddRow stores a copy of it.
    PackedRow row;
    while (result.Read()) {
        result.CopyRowTo(row);
        // The first column is the key, whatever its name.
        const TabCell key = row.At(0);
        if (IsNull(key)) continue;
        const int* ikey = std::get_if<int>(&key);
        if (!ikey) throw SqlError(fmt::format("the row key \"{}\" is not a 32-bit integer", CellToString(key)));
        // A row with key 0 is passed over without an error. Keys 1, 0, 2, 2 store rows 1 and 2,
        // and the second 2 throws.
        if (*ikey != 0 && !AddRow(*ikey, row)) throw SqlError(fmt::format("the row key {} is repeated", *ikey));
    }
}

// False when the key is taken.
bool GameBaseTable::AddRow(int ikey, const PackedRow& row) {
    const auto [entry, isNew] = mRowByKey.try_emplace(ikey);
    // The pointer stays valid because a deque does not move its elements when it grows at the end;
    // a vector would. No lock is taken here, so a caller that runs beside readers must hold it.
    if (isNew) entry->second = &mAllData.emplace_back(ikey, row).Cells;
    return isNew;
}

// The pointer leads into the stored rows, so callers hold mRowLock until they have copied what
// they need.
const PackedRow* GameBaseTable::FindRow(int ikey) const {
    const auto entry = mRowByKey.find(ikey);
    return entry == mRowByKey.end() ? nullptr : entry->second;
}

TabCell GameBaseTable::Cell(int ikey, TabColumn field) const {
    const std::shared_lock lock(mRowLock);
    const PackedRow* row = FindRow(ikey);
    return row ? row->At(field) : TabCell();
}

std::optional<platform::Bytes> GameBaseTable::GetBytes(int ikey, TabColumn field) const {
    TabCell cell = Cell(ikey, field);
    auto* bytes = std::get_if<platform::Bytes>(&cell);
    // The cell is already a private copy, so its bytes can be moved out without harming the row.
    return bytes ? std::optional(std::move(*bytes)) : std::nullopt;
}

std::optional<TabRow> GameBaseTable::GetAll(int ikey) const {
    const std::shared_lock lock(mRowLock);
    const PackedRow* row = FindRow(ikey);
    // Unpacked while the lock is held, so a change cannot mix old and new cells.
    return row ? std::optional(row->Unpack()) : std::nullopt;
}

// Each call gets an unpacked copy. The size is read afresh at every step, so rows that the action
// adds are visited too.
void GameBaseTable::ForAllTable(const RowAction& action, bool /*useLan*/) const {
    if (!action) return;
    // By index: the action may bring about a row change.
    for (size_t index = 0; index < mAllData.size(); ++index)
        action(mAllData[index].Key, mAllData[index].Cells.Unpack());
}

bool GameBaseTable::IsStrNeedTranslate(TabColumn field) const {
    return TabDefTranslate::IsStrNeedTranslate(mTableName, field);
}

bool GameBaseTable::OnNetChgTable(int ikey, const TabRow& cells) {
    if (cells.size() != mFields.size()) return false;
    // Packed before the lock is taken, which keeps readers waiting for less time.
    const PackedRow row(cells);
    const std::scoped_lock lock(mRowLock);
    // A taken key has its row overwritten in place, so its position in the order and the pointer
    // in mRowByKey remain. A new key goes to the end.
    if (!AddRow(ikey, row)) *mRowByKey.at(ikey) = row;
    return true;
}

std::optional<TabRow> GameBaseTable::ReadSqlData(int ikey) {
    if (!IsDBOpen()) return std::nullopt;
    // The key column is "ikey" in every table but that of the levels.
    const std::string keyColumn = mFields.empty() ? "ikey" : mFields.front()->Name;
    // Stays empty when no row matches or the query fails, because the lambda then never fills it.
    TabRow row;
    Execute(fmt::format("SELECT * FROM {} WHERE {}={};", mTableName, keyColumn, ikey), [&](SqlStatement& result) {
        if (result.Read()) row = result.Row();
    });
    return row;
}

// False also covers a statement that ran well but matched no row.
bool GameBaseTable::SqlUpdate(const std::string& sql) { return !sql.empty() && ExecuteUpdate(sql) > 0; }

bool GameBaseTable::SqlUpdateEx(const std::string& sql, const SQLiteParamList& params) {
    return !sql.empty() && SafeExecuteUpdate(sql, params) > 0;
}

}  // namespace QZ::Game
