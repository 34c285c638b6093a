/*
 * Edits one table through SQLite and checks what is stored, returned and logged. The fixture opens
 * the attrgrowth database and creates its table from the described columns, so each test starts
 * with an empty table. SQLCell turns named cells into statement text with parameters; the rows are
 * read back through mTable or, after a load, through the shared manager.
 */
#include <gmock/gmock.h>

#include "tables/declarations/Declarations.h"
#include "tables/store/TableFile.h"
#include "tests/support/TestTables.h"

using namespace QZ::Game;
using namespace testing;

namespace {

QZBase::QZJson Json(const std::map<std::string, std::string>& pairs) {
    QZBase::QZJson json;
    for (const auto& [key, value] : pairs) json.Set(key, value);
    return json;
}

class TableEditing : public Test {
protected:
    void SetUp() override {
        Tables().OnInit();
        ASSERT_TRUE(mTable.OnInitDB());
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // argument.
        ASSERT_TRUE((DBSqliteTable{&mTable, mTable.TableName(), DescribeTable(mTable)}.CheckTable()));
    }

    bool Insert(const SQLCell& cells) {
        SQLiteParamList params;
        return mTable.SqlUpdateEx("INSERT INTO attrgrowth " + cells.MakeInsertStr(params), params);
    }

    TestTables mTables;
    SqlTabAttrGrowth mTable;
};

TEST_F(TableEditing, ARowWithQuotesAndABlobLoadsBack) {
    const TabRow row{7, "it's \"7\"", "'); DROP TABLE attrgrowth;--", platform::Bytes{0, '\'', 254}};
    SQLCell cells;
    // The later ikey 7 replaces this 1 but keeps its place, as the column order below shows. The
    // cell without a name is dropped, and so is Other, which the first map ties to no column.
    cells.Add("ikey", 1);
    cells.Add("", 1);
    cells.OnInitByJson(Json({{"Name", "skey"}}), Json({{"Name", CellToString(row[1])}, {"Other", "x"}}));
    cells.Add("growth", row[3]);
    cells.Add("ikey", 7);
    ASSERT_TRUE(Insert(cells));
    ASSERT_TRUE(mTable.SqlUpdate("UPDATE attrgrowth SET" + mTable.GetFieldShows()[2]->MakeUpdateSqlStr(row[2])));

    SQLiteParamList params;
    EXPECT_EQ(cells.MakeUpdateStr(params), "`ikey`=@ikey,`skey`=@skey,`growth`=@growth");
    EXPECT_EQ(mTable.ReadSqlData(7), row);
    // An unknown key gives an empty row, while a closed database gives no row at all.
    EXPECT_EQ(mTable.ReadSqlData(8), TabRow());
    mTable.CloseDB();
    EXPECT_EQ(mTable.ReadSqlData(7), std::nullopt);
    mTables.Load();
    EXPECT_EQ(TableDef::GetAllTable(TableDef::AttrGrowth, 7), row);
}

TEST_F(TableEditing, FailedStatementsAreLoggedAndReported) {
    const CapturedLog log;
    EXPECT_TRUE(mTable.CreateTable(DescribeTable(mTable)));
    // The table is empty, so the statement runs but touches no row: that returns false and logs
    // nothing.
    EXPECT_FALSE(mTable.SqlUpdate("DELETE FROM attrgrowth"));
    EXPECT_EQ(log.Text(), "DB Already Exist attrgrowth\n");

    DBSqlite file("scratch.db");
    ASSERT_TRUE(file.OnInitDB());
    DBTableColType broken("broken");
    broken.AddCol("a", "INT");
    broken.AddCol("a", "INT");
    // Numbered columns are read up to the first gap, so this one does not reach the statement.
    broken.Set("ColName_4", "unreached");
    broken.Set("ColType_4", "INT");
    EXPECT_FALSE(file.CreateTable(broken));
    EXPECT_FALSE(file.HasTableCreated());
    EXPECT_TRUE(file.IsDBOpen());
    EXPECT_THAT(log.Text(), HasSubstr("ExecuteUpdateErr:CREATE TABLE broken (a INT,a INT):duplicate column"));
    EXPECT_EQ(DBSqlite::SqlStr("a\"b"), "\"a\"\"b\"");
}

TEST_F(TableEditing, GetAllTabFiltersSortsAndCutsAWindow) {
    mTable.SqlUpdate("INSERT INTO attrgrowth (ikey) VALUES (1),(2),(3),(4)");
    const auto keys = [&](const std::map<std::string, std::string>& options) {
        std::vector<int> found;
        for (const auto& row : mTable.GetAllTab("attrgrowth", Json({{"ikey", "Key"}}), Json(options))) {
            found.push_back(std::any_cast<int>(row["Key"]));
        }
        return found;
    };
    // Keys above 1 in descending order are 4, 3, 2, and the length cuts them to 4, 3.
    EXPECT_THAT(keys({{"Condition", "ikey > 1"}, {"Order", "ikey DESC"}, {"LimitLen", "2"}}), ElementsAre(4, 3));
    EXPECT_THAT(keys({{"LimitIndex", "3"}, {"LimitLen", "5"}}), ElementsAre(4));
    // An index that is not a number drops the whole window, length included; an index without a
    // length does the same.
    EXPECT_THAT(keys({{"LimitIndex", "x"}, {"LimitLen", "1"}}), SizeIs(4));
    EXPECT_THAT(keys({{"LimitIndex", "2"}}), SizeIs(4));
}

TEST_F(TableEditing, ResultCellsAreReadByName) {
    MockFunction<void(SqlStatement&)> onRows;
    EXPECT_CALL(onRows, Call).WillOnce([](SqlStatement& result) {
        EXPECT_EQ(DBSqlite::ReadAsStr(result, "number"), "");
        ASSERT_TRUE(result.Read());
        EXPECT_EQ(DBSqlite::ReadAsInt(result, "number", -1), 12);
        for (const char* column : {"letter", "empty", ""}) EXPECT_EQ(DBSqlite::ReadAsInt(result, column, -1), -1);
        EXPECT_FALSE(result.Read());
        // sqlite3_step would start the statement over after its end, so a finished result has to
        // stay finished.
        EXPECT_FALSE(result.Read());
    });
    // The table is empty and the mock accepts a single call, so a result without rows must not
    // reach the callback.
    mTable.Execute("SELECT * FROM attrgrowth", onRows.AsStdFunction());
    mTable.Execute("SELECT '12' AS number, 'x' AS letter, NULL AS empty", onRows.AsStdFunction());
}

TEST(GSDBFieldDate, PartsAreClampedToTheCalendar) {
    using Parts = GSDBFieldDate::Parts;
    const auto clamped = [](const Parts& parts) { return GSDBFieldDate::ToParts(GSDBFieldDate::ToTicks(parts)); };
    // 2000 is a leap year, being divisible by 400, so day 31 becomes 29; 1900 is not, so its
    // February ends on the 28th.
    EXPECT_EQ(clamped({2000, 2, 31, 24, 60, -1}), (Parts{2000, 2, 29, 23, 59, 0}));
    EXPECT_EQ(clamped({1900, 2, 29}), (Parts{1900, 2, 28}));
    EXPECT_EQ(clamped({0, 13, 0}), (Parts{1, 12, 1}));
}

}  // namespace
