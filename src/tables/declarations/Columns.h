// For each table, its name (`TableDef::ITEM`) and the enumeration of its columns (`TABItem::Icon`), whose last
// member `End` is the column count. The tables themselves are written out in the .inc files of this folder.
#pragma once

#include <string_view>

namespace QZ::Game {

#define COLUMN(Member, ...) Member,
#define TABLE(Class, Columns, Constant, name, file, ...) \
    enum class Columns { __VA_ARGS__ End };              \
    namespace TableDef {                                 \
    inline constexpr std::string_view Constant = name;   \
    }
#include "tables/declarations/AllTables.inc"

}  // namespace QZ::Game
