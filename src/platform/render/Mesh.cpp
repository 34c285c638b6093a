/*
 * Collects quads and lists the pictures that they use, so that a quad carries only an index. Add
 * fills in the corners and finds or appends the picture; Finish then measures both layers for the
 * bounds and the pixel densities. Clear empties quads and pictures together, since the indices
 * mean nothing without their list.
 */
#include "platform/render/Mesh.h"

#include <limits>

namespace platform {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Pixels of the picture per unit of length along one edge: 100 pixels over 50 units give 2. An
// edge without length gives infinity, which drops out of the minimum in Finish.
float DensityAlong(const Vertex& from, const Vertex& to, const PixelRect& area) {
    const float length = glm::distance(from.Position, to.Position);
    return length > 0 ? glm::length((to.Uv - from.Uv) * Vec2(area.Width, area.Height)) / length : kInfinity;
}

}  // namespace

Corners CornersOf(const Rect& rect) {
    return {rect.Min, Vec2(rect.Min.x, rect.Max.y), rect.Max, Vec2(rect.Max.x, rect.Min.y)};
}

Rect Quad::Bounds() const {
    Rect bounds = Rect::Nothing();
    for (const Vertex& vertex : Vertices) bounds.Include(vertex.Position);
    return bounds;
}

void Quad::SetTint(Color color) {
    for (Vertex& vertex : Vertices) vertex.Tint = color;
}

Quad& Mesh::Add(const Sprite* sprite, const Corners& corners, Color tint, const Rect& uv) {
    const Corners uvs = CornersOf(uv);
    Quad& quad = Quads.emplace_back();
    quad.Picture = IndexOf(sprite);
    for (int i = 0; i < 4; ++i) quad.Vertices[i] = {corners[i], uvs[i], tint};
    return quad;
}

// Only the last few are searched: a picture listed twice costs less than a long search.
int Mesh::IndexOf(const Sprite* sprite) {
    constexpr int kSearched = 8;
    // A sprite without a texture counts as no sprite and its area is dropped, so plain quads look
    // for the same entry.
    const Texture* source = sprite ? sprite->Source.get() : nullptr;
    const PixelRect area = source ? sprite->Area : PixelRect{};
    const int count = static_cast<int>(mPictures.size());
    for (int i = count - 1; i >= std::max(count - kSearched, 0); --i) {
        if (mPictures[i].Source.get() == source && mPictures[i].Area == area) return i;
    }
    mPictures.push_back({source ? sprite->Source : nullptr, area});
    return count;
}

void AddCarriedEdges(Mesh& mesh, const Sprite* sprite, const Rect& rect, float below, float above) {
    if (!sprite || sprite->Area.Height <= 0) return;
    // Half a row as a share of the height: with 10 rows it is 0.05, so the lower strip samples 0
    // to 0.05 and the upper one 0.95 to 1.
    const float row = 0.5f / static_cast<float>(sprite->Area.Height);
    if (below > 0)
        mesh.Add(sprite, Rect{{rect.Min.x, rect.Min.y - below}, {rect.Max.x, rect.Min.y}}, kWhite, {{0, 0}, {1, row}});
    if (above > 0)
        mesh.Add(sprite, Rect{{rect.Min.x, rect.Max.y}, {rect.Max.x, rect.Max.y + above}}, kWhite,
                 {{0, 1 - row}, {1, 1}});
}

void Mesh::Clear() {
    Quads.clear();
    Underlay.clear();
    mPictures.clear();
    PixelAligned = false;
}

void Mesh::Finish() {
    // Without quads there is nothing to include, so the bounds become Rect{} rather than stay at
    // Nothing.
    mBounds = Quads.empty() && Underlay.empty() ? Rect{} : Rect::Nothing();
    for (Picture& picture : mPictures) picture.Density = kInfinity;
    for (const auto* layer : {&Underlay, &Quads}) {
        for (const Quad& quad : *layer) {
            const auto& vertices = quad.Vertices;
            for (const Vertex& vertex : vertices) mBounds.Include(vertex.Position);
            Picture& picture = mPictures[quad.Picture];
            // The left and the bottom edge stand for the quad, and the smallest density among the
            // quads sharing the picture wins.
            picture.Density = std::min({picture.Density, DensityAlong(vertices[0], vertices[1], picture.Area),
                                        DensityAlong(vertices[0], vertices[3], picture.Area)});
        }
    }
}

}  // namespace platform
