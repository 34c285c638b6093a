// The textured quads of one graphic, in its object's space.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"

namespace platform {

inline const Rect kUnitRect{Vec2(0), Vec2(1)};

// Bottom left, top left, top right, bottom right.
using Corners = std::array<Vec2, 4>;
Corners CornersOf(const Rect& rect);

struct Vertex {
    Vec2 Position;
    // As a share of the picture, from its bottom left corner.
    Vec2 Uv;
    Color Tint;
};

struct Quad {
    // In the order of Corners. Two may coincide, which makes a triangle.
    std::array<Vertex, 4> Vertices;
    // An index into the mesh's pictures.
    int Picture = 0;
    bool Additive = false;
    // Takes only the alpha of the graphic's colour.
    bool OwnColor = false;

    Rect Bounds() const;
    void SetTint(Color color);
};

class Mesh {
public:
    struct Picture {
        // Null for plain white.
        std::shared_ptr<const Texture> Source;
        PixelRect Area;
        // The fewest pixels of it that any quad has in one unit of length.
        float Density = 0;
    };

    // Without a sprite the quad is plain. The result holds until the next addition.
    Quad& Add(const Sprite* sprite, const Corners& corners, Color tint = kWhite, const Rect& uv = kUnitRect);
    Quad& Add(const Sprite* sprite, const Rect& rect, Color tint = kWhite, const Rect& uv = kUnitRect) {
        return Add(sprite, CornersOf(rect), tint, uv);
    }
    void Clear();
    // Works out the bounds and the densities, once all quads are in place.
    void Finish();

    const std::vector<Picture>& Pictures() const { return mPictures; }
    const Rect& Bounds() const { return mBounds; }

    std::vector<Quad> Quads;
    // Drawn before the quads: shadows and outlines.
    std::vector<Quad> Underlay;
    // Drawn with the object's origin on a whole pixel.
    bool PixelAligned = false;

private:
    int IndexOf(const Sprite* sprite);

    std::vector<Picture> mPictures;
    Rect mBounds;
};

// Carries the sprite's bottom row `below` units on under the rectangle and its top row `above` units on over it, so
// that a picture shorter than the room it stands in reaches its edges in its own colours. A strip samples half a row,
// which the picture's frame of one pixel continues, so it shows that row alone.
void AddCarriedEdges(Mesh& mesh, const Sprite* sprite, const Rect& rect, float below, float above);

}  // namespace platform
