/*
 * Turns HTML into rich text in a single pass, without building a tree. PageReader walks the page
 * by one offset and at each step reads a tag, notes white space or copies a character. Spaces and
 * line breaks are not written when met but remembered as wanted; AddWantedGap writes them once
 * something visible or an opening emphasis follows. The finished text goes through ValidUtf8,
 * because bytes are copied without a check.
 */
#include "platform/media/Html.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

constexpr auto kNone = std::string_view::npos;
constexpr std::string_view kSpaces = " \t\r\n";
// Counts the bytes searched after "&", including the ";". A lone "&" in running text thus does not
// pair up with a distant semicolon.
constexpr std::size_t kLongestEntity = 10;
constexpr std::uint32_t kLastCharacter = 0x10FFFF;
// The empty pair keeps rich text from reading what follows as a tag.
constexpr std::string_view kLessThan = "<<b></b>";

struct TagStyle {
    int LineBreaks = 0;  // at least so many, before and after
    std::string_view Emphasis = {};
    float Size = 1;
};

const std::map<std::string_view, TagStyle> kTags{{"h1", {2, "b", 1.5f}},
                                                 {"h2", {2, "b", 1.25f}},
                                                 {"h3", {2, "b"}},
                                                 {"h4", {2, "b"}},
                                                 {"p", {2}},
                                                 {"ul", {2}},
                                                 {"ol", {2}},
                                                 {"hr", {2}},
                                                 {"table", {2}},
                                                 {"div", {1}},
                                                 {"li", {1}},
                                                 {"tr", {1}},
                                                 {"b", {0, "b"}},
                                                 {"strong", {0, "b"}},
                                                 {"i", {0, "i"}},
                                                 {"em", {0, "i"}}};
const std::set<std::string_view> kHiddenTags{"title", "script", "style"};
const std::map<std::string_view, char32_t> kEntities{
    {"amp", U'&'},  {"lt", U'<'},    {"gt", U'>'},     {"quot", U'"'},  {"apos", U'\''}, {"nbsp", U'\u00A0'},
    {"copy", U'©'}, {"mdash", U'—'}, {"middot", U'·'}, {"ldquo", U'“'}, {"rdquo", U'”'}, {"hellip", U'…'}};

// From what stands between "&" and ";".
std::optional<char32_t> DecodeEntity(std::string_view name) {
    if (const auto named = kEntities.find(name); named != kEntities.end()) return named->second;
    if (!name.starts_with('#')) return std::nullopt;
    const bool isHex = name.starts_with("#x");
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(name.begin() + (isHex ? 2 : 1), name.end(), code, isHex ? 16 : 10);
    // The number must fill the whole name, so "#65x" is refused while "#65" and "#x41" both give
    // "A". Control characters are refused too, line breaks among them.
    if (error != std::errc() || end != name.end() || code < ' ' || code > kLastCharacter) return std::nullopt;
    return code;
}

class PageReader {
public:
    // Keeps a view of the page, which must outlive the reader. Offsets are shared between the page
    // and its lowered copy, so ToLower must leave each byte in its place.
    PageReader(std::string_view html, int fontSize) : mHtml(html), mLowered(ToLower(html)), mFontSize(fontSize) {}

    std::string Read() {
        while (mAt < mHtml.size()) {
            if (IsAtTag()) {
                ReadTag();
            } else if (kSpaces.find(mHtml[mAt]) != kNone) {
                mWantsSpace = true;
                ++mAt;
            } else {
                ReadCharacter();
            }
        }
        return mText;
    }

private:
    bool IsAtTag() const {
        // At the last character this reads the string's closing zero, which a std::string allows
        // and the view would not. It is unsigned because isalpha does not accept negative values.
        const unsigned char next = mLowered[mAt + 1];
        // A "<" before anything else, as in "a < b", is ordinary text.
        return mHtml[mAt] == '<' && (std::isalpha(next) || next == '/' || next == '!' || next == '?');
    }

    void SkipPast(std::string_view end) {
        const std::size_t found = mLowered.find(end, mAt);
        // When the end is missing, the rest of the page is skipped, so reading stops even on a
        // page that was cut short.
        mAt = found == kNone ? mHtml.size() : found + end.size();
    }

    void ReadTag() {
        if (mHtml.substr(mAt).starts_with("<!--")) return SkipPast("-->");
        const bool closes = mHtml[mAt + 1] == '/';
        const std::size_t start = mAt + (closes ? 2 : 1);
        // If no delimiter follows, the count is huge and substr cuts it at the end of the page.
        // "<br/>" gives "br".
        const std::string name = mLowered.substr(start, mLowered.find_first_of(" \t\r\n/>", start) - start);
        SkipPast(">");

        if (kHiddenTags.contains(name) && !closes) {
            // The content is skipped unread, so a "<" inside a script does not start a tag.
            SkipPast("</" + name);
            SkipPast(">");
        } else if (const auto style = kTags.find(name); style != kTags.end()) {
            Apply(style->second, closes);
            if (name == "li" && !closes) AddBullet();
        } else if (name == "br") {
            ++mWantedBreaks;
        } else if (name == "td" || name == "th") {
            mWantsSpace = true;
        }
    }

    void Apply(const TagStyle& style, bool closes) {
        // The larger demand wins, so "</p><p>" asks for 2 breaks and not 4. A br adds to the count
        // instead.
        mWantedBreaks = std::max(mWantedBreaks, style.LineBreaks);
        if (style.Emphasis.empty()) return;
        const bool resizes = style.Size != 1;
        if (closes) {
            // The wanted gap is left pending here, so it lands after the closing tag. With font
            // size 36, "<h1>A</h1><p>B</p>" gives "<size=54><b>A</b></size>", two line breaks and
            // "B".
            mText += fmt::format("</{}>{}", style.Emphasis, resizes ? "</size>" : "");
            return;
        }
        // Written before the opening tag, so that the gap stays outside the emphasis.
        AddWantedGap();
        if (resizes) mText += fmt::format("<size={}>", RoundToInt(mFontSize * style.Size));
        mText += fmt::format("<{}>", style.Emphasis);
    }

    void AddBullet() {
        AddWantedGap();
        mText += "• ";
        // The bullet brings its own space. Counting it as a gap keeps the text of "<li><p>x" on
        // the bullet's line.
        mAfterGap = true;
    }

    void ReadCharacter() {
        std::string character(1, mHtml[mAt++]);
        if (character == "&") {
            const std::size_t length = mHtml.substr(mAt, kLongestEntity).find(';');
            // What cannot be decoded leaves "&" as a plain character, and reading goes on right
            // behind it. A decoded space does not pass through the white space test in Read, so it
            // is kept.
            if (const auto code = length == kNone ? std::nullopt : DecodeEntity(mHtml.substr(mAt, length))) {
                character = ToUtf8(std::u32string(1, *code));
                mAt += length + 1;
            }
        }
        AddWantedGap();
        // This covers a decoded "&lt;" too, so "&lt;b&gt;" shows as text and does not switch to
        // bold.
        mText += character == "<" ? kLessThan : character;
        mAfterGap = false;
    }

    // Gaps are added only before something follows, so none leads or ends the page, and none is doubled.
    void AddWantedGap() {
        // Breaks win over a space when both are wanted.
        if (!mAfterGap && (mWantedBreaks > 0 || mWantsSpace)) {
            mText += mWantedBreaks > 0 ? std::string(mWantedBreaks, '\n') : " ";
            mAfterGap = true;
        }
        // Cleared even when nothing was written, or a gap dropped at the start would turn up later
        // in the text.
        mWantedBreaks = 0;
        mWantsSpace = false;
    }

    std::string_view mHtml;
    std::string mLowered;
    int mFontSize;
    std::size_t mAt = 0;

    std::string mText;
    int mWantedBreaks = 0;
    bool mWantsSpace = false;
    bool mAfterGap = true;
};

}  // namespace

std::string HtmlToRichText(std::string_view html, int fontSize) { return ValidUtf8(PageReader(html, fontSize).Read()); }

}  // namespace platform
