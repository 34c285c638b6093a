// Gathers the rows of one game table from its sources, packing each cell with its column's codec.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tables/store/GameBaseTable.h"
#include "tools/packer/Plan.h"
#include "tools/packer/tables/Csv.h"

namespace packer {

class TableBuilder {
public:
    struct Link {
        QZ::Game::RowLink Target;
        Place Where;
        std::string Column;
    };

    explicit TableBuilder(std::unique_ptr<QZ::Game::GameBaseTable> table) : mTable(std::move(table)) {}

    // Notes each bad row in the plan, and throws if the file as a whole is unreadable.
    void AddSource(const Source& source, Plan& plan);

    const QZ::Game::GameBaseTable& Table() const { return *mTable; }
    const std::vector<QZ::Game::TabRow>& Rows() const { return mRows; }
    // Where each row of `Rows()` was written.
    const std::vector<Place>& RowPlaces() const { return mRowPlaces; }
    const std::vector<Link>& Links() const { return mLinks; }
    // A refused row counts too, so that its fault is reported once and not at every link to it.
    bool HasRow(const std::string& sysName) const;

private:
    struct KeyOwner {
        std::string Name;
        Place Where;
    };

    // Whether the row key is the hash of a system name; in the table of levels it is written out.
    bool HasSysNames() const;
    std::vector<std::size_t> ReadHeader(const std::vector<std::string>& names, const Place& where) const;
    void AddRow(const std::vector<std::string>& texts, const Place& where);
    void ClaimKey(int key, const std::string& name, const Place& where);
    void PackCell(std::size_t column, const std::string& text, QZ::Game::TabRow& row, const Place& where);

    std::unique_ptr<QZ::Game::GameBaseTable> mTable;
    std::vector<QZ::Game::TabRow> mRows;
    std::vector<Place> mRowPlaces;
    std::map<int, KeyOwner> mKeys;
    std::vector<Link> mLinks;
};

}  // namespace packer
