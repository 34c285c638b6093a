/*
 * Fills the event records by hand and reads them back through their callbacks and text forms.
 * Awards, monsters and player powers are numbered from 0 and read in sequence, check data goes
 * from text to pairs and back, and the daily count and sweep records are queried while still
 * empty.
 */
#include "player/records/UserGameEventData.h"

#include <gmock/gmock.h>

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::Pair;

std::vector<int> AwardIndices(const UserGameEventData& event) {
    std::vector<int> indices;
    event.GetAllAward([&](int index, int, int, int) { indices.push_back(index); });
    return indices;
}

TEST(UserGameEventData, EachSequenceIsReadUpToItsFirstGapAndNoFurtherThan99) {
    UserGameEventData event;
    // Indices 0 to 120 make 121 entries per sequence, yet 99 come back, so the limit ends the read
    // here and not a gap.
    for (int i = 0; i <= 120; ++i) {
        event.SetAward(i, 1, 7, i);
        event.SetMonster(i, 9, 1, 1);
        event.SetPlayerPower(i, 10, 20);
    }
    EXPECT_EQ(AwardIndices(event).size(), 99u);
    int monsters = 0;
    int windows = 0;
    event.GetAllMonster([&](int, int, int, int) { ++monsters; });
    event.GetAllPlayerPower([&](int, int, int) { ++windows; });
    EXPECT_EQ(std::pair(monsters, windows), std::pair(99, 99));

    UserGameEventData gap;
    for (int i : {0, 1, 3}) gap.SetAward(i, 1, 7, 1);
    // Setting index 1 again replaces the whole entry, so {1, 7, 1} becomes {2, 8, 5}. Index 3
    // stays unread because 2 is missing.
    gap.SetAward(1, 2, 8, 5);
    EXPECT_THAT(AwardIndices(gap), ElementsAre(0, 1));
    std::vector<int> second;
    gap.GetAllAward([&](int index, int kind, int sysid, int count) {
        if (index == 1) second = {kind, sysid, count};
    });
    EXPECT_THAT(second, ElementsAre(2, 8, 5));
}

TEST(UserGameEventCheckData, PairsKeepTheirFirstPlaceAndMalformedOnesAreDropped) {
    UserGameEventCheckData data;
    // The empty item, "c=" without a value and "d=e=f" with two equals signs are dropped. The
    // later b=5 changes the value of b but not its place.
    data.StringKey = "a=1|b=2||c=|d=e=f|b=5";
    data.ConvertToDic();
    EXPECT_THAT(data.Pairs(), ElementsAre(Pair("a", "1"), Pair("b", "5")));

    UserGameEventCheckData built;
    built.AddKV("", "ignored");
    built.AddKV("x", 1);
    built.AddKV("y", "2z");
    built.AddKV("x", 3);
    built.ConvertFromDic("42");
    EXPECT_EQ(built.StringKey, "x=3|y=2z");
    // "2z" is not read as far as its digits go: it counts as 0.
    EXPECT_EQ(built.GetKVInt("y"), 0);
    EXPECT_TRUE(built.IsStringKeyValid("42"));
    EXPECT_FALSE(built.IsStringKeyValid("43"));
}

TEST(UserGameEventDailyCount, AnAbsentDictionaryCountsNothingAndIsMade) {
    UserGameEventDailyCount counts;
    EXPECT_EQ(counts.GetCount(5), 0);
    EXPECT_TRUE(counts.Dic.has_value());
    UserGameEventCanSweep sweep;
    EXPECT_FALSE(sweep.IsCanSweep(5));
    sweep.AddSweepEventID(5);
    EXPECT_TRUE(sweep.IsCanSweep(5));
}

}  // namespace
}  // namespace QZ::Game
