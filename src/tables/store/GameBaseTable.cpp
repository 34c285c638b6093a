#include "tables/store/GameBaseTable.h"

#include <fmt/format.h>

#include "foundation/log/LogManager.h"
#include "platform/base/Log.h"
#include "tables/store/TabDefTranslate.h"
#include "tables/store/TableHost.h"

namespace QZ::Game {

GameBaseTable::GameBaseTable(std::string className, std::string tableName, std::string fileName)
    : DBSqlite(std::move(fileName)), mClassName(std::move(className)), mTableName(std::move(tableName)) {}

platform::Path GameBaseTable::BDFilePath() const { return TableHost::Get().TableFolder() / DBFileName(); }

bool GameBaseTable::OnInit() {
    if (DBFileName().empty()) return false;
    const platform::Path file = BDFilePath();
    if (std::error_code ignored; !std::filesystem::exists(file, ignored)) {
        GameLog("表文件不存在:{}", file.string());
        return false;
    }
    if (!OnInitDB()) {
        GameLog("OpenTableFail:{}", file.string());
        return false;
    }
    if (!ReadAllTabData()) platform::LogInfo("读取数据表失败 {}", mTableName);
    CloseDB();
    return true;
}

bool GameBaseTable::ReadAllTabData() {
    if (!IsDBOpen()) return false;
    Execute("SELECT * FROM " + mTableName + ";", [this](SqlStatement& result) { ReadRows(result); });
    mIsAllTabLoadOver = true;
    return true;
}

// A bad key ends the reading, and the rows before it stay.
void GameBaseTable::ReadRows(SqlStatement& result) {
    while (result.Read()) {
        auto row = std::make_shared<const TabRow>(result.Row());
        const TabCell& key = row->front();
        if (IsNull(key)) continue;
        if (!std::holds_alternative<int>(key)) {
            throw SqlError(fmt::format("the row key \"{}\" is not a 32-bit integer", CellToString(key)));
        }
        const int ikey = std::get<int>(key);
        if (ikey == 0) continue;
        if (!mAllData.try_emplace(ikey, std::move(row)).second) {
            throw SqlError(fmt::format("the row key {} is repeated", ikey));
        }
        mKeyOrder.push_back(ikey);
    }
}

const TabCell& GameBaseTable::Cell(int ikey, TabColumn field) const {
    static const TabRow kNoRow;
    const auto row = mAllData.find(ikey);
    return CellAt(row == mAllData.end() ? kNoRow : *row->second, field);
}

std::optional<platform::Bytes> GameBaseTable::GetBytes(int ikey, TabColumn field) const {
    const auto* bytes = std::get_if<platform::Bytes>(&Cell(ikey, field));
    return bytes ? std::optional(*bytes) : std::nullopt;
}

std::optional<TabRow> GameBaseTable::GetAll(int ikey) const {
    const auto row = FindRow(ikey);
    return row ? std::optional(*row) : std::nullopt;
}

std::shared_ptr<const TabRow> GameBaseTable::FindRow(int ikey) const {
    const auto row = mAllData.find(ikey);
    return row == mAllData.end() ? nullptr : row->second;
}

void GameBaseTable::ForAllTable(const RowAction& action, bool /*useLan*/) const {
    if (!action) return;
    // By index, and holding the row: the action may bring about a row change.
    for (size_t index = 0; index < mKeyOrder.size(); ++index) {
        const int ikey = mKeyOrder[index];
        action(ikey, *FindRow(ikey));
    }
}

bool GameBaseTable::IsStrNeedTranslate(TabColumn field) const {
    return TabDefTranslate::IsStrNeedTranslate(mTableName, field);
}

bool GameBaseTable::OnNetChgTable(int ikey, TabRow cells) {
    if (cells.size() != mFields.size()) return false;
    const bool isNew = mAllData.insert_or_assign(ikey, std::make_shared<const TabRow>(std::move(cells))).second;
    if (isNew) mKeyOrder.push_back(ikey);
    return true;
}

std::optional<TabRow> GameBaseTable::ReadSqlData(int ikey) {
    if (!IsDBOpen()) return std::nullopt;
    // The key column is "ikey" in every table but that of the levels.
    const std::string keyColumn = mFields.empty() ? "ikey" : mFields.front()->Name;
    TabRow row;
    Execute(fmt::format("SELECT * FROM {} WHERE {}={};", mTableName, keyColumn, ikey), [&](SqlStatement& result) {
        if (result.Read()) row = result.Row();
    });
    return row;
}

bool GameBaseTable::SqlUpdate(const std::string& sql) { return !sql.empty() && ExecuteUpdate(sql) > 0; }

bool GameBaseTable::SqlUpdateEx(const std::string& sql, const SQLiteParamList& params) {
    return !sql.empty() && SafeExecuteUpdate(sql, params) > 0;
}

}  // namespace QZ::Game
