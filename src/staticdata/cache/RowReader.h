// How the static-info classes read their row and take its list cells apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Strings.h"
#include "tables/store/TabCell.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

// A copy of one row. What it lacks reads as 0, the empty text or no bytes.
class RowReader {
public:
    RowReader(std::string_view table, int id);
    explicit RowReader(TabRow cells) : mCells(std::move(cells)) {}

    int Int(TabColumn column) const { return CellToInt(CellAt(mCells, column)); }
    template <class E>
    E Enum(TabColumn column) const {
        return static_cast<E>(Int(column));
    }
    std::string Str(TabColumn column) const { return CellToString(CellAt(mCells, column)); }
    CellText Text(TabColumn column) const { return Str(column); }
    // Valid while the reader is.
    platform::ByteView Blob(TabColumn column) const;

    // The pieces between the "|". An empty cell has none.
    std::vector<std::string> Names(TabColumn column, platform::EmptyPieces empty) const;
    // An `Entry` made of each of them.
    template <class Entry>
    std::vector<Entry> Entries(TabColumn column, platform::EmptyPieces empty = platform::EmptyPieces::Keep) const {
        std::vector<Entry> entries;
        for (const std::string& piece : Names(column, empty)) entries.emplace_back(piece);
        return entries;
    }
    // Those that `make` accepts, which gives an optional entry.
    template <class Make>
    auto Accepted(TabColumn column, Make make) const {
        std::vector<typename std::invoke_result_t<Make, std::string>::value_type> entries;
        for (const std::string& piece : Names(column, platform::EmptyPieces::Drop)) {
            if (auto entry = make(piece)) entries.push_back(std::move(*entry));
        }
        return entries;
    }

private:
    TabRow mCells;
};

// The fields of a text that has at least `least` of them. Otherwise none, so that each takes its default.
CellFields FieldsOf(std::string_view text, char separator, std::size_t least);

}  // namespace QZ::Game
