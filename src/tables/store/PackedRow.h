// A table row as it is kept in memory: one run of bytes, about a fifth of the size of a `TabRow` and a single
// allocation.
#pragma once

#include <string>
#include <string_view>

#include "tables/store/TabCell.h"

namespace QZ::Game {

class PackedRow {
public:
    PackedRow() = default;
    explicit PackedRow(const TabRow& cells);

    void Append(const TabCellView& cell);
    // Keeps the memory, for the next row.
    void Clear() { mBytes.clear(); }

    // The null cell for a column that the row does not have.
    TabCell At(TabColumn column) const;
    TabRow Unpack() const;

private:
    // For each cell: its size and kind as one number, at seven bits a byte, and then its content.
    // A number goes without the zero bytes at its end.
    std::string mBytes;
};

}  // namespace QZ::Game
