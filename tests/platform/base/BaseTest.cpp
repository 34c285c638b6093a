/*
 * Pins down the edge cases of the helpers for text, numbers, colours and files, mostly as pairs of
 * input and expected result. Parsers give an empty result for bad input, and conversions give a
 * defined value instead of failing. The last test runs a writer thread against a reader to show
 * that a file is replaced in one step.
 */
#include <atomic>
#include <climits>
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/base/Math.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using testing::ElementsAre;

TEST(Strings, SplittingKeepsEmptyPiecesUnlessAsked) {
    EXPECT_THAT(Split("a|| b|", "|"), ElementsAre("a", "", " b", ""));
    EXPECT_THAT(Split("", "|"), ElementsAre(""));
    // The separator is itself several bytes long in UTF-8, and the empty piece before the first
    // one is dropped.
    EXPECT_THAT(Split("：甲：乙", "：", EmptyPieces::Drop), ElementsAre("甲", "乙"));
    EXPECT_THAT(SplitAny("a,b;c", ",;"), ElementsAre("a", "b", "c"));
    EXPECT_EQ(Trim("\u3000 余烬 之路\r\n"), "余烬 之路");
}

TEST(Strings, CountsUtf16UnitsAndSurvivesDamage) {
    // One unit each for the letter and the Chinese character, and two for the emoji: 1 + 1 + 2 =
    // 4.
    EXPECT_EQ(Utf16Length("a余😀"), 4);
    EXPECT_EQ(ToUtf8(ToUtf16("a余😀")), "a余😀");
    // Half of a surrogate pair is no character, so it becomes the replacement character.
    EXPECT_EQ(ToUtf8(ToUtf16("😀").substr(0, 1)), "\uFFFD");
    EXPECT_EQ(ValidUtf8("a\xE4\xBD"), "a\uFFFD");
}

TEST(Numbers, ParsesWholeTextsOnly) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("-2147483648"), INT_MIN);
    // The last text is one more than INT_MAX, and overflow is refused, not clamped.
    for (const char* bad : {"", " ", "+", "+-1", "1.0", "12a", "1 2", "2147483648"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_EQ(ParseFloat(".5e1"), 5.0f);
    for (const char* bad : {"nan", "inf", "1e99", "1f"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
}

TEST(Numbers, FormatsAndConvertsFloats) {
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(12345678.0f), "1.234568E+07");
    EXPECT_EQ(ToInt(-1.9f), -1);
    EXPECT_EQ(ToInt(3e9f), INT_MAX);
    EXPECT_EQ(ToInt(NAN), 0);
    // A tie goes to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(RoundToInt(2.5f), 2);
}

TEST(Colors, ParseFromDigitsAndNames) {
    EXPECT_EQ(ParseColor("#FF8A3D80"), Color::FromBytes(255, 138, 61, 128));
    EXPECT_EQ(ParseColor("Red"), Color::FromBytes(255, 0, 0));
    for (const char* bad : {"FF8A3D", "#12345", "#GG0000"}) EXPECT_FALSE(ParseColor(bad)) << bad;
}

TEST(Files, ReportFailureAndRefuseEscapingNames) {
    const TempFolder folder;
    ASSERT_TRUE(WriteTextFile(folder / "a/b.txt", "text"));
    EXPECT_EQ(ReadTextFile(folder / "a/b.txt"), "text");
    EXPECT_FALSE(ReadFile(folder / "a"));
    EXPECT_FALSE(WriteTextFile(folder / "a/b.txt/c", "text"));

    EXPECT_EQ(PathInside("/data", "a/../b"), "/data/b");
    // A name that resolves to the folder itself is refused like one that leaves it.
    for (const char* bad : {"", ".", "a/..", "../x", "a/../../x", "..\\x", "/etc/x"})
        EXPECT_FALSE(PathInside("/data", bad)) << bad;
}

TEST(Files, AFileReplacedWhileItIsReadIsReadWhole) {
    const TempFolder folder;
    const Path file = folder / "file";
    const std::string shorter(1000, 's');
    const std::string longer(5000, 'l');
    ASSERT_TRUE(WriteTextFile(file, shorter));
    std::atomic<bool> done = false;
    std::thread writer([&] {
        // The two contents differ in length and in letter, so a mixture or a cut matches neither.
        for (int count = 0; !done; ++count) (void)WriteTextFile(file, count % 2 == 0 ? longer : shorter);
    });
    int torn = 0;
    for (int read = 0; read < 10000; ++read) {
        const auto content = ReadTextFile(file);
        if (!content || (*content != shorter && *content != longer)) ++torn;
    }
    // Must come before the join, as the writer loops until it sees the flag.
    done = true;
    writer.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace platform
