/*
 * Reads a variant cell as the plain type that the caller wants, trying its alternatives one after
 * another. `CellToInt` narrows the result of `CellToLong`, and `CellToFloat` falls back on the
 * same function for integers, so a null cell or a blob becomes 0 there.
 */
#include "tables/store/TabCell.h"

#include <cmath>
#include <utility>

#include "platform/base/Numbers.h"

namespace QZ::Game {

const TabCell& CellAt(const TabRow& row, TabColumn column) {
    // Static, because a reference to it is handed out and must outlive the call.
    static const TabCell kNull;
    return column.Index >= 0 && column.Index < std::ssize(row) ? row[column.Index] : kNull;
}

int CellToInt(const TabCell& cell) {
    const std::int64_t value = CellToLong(cell);
    // A value that does not fit becomes 0 and is not clamped: 3000000000 gives 0.
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

std::int64_t CellToLong(const TabCell& cell) {
    constexpr double kLongLimit = 0x1p63;
    if (const auto* number = std::get_if<int>(&cell)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return *number;
    if (const auto* text = std::get_if<std::string>(&cell)) return platform::ParseLong(*text).value_or(0);
    // NaN fails this comparison too, and so do both infinities.
    if (const auto* real = std::get_if<double>(&cell); real && std::abs(*real) < kLongLimit) {
        return platform::ToLong(std::nearbyint(*real));
    }
    return 0;
}

float CellToFloat(const TabCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return platform::ParseFloat(*text).value_or(0);
    if (const auto* real = std::get_if<double>(&cell)) return static_cast<float>(*real);
    return static_cast<float>(CellToLong(cell));
}

std::string CellToString(const TabCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<int>(&cell)) return std::to_string(*number);
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&cell)) return platform::FormatDouble(*real);
    return {};
}

}  // namespace QZ::Game
