/*
 * Checks how text is broken into lines, aligned and cut to a box, and how rich text tags become
 * the style of single characters. Layout works on the styled characters that ReadPlainText or
 * ReadRichText returns, so the tag tests stop at that list and the layout tests go on to lines and
 * boxes.
 */
#include "platform/text/TextLayout.h"

#include <fmt/ranges.h>

#include "tests/support/PictureTest.h"

namespace platform {
namespace {

// At a font size of 10, at which a Chinese character is 10 wide and a digit 5.55.
std::string Wrapped(std::string_view text, float width) {
    // A line's First and End count code points, not bytes, so the text is cut in UTF-32.
    const std::u32string codes = ToUtf32(text);
    std::vector<std::string> lines;
    for (const auto& line : LayOutText(ReadPlainText(text), {.FontSize = 10}, {{0, 0}, {width, 99}}).Lines) {
        lines.push_back(Trim(ToUtf8(codes.substr(line.First, line.End - line.First))));
    }
    return fmt::to_string(fmt::join(lines, "|"));
}

TEST(TextLayoutTest, BreaksLines) {
    // Four digits take 22.2, so "1234" does not fit after two characters in 35 and moves down
    // whole. A comma may not begin a line and takes the character before it along. A line holds at
    // least one character however narrow the box, and a width of 0 means no wrapping.
    const std::tuple<std::string_view, float, std::string_view> cases[] = {
        {"一二三四五", 30, "一二三|四五"},
        {"一二三，四", 30, "一二|三，四"},
        {"一二三。”四", 40, "一二|三。”四"},
        {"一二（三）", 30, "一二|（三）"},
        {"一二1234三", 35, "一二|1234三"},
        {"111 222   333", 40, "111 222|333"},
        {"11 22\u00A033", 35, "11|22\u00A033"},
        {"well-known", 40, "well-|known"},
        {"1234567", 20, "123|456|7"},
        {"一二", 3, "一|二"},
        {"1\r\n\n2\n", 99, "1||2|"},
        {"一二三四五", 0, "一二三四五"},
        {"", 30, ""},
    };
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(Wrapped(text, width), lines);
}

TEST(TextLayoutTest, AlignsEachLineWithoutItsTrailingSpace) {
    const auto layout = LayOutText(ReadRichText("一二 <size=20>三</size>", ""),
                                   {.FontSize = 10, .Align = TextAlign::BottomRight}, {{0, 0}, {30, 100}});
    ASSERT_EQ(layout.Lines.size(), 2u);
    // Lines are 1.25 times the font size high, 12.5 and 25, stacked up from the bottom. The space
    // after the second character is left out of the width of 20.
    EXPECT_EQ(layout.Lines[0].Box, (Rect{{10, 25}, {30, 37.5f}}));
    EXPECT_EQ(layout.Lines[1].Box, (Rect{{10, 0}, {30, 25}}));
    EXPECT_EQ(layout.Characters[3].Pen, Vec2(10, 5));
}

TEST(TextLayoutTest, TruncatesButKeepsTheFirstLine) {
    const auto text = ReadPlainText("一二三四五");
    // Two lines take 25 of the 30; a third would need 37.5.
    EXPECT_EQ(LayOutText(text, {.FontSize = 10, .Truncate = true}, {{0, 0}, {20, 30}}).Characters.size(), 4u);
    EXPECT_EQ(LayOutText(text, {.FontSize = 10, .Truncate = true}, {{0, 0}, {20, 1}}).Characters.size(), 2u);
}

TEST(RichTextTest, TagsNest) {
    const auto text = ReadRichText("<color=#F00><b>a<color=\"blue\"><i>b</i></color><size=9999>c</b></color>d", "");
    ASSERT_EQ(text.size(), 4u);
    EXPECT_THAT(*text[1].Tint, IsColor("#00F"));
    EXPECT_TRUE(text[1].Bold && text[1].Italic);
    EXPECT_THAT(*text[2].Tint, IsColor("#F00"));
    EXPECT_FALSE(text[2].Italic);
    EXPECT_FALSE(text[3].Tint || text[3].Bold);
    // The size tag is never closed, so it outlasts the others, and 9999 is held to 500.
    EXPECT_EQ(text[3].Size, 500);
}

TEST(RichTextTest, WhatIsNoTagIsText) {
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"1<2 <b>>", U"1<2 >"},
        {"<名字><color=nonsense>x<", U"<名字><color=nonsense>x<"},
        {"</color></b>x<sprite name=\"missing\">", U"x"},
        {"<a href=terms>条款</a>", U"条款"},
        {"\xE4<>", U"\uFFFD<>"},
    };
    for (const auto& [source, shown] : cases) {
        std::u32string codes;
        for (const StyledCharacter& character : ReadRichText(source, "kit")) codes += character.Code;
        EXPECT_EQ(ToUtf8(codes), ToUtf8(shown));
    }
}

}  // namespace
}  // namespace platform
