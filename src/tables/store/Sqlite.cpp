/*
 * Wraps SQLite connections and prepared statements, and throws SqlError when opening, preparing,
 * binding or stepping fails. HasRows is the one place that steps a statement, and Read then makes
 * the fetched row current; mPosition carries that state between them, and columns can be read only
 * after Read returned true. A current row is viewed in place, packed into a PackedRow and unpacked
 * from there into cells that own their content. A database can also be opened from bytes in memory
 * and written back to bytes.
 */
#include "tables/store/Sqlite.h"

#include <algorithm>
#include <utility>

#include <sqlite3.h>

#include "platform/base/Strings.h"
#include "tables/store/PackedRow.h"

namespace QZ::Game {

namespace {

// Valid until the statement moves on.
TabCellView ViewOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: {
            const std::int64_t number = sqlite3_value_int64(value);
            // SQLite integers have up to 64 bits, and the kind is chosen by value, not by column:
            // 7 becomes an int, 3000000000 stays 64 bits wide.
            if (std::in_range<int>(number)) return static_cast<int>(number);
            return number;
        }
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        case SQLITE_TEXT: {
            // Asked for as a blob, a text is not copied to be given a terminator.
            const auto* text = static_cast<const char*>(sqlite3_value_blob(value));
            return std::string_view(text, sqlite3_value_bytes(value));
        }
        case SQLITE_BLOB: {
            // For a blob of length zero SQLite gives a null pointer and the size 0, which makes an
            // empty view.
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
            return platform::ByteView(bytes, sqlite3_value_bytes(value));
        }
        default:
            return {};
    }
}

struct Binder {
    sqlite3_stmt* Statement;
    int Index;

    int operator()(std::monostate) const { return sqlite3_bind_null(Statement, Index); }
    int operator()(int number) const { return sqlite3_bind_int(Statement, Index, number); }
    int operator()(std::int64_t number) const { return sqlite3_bind_int64(Statement, Index, number); }
    int operator()(double real) const { return sqlite3_bind_double(Statement, Index, real); }
    int operator()(const std::string& text) const {
        // SQLITE_TRANSIENT has SQLite take its own copy, so the cell may be gone before the
        // statement runs.
        return sqlite3_bind_text64(Statement, Index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    int operator()(const platform::Bytes& bytes) const {
        // An empty vector has no address, which SQLite would take for NULL.
        if (bytes.empty()) return sqlite3_bind_zeroblob(Statement, Index, 0);
        return sqlite3_bind_blob64(Statement, Index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
};

}  // namespace

void SqlStatement::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Must come before the first step or after Run, since SQLite refuses to bind while a statement is
// under way. Values stay bound across runs until they are bound anew.
void SqlStatement::Bind(const std::string& placeholder, const TabCell& value) {
    const int index = sqlite3_bind_parameter_index(mStatement.get(), placeholder.c_str());
    // One list of values may serve several statements, each of which uses only some.
    if (index == 0) return;
    if (std::visit(Binder{mStatement.get(), index}, value) != SQLITE_OK) Fail();
}

int SqlStatement::Run() {
    sqlite3* connection = sqlite3_db_handle(mStatement.get());
    // The difference of totals is 0 for a statement that changes nothing, whereas sqlite3_changes
    // would still give the count of an earlier one. Changes made by triggers are included.
    const int changesBefore = sqlite3_total_changes(connection);
    while (Read()) {
    }
    // Makes the statement ready to run again; a reset keeps the bound values.
    sqlite3_reset(mStatement.get());
    mPosition = Position::BeforeRow;
    return sqlite3_total_changes(connection) - changesBefore;
}

bool SqlStatement::HasRows() {
    // Steps only when the previous row has been consumed, so repeated calls do not skip rows. At
    // the end it must not step again, because SQLite would start the statement over.
    if (mPosition == Position::BeforeRow || mPosition == Position::OnRow) {
        const int result = sqlite3_step(mStatement.get());
        // Set before the failure is thrown, so a failed statement counts as ended and later reads
        // give false.
        mPosition = result == SQLITE_ROW ? Position::RowFetched : Position::AtEnd;
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail();
    }
    return mPosition == Position::RowFetched;
}

bool SqlStatement::Read() {
    if (!HasRows()) return false;
    mPosition = Position::OnRow;
    return true;
}

TabRow SqlStatement::Row() const {
    PackedRow row;
    // The views of the columns last only until the next step, so they are packed at once and the
    // returned cells own their content.
    CopyRowTo(row);
    return row.Unpack();
}

void SqlStatement::CopyRowTo(PackedRow& row) const {
    row.Clear();
    const int count = ColumnCount();
    for (int column = 0; column < count; ++column) row.Append(ViewOf(sqlite3_column_value(mStatement.get(), column)));
}

// Copies the whole row for one cell; a caller that needs several columns does better with one call
// of Row.
TabCell SqlStatement::Cell(int column) const { return CellAt(Row(), column); }

TabCell SqlStatement::Cell(std::string_view columnName) const {
    for (int column = 0; column < ColumnCount(); ++column) {
        // If two columns share a name, the first one wins.
        if (platform::EqualsIgnoreCase(sqlite3_column_name(mStatement.get(), column), columnName)) return Cell(column);
    }
    return {};
}

int SqlStatement::ColumnCount() const {
    // A row that HasRows has fetched but Read has not yet taken counts as no columns, so it reads
    // as an empty row.
    return mPosition == Position::OnRow ? sqlite3_column_count(mStatement.get()) : 0;
}

// The message belongs to the latest call on the connection, so this must follow the failed call
// directly.
void SqlStatement::Fail() const { throw SqlError(sqlite3_errmsg(sqlite3_db_handle(mStatement.get()))); }

// With close_v2 a connection may go before its statements: SQLite puts off the closing until the
// last of them is finalized.
void SqlConnection::Close::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

SqlConnection::SqlConnection(const platform::Path& file) {
    // NOMUTEX leaves out SQLite's own locking, so two threads must not use one connection at the
    // same time.
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &connection, kFlags, nullptr);
    // SQLite usually hands out a connection even when opening fails, so it is taken over before
    // the check and gets closed when this throws.
    mConnection.reset(connection);
    if (result != SQLITE_OK) throw SqlError(sqlite3_errstr(result));
}

SqlStatement SqlConnection::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int length = static_cast<int>(sql.size());
    // Compiles only the first statement in `sql`; the null last argument drops the position of
    // whatever follows it.
    if (sqlite3_prepare_v2(mConnection.get(), sql.data(), length, &statement, nullptr) != SQLITE_OK) {
        throw SqlError(sqlite3_errmsg(mConnection.get()));
    }
    // Blank text or a mere comment compiles without an error but gives no statement.
    if (!statement) throw SqlError("the statement is empty");
    return SqlStatement(statement);
}

bool SqlConnection::InTransaction() const { return sqlite3_get_autocommit(mConnection.get()) == 0; }

SqlConnection SqlConnection::InMemory(platform::ByteView content) {
    SqlConnection connection(":memory:");
    // SQLite frees the copy with the connection.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(std::max<std::size_t>(content.size(), 1)));
    // At least one byte is requested, because sqlite3_malloc64 gives null for 0 and empty content
    // would look like a lack of memory.
    if (!copy) throw SqlError("out of memory");
    std::ranges::copy(content, copy);
    const auto size = static_cast<sqlite3_int64>(content.size());
    constexpr unsigned kFlags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
    // With FREEONCLOSE SQLite frees the copy even if this call fails, so it must not be freed
    // here. READONLY makes writes to the database fail.
    const int result = sqlite3_deserialize(connection.mConnection.get(), "main", copy, size, size, kFlags);
    if (result != SQLITE_OK) throw SqlError(sqlite3_errstr(result));
    return connection;
}

bool OpensAsDatabase(platform::ByteView content) {
    try {
        SqlConnection connection = SqlConnection::InMemory(content);
        // Opening does not look at the content, so bytes that are no database show up only here or
        // in the read, as an SqlError that becomes false.
        SqlStatement check = connection.Prepare("PRAGMA quick_check;");
        return check.Read() && check.Cell(0) == TabCell(std::string("ok"));
    } catch (const SqlError&) {
        return false;
    }
}

platform::Bytes SqlConnection::Serialize() {
    sqlite3_int64 size = 0;
    const std::unique_ptr<std::uint8_t, decltype(&sqlite3_free)> bytes(
        sqlite3_serialize(mConnection.get(), "main", &size, 0), sqlite3_free);
    if (!bytes) throw SqlError("the database cannot be serialised");
    // Copies into the result; the buffer from SQLite is freed on return, or if the copying throws.
    return {bytes.get(), bytes.get() + size};
}

}  // namespace QZ::Game
