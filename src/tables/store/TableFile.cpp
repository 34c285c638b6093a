/*
 * Writes a table's rows into a SQLite database in memory and returns its bytes. Column
 * definitions, placeholders and cells all follow the order of `GetFieldShows`, which ties each
 * value to its column.
 */
#include "tables/store/TableFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace QZ::Game {

namespace {

std::string SqlTypeOf(SqlParamType type) {
    switch (type) {
        case SqlParamType::Int32:
            return "INT";
        case SqlParamType::Int64:
            return "BIGINT";
        case SqlParamType::Text:
            return "TEXT";
        case SqlParamType::Binary:
            break;
    }
    return "BLOB";
}

}  // namespace

DBTableColType DescribeTable(const GameBaseTable& table) {
    DBTableColType description(table.TableName());
    for (const auto& field : table.GetFieldShows()) {
        description.AddCol(DBSqlite::SqlStr(field->Name), SqlTypeOf(field->ParamType()));
    }
    return description;
}

platform::Bytes MakeTableFile(const GameBaseTable& table, std::span<const TabRow> rows) {
    std::vector<std::string> placeholders;
    for (const auto& field : table.GetFieldShows()) placeholders.push_back("@" + field->Name);

    SqlConnection file(":memory:");
    // One transaction spans the table and its rows, so there is no commit per row.
    file.Prepare("BEGIN").Run();
    file.Prepare(DescribeTable(table).MakeSqlStr()).Run();
    // Prepared only now, because SQLite looks the table up while preparing.
    SqlStatement insert =
        file.Prepare(fmt::format("INSERT INTO {} VALUES ({})", table.TableName(), fmt::join(placeholders, ",")));
    for (const TabRow& row : rows) {
        for (std::size_t column = 0; column < placeholders.size(); ++column) {
            // `at` throws `std::out_of_range` when a row has fewer cells than the table has
            // fields.
            insert.Bind(placeholders[column], row.at(column));
        }
        insert.Run();
    }
    file.Prepare("COMMIT").Run();
    return file.Serialize();
}

}  // namespace QZ::Game
