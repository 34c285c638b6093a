// Owning handles for a SQLite connection and its statements. Every failure throws `SqlError`.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/Files.h"
#include "tables/store/TabCell.h"

struct sqlite3;
struct sqlite3_stmt;

namespace QZ::Game {

class PackedRow;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqlStatement {
public:
    // Binds to the placeholder of that name, its "@" included.
    void Bind(const std::string& placeholder, const TabCell& value);

    // Runs a statement that gives no rows, and tells how many rows it changed. It can be bound and run again.
    int Run();
    // Whether the next `Read` will find a row.
    bool HasRows();
    // Moves to the next row of the result, if there is one.
    bool Read();

    // The current row. Without one, and in a column that the result lacks, a cell is null.
    TabRow Row() const;
    void CopyRowTo(PackedRow& row) const;
    TabCell Cell(int column) const;
    TabCell Cell(std::string_view columnName) const;

private:
    friend class SqlConnection;
    enum class Position { BeforeRow, RowFetched, OnRow, AtEnd };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };

    explicit SqlStatement(sqlite3_stmt* statement) : mStatement(statement) {}
    int ColumnCount() const;
    [[noreturn]] void Fail() const;

    std::unique_ptr<sqlite3_stmt, Finalize> mStatement;
    Position mPosition = Position::BeforeRow;
};

// For one thread at a time.
class SqlConnection {
public:
    // Creates the file when it is missing.
    explicit SqlConnection(const platform::Path& file);
    // A read-only database over a copy of the bytes of a file.
    static SqlConnection InMemory(platform::ByteView content);

    SqlStatement Prepare(std::string_view sql);
    // Whether a transaction is open: a failed statement or commit may have ended it already, or left it open.
    bool InTransaction() const;
    // The whole database, as a file would hold it.
    platform::Bytes Serialize();

private:
    struct Close {
        void operator()(sqlite3* connection) const;
    };

    std::unique_ptr<sqlite3, Close> mConnection;
};

// Whether the bytes of a file open as a database whose pages are all sound.
bool OpensAsDatabase(platform::ByteView content);

}  // namespace QZ::Game
