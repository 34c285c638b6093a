/*
 * Turns CSV records into packed table rows. AddSource matches the header to the table's columns
 * and spreads each record's cells over them; AddRow then works out the key, claims it and packs
 * the remaining cells. Several sources may feed one builder, and they share its keys, so a repeat
 * is found across files. Links found while packing are only collected here, because their targets
 * may be in tables not yet read.
 */
#include "tools/packer/tables/TableBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/util/StringEx.h"

namespace packer {

using namespace QZ::Game;

namespace {

constexpr std::size_t kKeyColumn = 0;
// Used for the key only where HasSysNames() holds.
constexpr std::size_t kSysNameColumn = 1;

}  // namespace

void TableBuilder::AddSource(const Source& source, Plan& plan) {
    const std::vector<CsvRecord> records = ReadCsv(source);
    if (records.empty()) throw SourceError(source.AtLine(1), "the header row is missing");
    const std::vector<std::size_t> columns = ReadHeader(records[0].Cells, source.AtLine(records[0].Line));

    for (const CsvRecord& record : std::span(records).subspan(1)) {
        // A bad row is noted and left out, and the next is still read.
        plan.Try([&] {
            const Place where = source.AtLine(record.Line);
            if (record.Cells.size() != columns.size()) {
                throw SourceError(where, fmt::format("{} cells, but the header has {}; quote a cell that holds a comma",
                                                     record.Cells.size(), columns.size()));
            }
            // One text for each column of the table. Those that the header leaves out stay empty
            // and get their default in PackCell.
            std::vector<std::string> texts(mTable->GetFieldShows().size());
            for (std::size_t cell = 0; cell < columns.size(); ++cell) texts[columns[cell]] = record.Cells[cell];
            AddRow(texts, where);
        });
    }
}

// Finds the key by hash, then compares the name, since another name may have the same hash.
bool TableBuilder::HasRow(const std::string& sysName) const {
    const auto owner = mKeys.find(QZBase::StringEx::ToInt(sysName));
    return owner != mKeys.end() && owner->second.Name == sysName;
}

bool TableBuilder::HasSysNames() const { return mTable->GetFieldShows()[kKeyColumn]->Name == "ikey"; }

// The table's column for each cell of the file's rows.
std::vector<std::size_t> TableBuilder::ReadHeader(const std::vector<std::string>& names, const Place& where) const {
    const FieldList& fields = mTable->GetFieldShows();
    std::vector<std::size_t> columns;
    for (const std::string& name : names) {
        const auto field = std::ranges::find(fields, name, &GameSqliteDBField::Name);
        if (field == fields.end()) {
            throw SourceError(where, fmt::format("table {} has no column \"{}\"", mTable->TableName(), name));
        }
        // The key must come from the hash alone, or the file could contradict it.
        if (name == "ikey") throw SourceError(where, "leave out the column ikey: it is computed from skey");
        if (std::ranges::count(names, name) > 1) throw SourceError(where, "the column " + name + " is named twice");
        // With the columns ikey, skey, name, the header "name,skey" gives 2 and 1.
        columns.push_back(field - fields.begin());
    }
    return columns;
}

void TableBuilder::AddRow(const std::vector<std::string>& texts, const Place& where) {
    const FieldList& fields = mTable->GetFieldShows();
    TabRow row(fields.size());
    if (HasSysNames()) {
        // The system name gives the key here and is packed as a column of its own below.
        row[kKeyColumn] = QZBase::StringEx::ToInt(texts[kSysNameColumn]);
    } else {
        PackCell(kKeyColumn, texts[kKeyColumn], row, where);
    }
    // Claimed before the other cells are packed, so a row refused for one of those still counts in
    // HasRow.
    ClaimKey(CellToInt(row[kKeyColumn]), texts[HasSysNames() ? kSysNameColumn : kKeyColumn], where);

    // A column that watches another is packed after it.
    for (const bool watchers : {false, true}) {
        for (std::size_t column = kKeyColumn + 1; column < fields.size(); ++column) {
            if ((fields[column]->WatchFieldIndex() >= 0) == watchers) PackCell(column, texts[column], row, where);
        }
    }
    // Row and place are added together, after every cell has passed, so that both lists keep the
    // same indexes.
    mRows.push_back(std::move(row));
    mRowPlaces.push_back(where);
}

// The game skips a row whose key is 0, and stops loading the table at a key that is repeated.
void TableBuilder::ClaimKey(int key, const std::string& name, const Place& where) {
    if (name.empty()) throw SourceError(where, "the row has no key");
    if (key == 0) throw SourceError(where, fmt::format("\"{}\" gives the row key 0, which is never loaded", name));
    // try_emplace leaves the first owner in place when the key is taken, so the message can point
    // to it.
    const auto [entry, isNew] = mKeys.try_emplace(key, name, where);
    if (isNew) return;

    const KeyOwner& first = entry->second;
    const std::string firstPlace = fmt::format("{}:{}", first.Where.File, first.Where.Line);
    // The same name means a row written twice; a different name means that two hashes collide,
    // which only a new name can solve.
    if (first.Name == name) throw SourceError(where, fmt::format("\"{}\" is already a row, at {}", name, firstPlace));
    throw SourceError(where, fmt::format("\"{}\" has the same hash, {}, as \"{}\" at {}; rename one", name, key,
                                         first.Name, firstPlace));
}

void TableBuilder::PackCell(std::size_t column, const std::string& text, TabRow& row, const Place& where) {
    const GameSqliteDBField& field = *mTable->GetFieldShows()[column];
    // Read from the row being built, so a watched cell must be packed by now; AddRow sees to that
    // with its two passes.
    const TabCell& watched = CellAt(row, field.WatchFieldIndex());
    try {
        // An empty cell takes the column's default and never reaches the codec.
        row[column] = text.empty() ? field.DefaultVal() : field.Pack(text, watched);
    } catch (const BadCell& fault) {
        // The codec's fault knows neither column nor place, so both are added here.
        throw SourceError(where, fmt::format("{}: {}", field.Name, fault.what()));
    }
    // Each link keeps its place and column, which CheckLink needs to report a missing target
    // later.
    for (RowLink& target : field.Links(row[column], watched)) mLinks.push_back({std::move(target), where, field.Name});
}

}  // namespace packer
