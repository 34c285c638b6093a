/*
 * Checks the columns whose cell is a packed list of records, from readable text to bytes and back.
 * Pack turns text into bytes and refuses what the reader could not take, BuildList and
 * FromBytesArr read bytes, and JoinList gives the text again. The later tests cover the limit on
 * records, damaged bytes, and which row an edited list belongs to.
 */
#include <gtest/gtest.h>

#include "tables/codecs/BlobRecords.h"

namespace QZ::Game {
namespace {

using platform::Bytes;

Bytes Packed(const GameSqliteDBField& column, std::string_view text) { return std::get<Bytes>(column.Pack(text, {})); }

TEST(BlobCodecs, ReadableTextBecomesTheStoredBytesAndBack) {
    const auto check = []<class Column>(Column column, std::string_view text, const Bytes& bytes) {
        EXPECT_EQ(Packed(column, text), bytes) << text;
        column.BuildList(bytes);
        EXPECT_EQ(Packed(column, JoinList(column.List)), bytes) << text;

        // One byte short is enough for the column to report that it holds nothing.
        column.BuildList(Bytes(bytes.begin(), bytes.end() - 1));
        EXPECT_FALSE(column.IsHas()) << text;
    };
    // The count 1 takes four bytes, high byte first; 254 opens the record, and four numbers of
    // four bytes follow.
    check(GSDBFieldListBytes<AttrGrowthVO>("growth", ""), "1,5,8,10",
          {0, 0, 0, 1, 254, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 8, 0, 0, 0, 10});
    check(GSDBFieldListBytes<BuffDHOTEffect>("doteff", ""), "a|bc",
          {0, 0, 0, 2, 254, 0, 0, 0, 1, 'a', 254, 0, 0, 0, 2, 'b', 'c'});
    check(GSDBFieldListBytes<BuffTakeSkillEffect>("atktrigger", ""), "自身被攻击:暴击:2:256:e",
          {0, 0, 0, 1, 254, 0, 0, 0x4E, 0x23, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1, 'e'});
    // These records have no 254, and the third text field is stored last: 5000 is 0x1388, after 2
    // and 3.
    check(DropTabData("items", ""), "Equip:k:5000:2:3",
          {0, 0, 0, 1, 2, 0, 0, 0, 1, 'k', 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0x13, 0x88});
}

TEST(BlobCodecs, PackingRefusesWhatCouldNotBeReadAndReportsLinks) {
    const DropTabData drops("items", "");
    EXPECT_THROW(drops.Pack("Thing:k:5000", {}), BadCell);
    EXPECT_THROW(drops.Pack("1:k", {}), BadCell);
    EXPECT_EQ(drops.Links(drops.Pack("Item:a:1|DropGroup:g:1", {}), {}), (std::vector<RowLink>{{"SqlTabItem", "a"}}));

    // Builds exactly kMostBlobRecords entries, which must pass; one more is refused by Pack and,
    // below, by the reader, which then keeps none.
    std::string text = "1:a:1";
    for (int i = 1; i < kMostBlobRecords; ++i) text += "|1:a:1";
    GameTableByteFieldList<DropTabDataVO> full;
    EXPECT_TRUE(full.FromBytesArr(Packed(drops, text)));
    EXPECT_THROW(drops.Pack(text + "|1:a:1", {}), BadCell);

    full.List.emplace_back();
    GameTableByteFieldList<DropTabDataVO> overfull;
    EXPECT_FALSE(overfull.FromBytesArr(full.ToBytesArr()));
    EXPECT_EQ(overfull.Count(), 0);
}

TEST(BlobCodecs, TheRunTimeReaderKeepsWhatItReadBeforeTheDamage) {
    Bytes bytes = Packed(GSDBFieldListBytes<AttrGrowthVO>("growth", ""), "2,5,8,10|3,3,3,3");
    // Four bytes of count and 17 of the first record (254 and four numbers) put this on the second
    // record's opening byte. The reader stops there, leaving that record at its defaults, 1,1,0,0.
    bytes.at(4 + 17) = 253;

    GameTableByteFieldList<AttrGrowthVO> growth;
    EXPECT_FALSE(growth.FromBytesArr(bytes));
    EXPECT_EQ(JoinList(growth.List), "2,5,8,10|1,1,0,0");
    EXPECT_TRUE(GameTableByteFieldList<AttrGrowthVO>().FromBytesArr(Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(BlobCodecs, AnEditorBindsItsOwnListUntilTheRowChanges) {
    GSDBFieldListBytes<AttrGrowthVO> column("growth", "");
    const Bytes bytes = Packed(column, "1,5,8,10");
    column.OnIKey(7);
    column.BuildList(bytes);
    EXPECT_EQ(column.ShowVal(), "8 从Lv1起每 5 级  增长 10,");

    SQLiteParamList params;
    // The list was built under row 7, so row 8 gets four zero bytes, an empty list, instead of row
    // 7's records.
    for (const int row : {7, 8}) {
        column.OnIKey(row);
        column.AddToSQLiteParamList("ignored", params);
    }
    EXPECT_EQ(params.Params(), (std::vector<SQLiteParam>{{"growth", SqlParamType::Binary, bytes},
                                                         {"growth", SqlParamType::Binary, Bytes(4)}}));
}

}  // namespace
}  // namespace QZ::Game
