// A rectangle of a texture, with what is needed to place and stretch it.
#pragma once

#include <memory>

#include "platform/base/Math.h"
#include "platform/render/Texture.h"

namespace platform {

struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const PixelRect&) const = default;
};

class Sprite : public Asset {
public:
    // In design units.
    Vec2 Size() const { return Vec2(Area.Width, Area.Height) / PixelsPerUnit; }

    std::shared_ptr<Texture> Source;
    PixelRect Area;
    // As a share of the size, from the bottom left corner.
    Vec2 Pivot{0.5f, 0.5f};
    // The nine-slice border, in design units.
    Edges Border;
    // Pixels for each design unit.
    float PixelsPerUnit = 1;
};

}  // namespace platform
