/*
 * Makes random texts, measures and cuts text by width, and draws numbers from "min|max" texts. The
 * random parts draw through QZRandom, so a Redirect on the thread steers them too. Measuring and
 * cutting share one width rule and go by whole code points, so a cut never splits a surrogate
 * pair.
 */
#include "foundation/util/StringTools.h"

#include <algorithm>
#include <array>

#include "foundation/util/QZRandom.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZBase {
namespace {

// Indexed by the value of CharPool, so the order here must match the enum.
constexpr std::array<std::string_view, 5> kAlphabets = {
    "~!@$%^&*_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
};

int Width(char32_t character) {
    if (character < 0x100) return 1;
    // A code point above 0xFFFF takes two UTF-16 units, each two wide.
    return character < 0x10000 ? 2 : 4;
}

}  // namespace

std::string StringTools::GetRandomString(int len, CharPool pool) {
    const auto index = static_cast<std::size_t>(pool);
    if (index >= kAlphabets.size()) return "";
    const std::string_view alphabet = kAlphabets[index];
    std::string text;
    for (int i = 0; i < len; ++i) text += alphabet[QZRandom::RandomInt(static_cast<int>(alphabet.size()))];
    return text;
}

int StringUtil::Tools_String_GetLength(std::string_view text) {
    int width = 0;
    for (const char32_t character : platform::ToUtf32(text)) width += Width(character);
    return width;
}

std::string StringUtil::Tools_String_SubLength(std::string_view text, int maxLenth) {
    std::u32string kept;
    for (const char32_t character : platform::ToUtf32(text)) {
        maxLenth -= Width(character);
        // Stops at the first character that does not fit, even if a narrower one follows: with a
        // width of 2, a narrow, a wide and a narrow character leave just the first.
        if (maxLenth < 0) break;
        kept += character;
    }
    return platform::ToUtf8(kept);
}

int IntRangeString::RandomInt(std::string_view text) {
    if (!platform::Contains(text, "|")) return platform::ParseInt(text).value_or(0);
    const Range range = GetMinMax(text);
    // The upper end is excluded: "1|3" gives 1 or 2, while "5|5" gives 5.
    return QZRandom::NextInt(range.Min, range.Max);
}

IntRangeString::Range IntRangeString::GetMinMax(std::string_view text) {
    const auto parts = platform::Split(text, "|");
    if (parts.size() < 2) return {};
    const int min = platform::ParseInt(parts[0]).value_or(1);
    // A part that is no number counts as 1, and a maximum below the minimum is raised to it, so
    // "5|2" becomes 5 to 5. Parts after the second are ignored.
    return {min, std::max(min, platform::ParseInt(parts[1]).value_or(1))};
}

}  // namespace QZBase
