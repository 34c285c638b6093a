/*
 * Fetches a copy of one row and turns its cells into bytes, names or fields, with empty results
 * standing in for what is absent.
 */
#include "staticdata/cache/RowReader.h"

#include "tables/store/TableDef.h"

namespace QZ::Game {

RowReader::RowReader(std::string_view table, int id) : mCells(TableDef::GetAllTable(table, id).value_or(TabRow())) {}

platform::ByteView RowReader::Blob(TabColumn column) const {
    const auto* bytes = std::get_if<platform::Bytes>(&CellAt(mCells, column));
    return bytes ? platform::ByteView(*bytes) : platform::ByteView();
}

std::vector<std::string> RowReader::Names(TabColumn column, platform::EmptyPieces empty) const {
    const std::string text = Str(column);
    // Tested before the split, so an empty cell has no names even under Keep.
    return text.empty() ? std::vector<std::string>() : platform::Split(text, "|", empty);
}

// With `least` 5, "1:2:3:4" gives no fields, not four.
CellFields FieldsOf(std::string_view text, char separator, std::size_t least) {
    CellFields fields = CellText(text).Split(separator);
    return fields.size() >= least ? fields : CellFields();
}

}  // namespace QZ::Game
