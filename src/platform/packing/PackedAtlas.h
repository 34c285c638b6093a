// Pages of pixels and the named sprites that lie on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Bytes.h"
#include "platform/base/Math.h"

namespace platform {

inline constexpr int kMaxPageSide = 4096;

struct PackedPage {
    int Width = 0;
    int Height = 0;
    Bytes Deflated;

    // Pixels are premultiplied RGBA, the top row first.
    static PackedPage FromPixels(int width, int height, ByteView pixels);
    std::optional<Bytes> Pixels() const;
};

struct PackedSprite {
    std::string Name;
    int Page = 0;
    int Left = 0;  // in pixels, from the page's top left corner
    int Top = 0;
    int Width = 0;
    int Height = 0;
    Vec2 Pivot{0.5f, 0.5f};  // a fraction of the size, from the bottom left corner
    Edges Border;            // in design units
    float PixelsPerUnit = 1;
};

struct PackedAtlas {
    std::vector<PackedPage> Pages;
    std::vector<PackedSprite> Sprites;

    Bytes Encode() const;
    // None for damaged bytes, and when a sprite does not lie on a page.
    static std::optional<PackedAtlas> Decode(ByteView bytes);
};

}  // namespace platform
