/*
 * Converts a table row to the bag that a push carries, and back, with the column index as the key.
 * Both ways go cell by cell through a visitor or a chain of type checks, so a value of an
 * unsupported type arrives as a null cell.
 */
#include "tables/store/OnTableChgNotify.h"

namespace QZ::Game {

namespace {

struct CellToValue {
    QZBase::Value operator()(std::monostate) const { return {}; }
    QZBase::Value operator()(const auto& content) const { return content; }
};

// Bags, lists and records have no form as a cell.
TabCell ValueToCell(const QZBase::Value& value) {
    if (const auto* number = value.Peek<int>()) return *number;
    if (const auto* text = value.Peek<std::string>()) return *text;
    if (const auto* bytes = value.Peek<platform::Bytes>()) return *bytes;
    if (const auto* number = value.Peek<std::int64_t>()) return *number;
    // A cell has no byte and no float alternative, so these two widen without loss: the byte 200
    // becomes the int 200.
    if (const auto* number = value.Peek<std::uint8_t>()) return int{*number};
    if (const auto* real = value.Peek<float>()) return double{*real};
    if (const auto* real = value.Peek<double>()) return *real;
    return {};
}

}  // namespace

QZBase::MemoryStreamIntDic RowToBag(const TabRow& row) {
    QZBase::MemoryStreamIntDic bag;
    for (int column = 0; column < std::ssize(row); ++column) bag.Set(column, std::visit(CellToValue{}, row[column]));
    return bag;
}

TabRow RowFromBag(const QZBase::MemoryStreamIntDic& bag, int columnCount) {
    TabRow row;
    for (int column = 0; column < columnCount; ++column) row.push_back(ValueToCell(bag.At(column)));
    return row;
}

}  // namespace QZ::Game
