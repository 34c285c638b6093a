/*
 * Collects named values and renders their names as the pieces of an SQL statement, while the
 * values themselves go in through SetTo. The renderers share one join and keep the order of Add,
 * so the column names and placeholders of an insert line up.
 */
#include "tables/store/SQLiteParamList.h"

#include "platform/base/Strings.h"
#include "tables/store/Sqlite.h"

namespace QZ::Game {

namespace {

// `render` is given the name alone, so a value cannot reach the text.
std::string JoinParams(const std::vector<SQLiteParam>& params, const auto& render) {
    std::string text;
    for (const SQLiteParam& param : params) {
        if (!text.empty()) text += ',';
        text += render(param.Name);
    }
    return text;
}

TabCell Converted(const SQLiteParam& param) {
    switch (param.Type) {
        case SqlParamType::Int32:
            return CellToInt(param.Value);
        case SqlParamType::Int64:
            return CellToLong(param.Value);
        case SqlParamType::Text:
            return CellToString(param.Value);
        case SqlParamType::Binary:
            break;
    }
    // Binary values are bound as they are, without conversion.
    return param.Value;
}

}  // namespace

void SQLiteParamList::Add(std::string name, SqlParamType type, TabCell value) {
    mList.push_back({std::move(name), type, std::move(value)});
}

void SQLiteParamList::SetTo(SqlStatement& command) const {
    for (const SQLiteParam& param : mList) command.Bind("@" + param.Name, Converted(param));
}

std::string SQLiteParamList::ToNameStr() const {
    return JoinParams(mList, [](const std::string& name) { return SqlQuote(name, '`'); });
}

std::string SQLiteParamList::ToValueStr() const {
    // A placeholder cannot be quoted like a column name, so the name must be one that SQLite
    // accepts after "@".
    return JoinParams(mList, [](const std::string& name) { return "@" + name; });
}

std::string SQLiteParamList::ToNameValueStr() const {
    return JoinParams(mList, [](const std::string& name) { return SqlQuote(name, '`') + "=@" + name; });
}

std::string SqlQuote(std::string_view text, char quote) {
    const std::string mark(1, quote);
    // With the quote ` the name a`b becomes `a``b`, which SQL reads back as a`b.
    return mark + platform::ReplaceAll(text, mark, mark + mark) + mark;
}

}  // namespace QZ::Game
