/*
 * Cuts, trims, replaces and converts UTF-8 text. Split and SplitAny share one loop and differ in
 * how they find the next cut. Conversions from UTF-8 repair the text with ValidUtf8 first, and
 * UTF-16 goes back to UTF-8 by way of code points, where the last overload replaces what is not a
 * valid one.
 */
#include "platform/base/Strings.h"

#include <algorithm>
#include <iterator>

#include <utf8cpp/utf8.h>

namespace platform {
namespace {

// `find` gives the offset of the next separator in the rest, or npos when the rest is the last
// piece. "a,,b" gives "a", "" and "b", or just "a" and "b" with Drop; a separator at the very end
// leaves a last empty piece.
template <class FindSeparator>
std::vector<std::string> SplitWith(std::string_view text, std::size_t separatorSize, EmptyPieces empty,
                                   FindSeparator find) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = find(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        // Must come before the cut below, where npos plus the separator's size would wrap around.
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + separatorSize);
    }
}

// Fixed ASCII ranges, so the locale has no say and the bytes of longer UTF-8 characters pass
// unchanged.
char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char32_t kReplacement = 0xFFFD;
bool IsLeadSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    return SplitWith(text, separator.size(), empty, [&](std::string_view rest) {
        // An empty separator would be found at 0 forever without shortening the text, so it counts
        // as not found.
        return separator.empty() ? std::string_view::npos : rest.find(separator);
    });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    return SplitWith(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text) {
    // Strings rather than characters, since the last two take two and three bytes in UTF-8.
    static constexpr std::string_view kSpaces[] = {" ", "\t", "\n", "\v", "\f", "\r", "\u00A0", "\u3000"};
    // Passes repeat until one removes nothing, because different spaces may be mixed in any order.
    for (std::size_t before = 0; before != text.size();) {
        before = text.size();
        for (const std::string_view space : kSpaces) {
            if (text.starts_with(space)) text.remove_prefix(space.size());
            if (text.ends_with(space)) text.remove_suffix(space.size());
        }
    }
    return std::string(text);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search goes on behind each match, so inserted text is not searched again: "aaa" with
    // "aa" replaced by "a" gives "aa". An empty `from` leaves the text as it is.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

std::string ValidUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(result), kReplacement);
    return result;
}

std::u16string ToUtf16(std::string_view text) { return utf8::utf8to16(ValidUtf8(text)); }

std::u32string ToUtf32(std::string_view text) { return utf8::utf8to32(ValidUtf8(text)); }

std::string ToUtf8(std::u16string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        if (IsLeadSurrogate(point) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
            // Joins a pair and skips its second half: D83D and DE00 give 0x10000 + 0xF400 + 0x200
            // = 0x1F600. A lone half is kept for now and becomes U+FFFD in the overload below.
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        points += point;
    }
    return ToUtf8(points);
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t point : text) {
        // Checked first because append throws on an invalid code point.
        const bool valid = point <= 0x10FFFF && !IsLeadSurrogate(point) && !IsTrailSurrogate(point);
        utf8::append(valid ? point : kReplacement, result);
    }
    return result;
}

// Counts UTF-16 units, so a character above U+FFFF counts as two.
int Utf16Length(std::string_view text) { return static_cast<int>(ToUtf16(text).size()); }

}  // namespace platform
