/*
 * Builds the SQL text for creating a table and for writing a row. A table description is kept as
 * numbered keys, which `AddCol` writes and `MakeSqlStr` reads back in order. A row is kept as a
 * list of named cells, and its values travel beside the text in a parameter list.
 */
#include "tables/store/TableEditing.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tables/store/DBSqlite.h"

namespace QZ::Game {

namespace {

// The highest column number that `MakeSqlStr` reads.
constexpr int kMaxColumns = 98;

std::string NameKey(int column) { return fmt::format("ColName_{}", column); }
std::string TypeKey(int column) { return fmt::format("ColType_{}", column); }

// A null cell goes as binary, and a real falls through to text along with the strings.
SqlParamType ParamTypeOf(const TabCell& cell) {
    if (std::holds_alternative<int>(cell)) return SqlParamType::Int32;
    if (std::holds_alternative<std::int64_t>(cell)) return SqlParamType::Int64;
    if (std::holds_alternative<platform::Bytes>(cell) || IsNull(cell)) return SqlParamType::Binary;
    return SqlParamType::Text;
}

}  // namespace

DBTableColType::DBTableColType(std::string tabName) { Set("TableName", std::move(tabName)); }

void DBTableColType::AddCol(std::string name, std::string type) {
    // Both keys of a column must carry the same number, so the counter moves only after the
    // second. The first call writes "ColName_1" and "ColType_1".
    Set(NameKey(mCurColNum), std::move(name));
    Set(TypeKey(mCurColNum), std::move(type));
    ++mCurColNum;
}

std::string DBTableColType::MakeSqlStr() const {
    std::vector<std::string> columns;
    for (int number = 1; number <= kMaxColumns; ++number) {
        const std::string name = (*this)[NameKey(number)];
        const std::string type = (*this)[TypeKey(number)];
        // A missing key reads as empty, which is how the end of the columns is found.
        if (name.empty() || type.empty()) break;
        columns.push_back(name + " " + type);
    }
    if (TableName().empty() || columns.empty()) return {};
    // Names and types go in as they are, so a name that needs quoting must arrive quoted. Columns
    // a INT and b TEXT of table t give "CREATE TABLE t (a INT,b TEXT)".
    return fmt::format("CREATE TABLE {} ({})", TableName(), fmt::join(columns, ","));
}

bool DBSqliteTable::CheckTable() const {
    if (!Sqlite || TabName.empty()) return false;
    // The check goes by `TabName` and the creation by `TabType`, so both must name the same table.
    return Sqlite->CheckTableExist(TabName) || Sqlite->CreateTable(TabType);
}

void SQLCell::Add(const std::string& key, TabCell value) {
    if (key.empty()) return;
    const auto pair = std::ranges::find(mList, key, &KV::Key);
    if (pair == mList.end()) {
        mList.push_back({key, std::move(value)});
    } else {
        pair->Val = std::move(value);
    }
}

void SQLCell::OnInitByJson(const QZBase::QZJson& columns, const QZBase::QZJson& values) {
    // A key without a column name gives an empty name here, which `Add` drops.
    values.ForEach([&](const std::string& key, const std::string& value) { Add(columns[key], value); });
}

std::string SQLCell::MakeInsertStr(SQLiteParamList& params) const {
    const SQLiteParamList own = AppendTo(params);
    return fmt::format("({}) VALUES ({})", own.ToNameStr(), own.ToValueStr());
}

std::string SQLCell::MakeUpdateStr(SQLiteParamList& params) const { return AppendTo(params).ToNameValueStr(); }

// Gives back the appended values alone, since `params` may also hold those of a condition.
SQLiteParamList SQLCell::AppendTo(SQLiteParamList& params) const {
    SQLiteParamList own;
    for (const auto& [key, value] : mList) {
        own.Add(key, ParamTypeOf(value), value);
        params.Add(key, ParamTypeOf(value), value);
    }
    return own;
}

}  // namespace QZ::Game
