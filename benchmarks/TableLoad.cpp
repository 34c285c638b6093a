// Loading a large table should take at most twice a bare SQLite scan that reads every cell.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include "tables/declarations/Columns.h"
#include "tables/declarations/Declarations.h"
#include "tables/store/TableFile.h"
#include "tables/store/TableHost.h"
#include "tests/support/TempFolder.h"

using namespace QZ::Game;

namespace {

// Far below 2^28, so that KeyOf, which multiplies by an odd number modulo a power of two, gives
// each row a key of its own.
constexpr int kRowCount = 50'000;

// Scattered, as hashes are.
int KeyOf(int number) { return static_cast<int>((number + 1) * 2654435761u % (1u << 28)); }

TabRow MakeItem(const GameBaseTable& table, int number) {
    TabRow row;
    // The defaults give the row one cell for each column first, because `set` below writes by
    // index and does not grow the row.
    for (const auto& field : table.GetFieldShows()) row.push_back(field->DefaultVal());
    const auto set = [&](TabColumn column, TabCell cell) { row[column.Index] = std::move(cell); };
    set(TABItem::IKey, KeyOf(number));
    set(TABItem::SKey, fmt::format("通用物品_材料_{}", number));
    set(TABItem::ShowName, "余烬结晶");
    set(TABItem::Des, "在熄灭的营火里找到的结晶，握在手中仍有余温。");
    set(TABItem::Icon, "itemicon:ember");
    set(TABItem::Quality, 1 + number % 6);
    set(TABItem::MaxCount, 9999);
    set(TABItem::DropGroup, "材料:100:1:3");
    set(TABItem::Price, number);
    return row;
}

// The first call writes the file, and later ones only return its path. The folder is static too,
// so that it outlasts every benchmark that reads from it.
const platform::Path& ItemFile() {
    static const TempFolder folder;
    TableHost::Get().StorageFolder = folder.Path();
    static const platform::Path file = [] {
        const SqlTabItem table;
        std::vector<TabRow> rows;
        for (int number = 0; number < kRowCount; ++number) rows.push_back(MakeItem(table, number));
        if (!platform::WriteFile(table.BDFilePath(), MakeTableFile(table, rows))) std::abort();
        return table.BDFilePath();
    }();
    return file;
}

void ReadCell(sqlite3_stmt* query, int column) {
    if (sqlite3_column_type(query, column) == SQLITE_INTEGER) {
        benchmark::DoNotOptimize(sqlite3_column_int64(query, column));
    } else {
        benchmark::DoNotOptimize(sqlite3_column_text(query, column));
        // Asked for after the text, so that the length is that of the text SQLite has just given.
        benchmark::DoNotOptimize(sqlite3_column_bytes(query, column));
    }
}

// Opening, preparing and closing are inside the timed loop, since a table's load has to open its
// file as well.
void TableBareScan(benchmark::State& state) {
    const platform::Path& file = ItemFile();
    for (auto _ : state) {
        sqlite3* connection = nullptr;
        sqlite3_stmt* query = nullptr;
        sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_prepare_v2(connection, "SELECT * FROM item;", -1, &query, nullptr);
        const int columns = sqlite3_column_count(query);
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column) ReadCell(query, column);
        }
        sqlite3_finalize(query);
        sqlite3_close(connection);
    }
}
BENCHMARK(TableBareScan)->Unit(benchmark::kMillisecond);

// The tables are kept, as in the game, so that each load has to take new memory from the system.
void TableLoad(benchmark::State& state) {
    ItemFile();
    // Gives back the heap that making the rows left free; the first loads would otherwise reuse
    // it.
    malloc_trim(0);
    std::vector<std::unique_ptr<SqlTabItem>> tables;
    for (auto _ : state) tables.emplace_back(std::make_unique<SqlTabItem>())->OnInit();
    if (!tables.back()->GetAll(KeyOf(kRowCount - 1))) state.SkipWithError("the table did not load");
}
// A fixed count, because each iteration keeps a whole table in memory and a count chosen by the
// library could grow very large.
BENCHMARK(TableLoad)->Unit(benchmark::kMillisecond)->Iterations(8);

// The table is loaded once, outside the timing. The numbers wrap at kRowCount, and the scattered
// keys make successive lookups jump about the table.
void TableGetInt(benchmark::State& state) {
    ItemFile();
    SqlTabItem table;
    table.OnInit();
    int number = 0;
    for (auto _ : state) benchmark::DoNotOptimize(table.GetInt(KeyOf(++number % kRowCount), TABItem::Price));
}
BENCHMARK(TableGetInt);

}  // namespace
