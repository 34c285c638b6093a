// A typeface: the widths of its characters, and their pictures at any size.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace platform {

enum class FontFamily { Sans, Serif };
constexpr std::string_view EnumNames(FontFamily) { return "sans serif"; }

// In pixels.
struct GlyphRequest {
    char32_t Code = 0;
    float Size = 0;
    // How far the shape is grown on all sides.
    float Outline = 0;
    // How far right of a whole pixel the pen stands.
    float Shift = 0;
    bool Italic = false;
};

struct Glyph {
    // White. Without a source if the character has no shape.
    Sprite Picture;
    // In pixels from the pen.
    Rect Place;
};

class Font {
public:
    // A line's reach above and below its baseline, as shares of the font size.
    static constexpr float kAscent = 1.0f;
    static constexpr float kDescent = 0.25f;

    // Throws if the font is not installed.
    static const Font& Get(FontFamily family, bool bold = false);
    ~Font();

    bool Has(char32_t code) const;
    // In the units of `size`, whatever the screen is. A character that the font lacks is drawn as a box.
    float Advance(char32_t code, float size) const;
    // Holds until the next call.
    const Glyph& Render(const GlyphRequest& request) const;

private:
    struct Face;
    explicit Font(const std::string& path);

    std::unique_ptr<Face> mFace;
};

}  // namespace platform
