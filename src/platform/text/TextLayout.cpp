/*
 * Breaks text into lines and places each character's pen within a box. Run first measures the
 * characters, since both breaking and placing read those widths. EndOfLine and AddLine then take
 * turns, each line starting where the last one ended, and hang the lines downward from the origin
 * with y upward. Truncate drops lines while they still hang there, and Align moves the rest into
 * the box.
 */
#include "platform/text/TextLayout.h"

namespace platform {
namespace {

constexpr std::u32string_view kNeverFirst = U"，。、；：？！）］｝〉》」』】〕〗”’…—～·％‰℃ー々,.;:?!)]}%";
constexpr std::u32string_view kNeverLast = U"（［｛〈《「『【〔〖“‘￥([{";
constexpr char32_t kNoBreakSpace = U'\u00A0';
// A box that was given a text's own size must hold it, whatever rounding did to either.
constexpr float kTolerance = 0.05f;

bool IsAmong(std::u32string_view set, char32_t code) { return set.find(code) != std::u32string_view::npos; }

bool IsBreakingSpace(char32_t code) { return IsBlank(code) && code != kNoBreakSpace; }

// The bans come first and win over the permissions below. A space stays with the word before it,
// so the break falls after the space. A hyphen allows a break in "well-known" but not in "-5".
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsBlank(after) || before == kNoBreakSpace || IsAmong(kNeverFirst, after) || IsAmong(kNeverLast, before)) {
        return false;
    }
    const bool afterHyphen = before == '-' && (after < '0' || after > '9');
    return IsBlank(before) || IsWide(before) || IsWide(after) || afterHyphen;
}

float AdvanceOf(const StyledCharacter& character, const TextStyle& style, float size) {
    constexpr int kSpacesInTab = 4;
    // A sprite is as high as the font size and keeps its proportions: 60 by 30 at size 40 is 80
    // wide.
    if (character.Inline) return size * character.Inline->Size().x / character.Inline->Size().y;
    const Font& font = Font::Get(style.Family, style.Bold || character.Bold);
    if (character.Code == '\t') return font.Advance(' ', size) * kSpacesInTab;
    return character.Code < ' ' || character.Code == U'\u200B' ? 0 : font.Advance(character.Code, size);
}

class Typesetter {
public:
    Typesetter(std::span<const StyledCharacter> text, const TextStyle& style, const Rect& box)
        : mText(text), mStyle(style), mBox(box), mCount(static_cast<int>(text.size())) {}

    TextLayout Run() {
        mLayout.FontSize = mStyle.FontSize;
        mLayout.Characters.reserve(mText.size());
        for (const StyledCharacter& character : mText) {
            const float size = character.Size.value_or(mStyle.FontSize);
            mLayout.Characters.push_back({.Advance = AdvanceOf(character, mStyle, size), .Size = size});
        }
        for (int first = 0; first < mCount; first = mLayout.Lines.back().End) AddLine(first, EndOfLine(first));
        // Empty text, or text after a last newline, still gets a line. Truncate and Align rely on
        // there being at least one.
        if (mText.empty() || mText.back().Code == '\n') AddLine(mCount, mCount);

        // Judged before truncation, so it tells whether the whole text fits.
        mLayout.Fits = mLayout.Size.x <= mBox.Width() + kTolerance && mLayout.Size.y <= mBox.Height() + kTolerance;
        if (mStyle.Truncate) Truncate();
        Align();
        return std::move(mLayout);
    }

private:
    int EndOfLine(int first) {
        const bool wraps = mStyle.Wrap && mBox.Width() > 0;
        float width = 0;
        int lastBreak = first;
        for (int i = first; i < mCount; ++i) {
            const char32_t code = mText[i].Code;
            if (code == '\n') return i + 1;
            width += mLayout.Characters[i].Advance;
            // The first character stays on its line however wide it is, or the line would be empty
            // and Run would not advance.
            if (!wraps || i == first) continue;
            if (MayBreakBetween(mText[i - 1].Code, code)) lastBreak = i;
            // Spaces may run past the edge. With 10 per character and a width of 50, "hello world"
            // breaks at 6, after the space; at a width of 30, "hello" has no break and is split at
            // 3.
            if (width <= mBox.Width() + kTolerance || IsBreakingSpace(code)) continue;
            if (lastBreak > first) return lastBreak;
            mLayout.SplitsWord = true;
            return i;
        }
        return mCount;
    }

    // Lines hang from the origin until they are aligned.
    void AddLine(int first, int end) {
        const auto characters = std::span(mLayout.Characters).subspan(first, end - first);
        float size = characters.empty() ? mStyle.FontSize : 0;
        for (const auto& character : characters) size = std::max(size, character.Size);

        float top = 0;
        if (!mLayout.Lines.empty()) {
            const Rect& above = mLayout.Lines.back().Box;
            // The step down depends on the height of the line above. At size 40 that is 50, so
            // with a spacing of 1.2 the next line starts at -60.
            top = above.Max.y - above.Height() * mStyle.LineSpacing;
        }
        Vec2 pen(0, top - size * Font::kAscent);
        float width = 0;
        // Spaces that end the whole text count, so that a caret after them stays inside.
        const bool wrapped = end < mCount;
        for (int i = first; i < end; ++i) {
            mLayout.Characters[i].Pen = pen;
            pen.x += mLayout.Characters[i].Advance;
            // On a line that is not the last, trailing spaces add no width, so they do not shift
            // aligned text. On the last they count until they pass the edge of a wrapping box.
            const bool hangs = wrapped || (mStyle.Wrap && mBox.Width() > 0 && pen.x > mBox.Width() + kTolerance);
            if (!IsBreakingSpace(mText[i].Code) || !hangs) width = pen.x;
        }
        const Rect box{{0, pen.y - size * Font::kDescent}, {width, top}};
        mLayout.Lines.push_back({first, end, box});
        mLayout.Size = glm::max(mLayout.Size, Vec2(width, -box.Min.y));
    }

    // Keeps the first line even if it is too high. Characters are cut to match, while Size stays
    // that of the whole text.
    void Truncate() {
        auto& lines = mLayout.Lines;
        while (lines.size() > 1 && -lines.back().Box.Min.y > mBox.Height() + kTolerance) lines.pop_back();
        mLayout.Characters.resize(lines.back().End);
    }

    void Align() {
        const int align = static_cast<int>(mStyle.Align);
        // Align counts through a grid of three columns and three rows from the top left: 5 gives
        // column 2 and row 1, a share of (1, 0.5), so right and middle.
        const Vec2 share = Vec2(align % 3, align / 3) / 2.0f;
        const float height = -mLayout.Lines.back().Box.Min.y;
        const float top = mBox.Max.y - (mBox.Height() - height) * share.y;
        for (TextLayout::Line& line : mLayout.Lines) {
            const Vec2 offset(mBox.Min.x + (mBox.Width() - line.Box.Width()) * share.x, top);
            line.Box = {line.Box.Min + offset, line.Box.Max + offset};
            for (int i = line.First; i < line.End; ++i) mLayout.Characters[i].Pen += offset;
        }
    }

    std::span<const StyledCharacter> mText;
    const TextStyle& mStyle;
    Rect mBox;
    int mCount;
    TextLayout mLayout;
};

}  // namespace

TextLayout LayOutText(std::span<const StyledCharacter> text, const TextStyle& style, const Rect& box) {
    return Typesetter(text, style, box).Run();
}

bool IsBlank(char32_t code) { return code <= ' ' || code == kNoBreakSpace || code == U'\u200B' || code == U'\u3000'; }

// The object character that stands for a sprite falls in this range too, so a line may break
// beside a sprite.
bool IsWide(char32_t code) { return code >= U'\u2E80'; }

}  // namespace platform
