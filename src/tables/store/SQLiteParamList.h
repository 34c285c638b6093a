// The named values that are bound to a statement, so that they never become part of its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/store/TabCell.h"

namespace QZ::Game {

class SqlStatement;

enum class SqlParamType { Int32, Int64, Text, Binary };

struct SQLiteParam {
    std::string Name;
    SqlParamType Type = SqlParamType::Int32;
    TabCell Value;

    bool operator==(const SQLiteParam&) const = default;
};

class SQLiteParamList {
public:
    void Add(std::string name, SqlParamType type, TabCell value);
    // Binds each value, converted to its type, to the placeholder "@" + name.
    void SetTo(SqlStatement& command) const;

    std::string ToNameStr() const;       // `a`,`b`
    std::string ToValueStr() const;      // @a,@b
    std::string ToNameValueStr() const;  // `a`=@a,`b`=@b

    const std::vector<SQLiteParam>& Params() const { return mList; }

private:
    std::vector<SQLiteParam> mList;
};

// `text` between two `quote` characters, with that character doubled inside.
std::string SqlQuote(std::string_view text, char quote);

}  // namespace QZ::Game
