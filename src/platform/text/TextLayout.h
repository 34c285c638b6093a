// Breaks a text into lines and places its characters in a box. The result does not depend on the screen.
#pragma once

#include <span>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/RichText.h"

namespace platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
constexpr std::string_view EnumNames(TextAlign) {
    return "top-left top top-right left center right bottom-left bottom bottom-right";
}

struct TextStyle {
    FontFamily Family = FontFamily::Sans;
    int FontSize = 32;
    bool Bold = false;
    bool Italic = false;
    TextAlign Align = TextAlign::Center;
    // A factor on the distance between lines.
    float LineSpacing = 1;
    // A box without width never wraps.
    bool Wrap = true;
    // Leaves out the lines below the box, but never the first.
    bool Truncate = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
    struct Character {
        // On the baseline.
        Vec2 Pen{0};
        float Advance = 0;
        float Size = 0;
    };

    struct Line {
        // The characters from First up to End, the spaces or the line break that end the line included.
        int First = 0;
        int End = 0;
        // Without those.
        Rect Box;
    };

    // One for each character of the text, as far as the lines reach.
    std::vector<Character> Characters;
    // At least one.
    std::vector<Line> Lines;
    // Of all lines, also those left out.
    Vec2 Size{0};
    int FontSize = 0;
    // All of it lies inside the box.
    bool Fits = true;
    // A word was longer than a line.
    bool SplitsWord = false;
};

TextLayout LayOutText(std::span<const StyledCharacter> text, const TextStyle& style, const Rect& box);

// Spaces and control characters, which have no glyph.
bool IsBlank(char32_t code);
// Chinese, Japanese and Korean characters, between which a line may break.
bool IsWide(char32_t code);

}  // namespace platform
