/*
 * Packs CSV tables and checks them from both ends: good tables are loaded by the game's own table
 * code and read back cell by cell, and faulty ones must be refused with file, line and reason.
 * Each call of Pack writes its sources to a fresh temporary folder and leaves only the given
 * output behind. The last test covers puzzle maps, which are solved while packing and compared
 * with the solution logs in the parameter table.
 */
#include <gmock/gmock.h>

#include "tables/codecs/BlobRecords.h"
#include "tests/support/TestTables.h"
#include "tools/packer/Pack.h"

using namespace QZ::Game;
using namespace testing;
using QZBase::StringEx::ToInt;

namespace {

using Files = std::map<std::string, std::string>;

// Sources and cache vanish when this returns, so every call packs from scratch and nothing carries
// over between two calls.
packer::PackResult Pack(const Files& files, const platform::Path& output) {
    const TempFolder folder;
    for (const auto& [name, text] : files) EXPECT_TRUE(platform::WriteTextFile(folder / "content/tables" / name, text));
    return packer::Pack({.Sources = folder / "content", .Output = output, .Cache = folder / "cache"});
}

// The item file gathers what the reader must cope with: a byte order mark, CRLF line ends, a
// remark with an unpaired quote, a quoted cell holding commas, doubled quotes and a line break, a
// blank line, and a last row without a line end. Its columns also stand in another order than in
// the table. The candy file adds rows to the same table.
const Files kWorld{
    {"item.csv",
     "\xEF\xBB\xBFquality,skey,des,expiredate\r\n# a remark, \"\r\n"
     "金色,zinc,\"A \"\"rare\"\", grey\r\nmetal\",2024-05-01 08:00:00\r\n\r\n,amber,,"},
    {"item.candy.csv", "skey,price\nbonbon,-3\n"},
    {"gamedrop.csv", "skey,items\nchest,1:zinc:50000:2:4\n"},
    {"levelexp.csv", "level,exp\n7,700\n"},
    {"parameter.csv", "skey,sdata,dbtype\nstep,1.5,FLOAT\n"},
};

TEST(PackedTables, LoadIntoTheGameInTheOrderWritten) {
    TestTables tables;
    ASSERT_THAT(Pack(kWorld, tables.StorageFolder()).Errors, IsEmpty());
    EXPECT_EQ(tables.Load(), "");

    std::vector<std::string> names;
    Tables().ForAllTable(TableDef::ITEM, [&](int, const TabRow& row) { names.push_back(CellToString(row[1])); });
    // Rows keep the order of the file, and those of item.candy.csv follow those of item.csv.
    EXPECT_THAT(names, ElementsAre("zinc", "amber", "bonbon"));

    const TabRow zinc = Tables().GetAllTable(TableDef::ITEM, ToInt("zinc")).value();
    // A row has all columns of the table, including those that the header does not name. Icon and
    // Price below are such columns and hold an empty text and 0.
    EXPECT_EQ(zinc.size(), static_cast<std::size_t>(TABItem::End));
    // The CRLF inside the quoted cell arrives as a single line feed, and each doubled quote as
    // one.
    EXPECT_EQ(CellAt(zinc, TABItem::Des), TabCell("A \"rare\", grey\nmetal"));
    EXPECT_EQ(CellAt(zinc, TABItem::Quality), TabCell(4));
    EXPECT_EQ(CellAt(zinc, TABItem::ExpireDate), TabCell(QZBase::DateTime(2024, 5, 1, 8).Ticks()));
    EXPECT_EQ(CellAt(zinc, TABItem::Icon), TabCell(""));
    EXPECT_EQ(CellAt(zinc, TABItem::Price), TabCell(0));

    GameTableByteFieldList<DropTabData::VO> drops;
    // The cell 1:zinc:50000:2:4 is stored as bytes, and the list has to decode before its first
    // entry can be read.
    ASSERT_TRUE(drops.FromBytesArr(Tables().GetTableBytes(TableDef::DROP, ToInt("chest"), TABDrop::Items).value()));
    EXPECT_EQ(drops.List.at(0).ItemSys, "zinc");
    // Here the key is the level itself, not the hash of a text.
    EXPECT_EQ(Tables().GetTableInt(TableDef::LEVELEXP, 7, TABLevelExp::Exp), 700);
    EXPECT_EQ(Tables().GetParameter<float>("step"), 1.5f);
}

TEST(PackedTables, AreTheSameBytesEachTime) {
    const TempFolder folder;
    Pack(kWorld, folder / "a");
    Pack(kWorld, folder / "b");
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder / "a/tab")) {
        EXPECT_EQ(platform::ReadFile(file), platform::ReadFile(folder / "b/tab" / file.path().filename()));
        ++count;
    }
    // All 43 files are written although the sources fill only four tables. The count also keeps
    // the loop from passing on an empty folder.
    EXPECT_EQ(count, 43);
}

TEST(PackedTables, FaultsAreRefusedOnceWithFileAndLine) {
    // Lines are counted as they stand in the file: a quoted cell with a break moves the next row
    // from 3 to 4, and a blank line counts too. In a drop, the leading number decides where the
    // name is looked up, so 2:axe is sought in equip. The two item keys differ but share a hash,
    // which would give both the same row key.
    const struct {
        Files Sources;
        std::string Error;
    } cases[] = {
        {{{"item.csv", "skey,des\na,\"two\nlines\"\nb,x,y\n"}}, "item.csv:4: 3 cells, but the header has 2"},
        {{{"item.csv", "skey,price\na,ten\n"}}, "item.csv:2: price: \"ten\" is not a whole number"},
        {{{"item.csv", "skey,expiredate\na,2023-02-29\n"}}, "item.csv:2: expiredate: "},
        {{{"sitem.csv", "skey,currency\na,7|100|100\n"}}, "sitem.csv:2: currency: \"7\""},
        {{{"potency.csv", "skey,condition\na,|1|2\n"}}, "potency.csv:2: condition: "},
        {{{"parameter.csv", "skey,dbtype,sdata\na,INT,1.5\n"}}, "parameter.csv:2: sdata: "},
        {{{"npc.csv", "skey,growkind\na,wild\n"}}, "npc.csv:2: growkind: table attrgrowth has no row \"wild\""},
        {{{"gamedrop.csv", "skey,items\n\na,2:axe:100\n"}}, "gamedrop.csv:3: items: table equip has no row \"axe\""},
        {{{"gametask.csv", "skey,complete\na,\"1,wolf,3\"\n"}}, "gametask.csv:2: complete: table npc has no row"},
        {{{"item.csv", "skey\nitem_4097\nitem_7601\n"}}, "item.csv:3: \"item_7601\" has the same hash, 39339481, as"},
        {{{"item.csv", "skey\na\n"}, {"item.b.csv", "skey\na\n"}}, "item.b.csv:2: \"a\" is already a row"},
        {{{"item.csv", "skey,price\n,1\n"}}, "item.csv:2: the row has no key"},
        {{{"levelexp.csv", "level\n0\n"}}, "levelexp.csv:2: \"0\" gives the row key 0"},
        {{{"item.csv", "skey,prize\n"}}, "item.csv:1: table item has no column \"prize\""},
        {{{"item.csv", "skey,des,des\n"}}, "item.csv:1: the column des is named twice"},
        {{{"item.csv", "skey\n\"a\nb\n"}}, "item.csv:2: a quote is never closed"},
        {{{"item.csv", "skey\n\"a\"b\n"}}, "item.csv:2: text follows a closing quote"},
        {{{"item.csv", "skey\n\xBD\xF0\n"}}, "item.csv:2: the text is not UTF-8"},
        {{{"items.csv", "skey\n"}}, "items.csv:1: there is no table called items"},
        {{{"buff.csv", "skey,time\nb,x\n"}, {"npc.csv", "skey,buff\na,b\n"}}, "buff.csv:2: time: "},
    };
    for (const auto& [sources, error] : cases) {
        const TempFolder output;
        // Exactly one error may come out. In the last case npc refers to the faulty buff row, and
        // that reference must not be reported as a second fault.
        EXPECT_THAT(Pack(sources, output.Path()).Errors, ElementsAre(StartsWith("content/tables/" + error)));
    }
}

// One piece (201) and its target (301) on a row of three cells; a wall (101) between them makes it unsolvable.
TEST(PackedTables, PuzzleMapsThatTheirSolverOrTheirLogCannotSolveAreRefused) {
    // A cell of mapdata reads column#row#code, and a move in a log reads from column, row to
    // column, row. One step can cross several cells: map 1 is solved by 0,0,2,0 alone. Map 3 needs
    // two moves, right and then down, but allows one step, so even its correct log does not save
    // it. In map 4 the log first moves the piece down to 0,1 and then starts again from 0,0, where
    // it no longer is.
    const Files sources{
        {"pushboxmap.csv",
         "skey,sizew,sizeh,steplimit,mapdata\n"
         "系统地图_1,3,1,1,0#0#201;2#0#301;\n"
         "系统地图_2,3,1,0,0#0#201;1#0#101;2#0#301;\n"
         "系统地图_3,3,2,1,0#0#201;2#1#301;\n"
         "系统地图_4,3,2,2,0#0#201;2#1#301;\n"
         "系统地图_5,3,1,1,0#0#201;2#0#301;\n"},
        {"parameter.csv",
         "skey,dbtype,sdata\n"
         "解谜关卡_解法_系统地图_1,STRING,\"0,0,2,0\"\n"
         "解谜关卡_解法_系统地图_2,STRING,\"0,0,2,0\"\n"
         "解谜关卡_解法_系统地图_3,STRING,\"0,0,2,0|2,0,2,1\"\n"
         "解谜关卡_解法_系统地图_4,STRING,\"0,0,0,1|0,0,2,0|H\"\n"},
    };
    const TempFolder output;
    // Map 1 is sound and gives no error. Map 2 has the step limit 0, for which the search stops at
    // 64 steps instead.
    EXPECT_THAT(
        Pack(sources, output.Path()).Errors,
        ElementsAre(
            StartsWith("content/tables/pushboxmap.csv:3: 系统地图_2: its solver finds no solution within 64 steps"),
            StartsWith("content/tables/pushboxmap.csv:4: 系统地图_3: its solver finds no solution within 1 steps"),
            AllOf(StartsWith("content/tables/pushboxmap.csv:5: 系统地图_4: its solution log does not solve it"),
                  HasSubstr("a shortest is \"0,0,0,1|0,1,2,1\"")),
            AllOf(StartsWith("content/tables/pushboxmap.csv:6: 系统地图_5: it has no solution log"),
                  EndsWith("(解谜关卡_解法_系统地图_5)"))));
}

}  // namespace
