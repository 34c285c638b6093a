/*
 * Checks small helpers for hashing, random numbers, display width, dates, key-value text, object
 * pooling and the clearing of managers. Random results are made exact by a fixed or seeded stream,
 * and dates by a fake device clock. Many cases sit right at a limit, where the helper must still
 * give a defined result.
 */
#include <gmock/gmock.h>

#include "foundation/managers/BaseManager.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/ObjectPool.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/SmallMaps.h"
#include "foundation/util/StringEx.h"
#include "foundation/util/StringTools.h"
#include "tests/support/FakeDeviceClock.h"

namespace QZBase {
namespace {

using namespace std::chrono_literals;

// Works from the last UTF-16 unit to the first, multiplying by 2096 before adding the next. The
// emoji's low surrogate DE00 therefore comes first and is the one multiplied. Long texts stay
// within 28 bits, whose largest value is 268435455.
TEST(StringHash, RunsBackwardsOverUtf16Units) {
    EXPECT_EQ(StringEx::ToInt(""), 0);
    EXPECT_EQ(StringEx::ToInt("abc"), 166698449);
    EXPECT_EQ(StringEx::ToInt("技"), 0x6280);
    EXPECT_EQ(StringEx::ToInt("\U0001F600"), 0xDE00 * 2096 + 0xD83D);
    EXPECT_LE(StringEx::ToInt(std::string(10'000, 'z')), 268435455);
}

TEST(Random, RangesExcludeTheirUpperEnd) {
    // This is the largest double below 1, so each draw lands at the top of its range: out of five
    // values it picks 4.
    RandomStream highest([] { return 1 - 0x1p-53; });
    const QZRandom::Redirect redirect(highest);
    EXPECT_EQ(QZRandom::NextInt(5), 4);
    EXPECT_EQ(QZRandom::NextInt(-3), 0);
    EXPECT_EQ(QZRandom::NextInt(7, 2), 7);
    EXPECT_EQ(QZRandom::NextInt(-10, -5), -1);
    EXPECT_EQ(QZRandom::NextInt(), 2147483646);
    // Rounding the draw to a float would give exactly 1, so the conversion has to keep the result
    // below it.
    EXPECT_LT(QZRandom::NextFloat(), 1.0f);
    EXPECT_EQ(StringTools::GetRandomString(3, StringTools::CharPool::BigChar), "ZZZ");
    // A value that names no character pool gives empty text.
    EXPECT_EQ(StringTools::GetRandomString(3, StringTools::CharPool{9}), "");
    EXPECT_EQ(IntRangeString::RandomInt("2|6"), 5);
    EXPECT_EQ(IntRangeString::RandomInt("x|0"), 1);
}

// While the redirect lives, draws come from the other stream. When its scope ends, the shared
// sequence goes on with its second number, as if nothing had been drawn in between.
TEST(Random, ARedirectLeavesTheSharedSequenceAlone) {
    RandomStream expected(42), battle(1);
    QZRandom::Seed(42);
    EXPECT_EQ(QZRandom::NextInt(), expected.NextInt());
    {
        const QZRandom::Redirect redirect(battle);
        EXPECT_EQ(QZRandom::NextInt(), RandomStream(1).NextInt());
    }
    EXPECT_EQ(QZRandom::NextInt(), expected.NextInt());
}

TEST(DisplayWidth, CountsWideCharactersTwice) {
    EXPECT_EQ(StringUtil::Tools_String_GetLength("ab技"), 4);
    // One column is left after "ab" and the next character needs two, so it is dropped whole and
    // not split.
    EXPECT_EQ(StringUtil::Tools_String_SubLength("ab技", 3), "ab");
    EXPECT_EQ(StringUtil::Tools_String_SubLength("ab技", 4), "ab技");
    // The emoji takes more than the two columns that remain after the "a".
    EXPECT_EQ(StringUtil::Tools_String_SubLength("a\U0001F600", 3), "a");
}

TEST(Dates, ParseAndFormat) {
    EXPECT_EQ(DateTime::Parse("2024/3/7 9:05:03")->ToString(), "2024-03-07 09:05:03");
    EXPECT_EQ(DateTime::Parse("2024-02-29T23:59:58.25")->ToString("M月d日 ss.fff"), "2月29日 58.250");
    // 7 March 2024 is a Thursday.
    EXPECT_EQ(DateTime::Parse("2024-03-07")->DayOfWeek(), 4);
    EXPECT_EQ(DateTime::Parse("0001-01-01 00:00"), DateTime());
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), platform::DeviceClock::kUnixEpochTicks);
    // Among the refused texts are 29 February in a common year, hour 24, a date without a day and
    // an hour without minutes.
    for (const char* text : {"", "soon", "2023-02-29", "2024-03-07 24:00:00", "2024-03", "2024-03-07 09"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(Dates, FollowTheDeviceClock) {
    FakeDeviceClock clock({1970, 1, 2, 9, 5, 3});
    clock.Advance(42ms);
    // The clock shows 33:05:03 after the start of 1970, but the result is 25 hours and 303
    // seconds: the local time is eight hours ahead of UTC. The extra 42 ms do not count.
    EXPECT_EQ(QZDate::GetNowTickSec(), 25 * 3600 + 303);
    EXPECT_EQ(QZDate::GetCurYearMonthDayStr("-"), "1970-01-02");
    EXPECT_EQ(QZDate::GetFullTimeStr(":"), "09:05:03:042");
}

TEST(KeyValueText, KeepsOnlyWellFormedPairs) {
    // A pair needs a key, a value and a single equals sign, so three of these five are skipped. Of
    // the two entries for a, the later wins.
    const QZStrKeyValue pairs("a=1|b=|=3|c=4=5|a=2");
    EXPECT_EQ(pairs.GetInt("a", 9), 2);
    EXPECT_EQ(pairs.GetInt("b", 9), 9);
    EXPECT_EQ(pairs["c"], "");
}

TEST(ObjectPool, GivesTheOldestThenBuilds) {
    // The third object is refused because the pool is full. Once it is empty, TryDequeue gives
    // nothing, while Dequeue builds a new object, here an int of 0.
    ObjectPool<int> pool;
    pool.MaxSize = 2;
    for (const int value : {1, 2, 3}) EXPECT_EQ(pool.Enqueue(std::make_shared<int>(value)), value < 3);
    EXPECT_EQ(*pool.Dequeue(), 1);
    EXPECT_EQ(*pool.TryDequeue(), 2);
    EXPECT_FALSE(pool.TryDequeue());
    EXPECT_EQ(*pool.Dequeue(), 0);
}

// Construction is enough to enter a manager in the list, and destruction takes it out. The trace
// is "abc" with all three alive, then "!!" and "ac" after the second has gone.
TEST(Managers, AreClearedInCreationOrderWhileTheyLive) {
    struct Manager : QZ::Game::BaseManager {
        Manager(std::string& trace, char name) : Trace(trace), Name(name) {}
        void OnClear() override { Trace += Name; }
        void OnClearWhenNetBreak() override { Trace += '!'; }
        std::string& Trace;
        char Name;
    };
    std::string trace;
    Manager first(trace, 'a');
    auto second = std::make_unique<Manager>(trace, 'b');
    Manager third(trace, 'c');
    Manager::ClearByLoginOut();
    second.reset();
    Manager::ClearByNetBreak();
    Manager::ClearByLoginOut();
    EXPECT_EQ(trace, "abc!!ac");
}

}  // namespace
}  // namespace QZBase
