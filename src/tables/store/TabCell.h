// The cells and rows of a game table, and the conversions with which every reader looks at them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/base/Bytes.h"

namespace QZ::Game {

// `std::monostate` is the null cell. Only dates are 64 bits wide, and the shipped tables keep their reals as text.
using TabCell = std::variant<std::monostate, int, std::int64_t, double, std::string, platform::Bytes>;

// A cell whose text or bytes someone else owns.
using TabCellView = std::variant<std::monostate, int, std::int64_t, double, std::string_view, platform::ByteView>;

// One cell per column. Cell 0 is the row key: the hash of cell 1, the row's system name.
using TabRow = std::vector<TabCell>;

// A column, given as a member of its table's enumeration (`TABItem::Icon`) or as an index.
struct TabColumn {
    constexpr TabColumn(int index) : Index(index) {}
    template <class Enum>
        requires std::is_enum_v<Enum>
    constexpr TabColumn(Enum column) : Index(static_cast<int>(column)) {}

    bool operator==(const TabColumn&) const = default;

    int Index;
};

inline bool IsNull(const TabCell& cell) { return std::holds_alternative<std::monostate>(cell); }

// The null cell for a column that the row does not have.
const TabCell& CellAt(const TabRow& row, TabColumn column);

// Texts are parsed and reals rounded; whatever is no number, or is out of range, gives 0.
int CellToInt(const TabCell& cell);
std::int64_t CellToLong(const TabCell& cell);
float CellToFloat(const TabCell& cell);
// Numbers give their decimal text; the null cell and a blob give the empty text.
std::string CellToString(const TabCell& cell);

}  // namespace QZ::Game
