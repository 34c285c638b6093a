/*
 * Builds the quads of a sprite or a plain colour: as one piece, in nine slices or as tiles.
 * BuildMesh chooses by the resolved type, lets a simple image carry its edges on to the screen's,
 * and applies the fill last, so that the cut works on whatever quads were made. Setters that
 * change the look mark the mesh dirty, and those that can change the preferred size also raise a
 * signal when it differs from the one last announced.
 */
#include "platform/ui/Image.h"

#include <numbers>

#include "platform/device/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

// Both cuts below work on the upright quads of an image.
Vertex VertexAt(const Quad& quad, Vec2 position) {
    // Vertices 0 and 2 are opposite corners, so a position a quarter of the way between them takes
    // its texture coordinate from a quarter of the way too. The tint is that of vertex 0.
    const Vertex& low = quad.Vertices[0];
    const Vertex& high = quad.Vertices[2];
    const Vec2 share = (position - low.Position) / (high.Position - low.Position);
    return {position, glm::mix(low.Uv, high.Uv, share), low.Tint};
}

void CutToRect(Mesh& mesh, const Rect& kept) {
    // Quads with no area inside go first. The rest have a size above zero on both axes, by which
    // VertexAt divides.
    std::erase_if(mesh.Quads, [&](const Quad& quad) { return quad.Bounds().Intersection(kept).IsEmpty(); });
    for (Quad& quad : mesh.Quads) {
        // The new corners are worked out from the uncut quad, so it has to be copied before its
        // vertices are overwritten.
        const Quad whole = quad;
        const Corners corners = CornersOf(whole.Bounds().Intersection(kept));
        for (int i = 0; i < 4; ++i) quad.Vertices[i] = VertexAt(whole, corners[i]);
    }
}

// The part of a convex polygon that lies on the side of `origin` to which `normal` points.
std::vector<Vec2> CutPolygon(const std::vector<Vec2>& polygon, Vec2 origin, Vec2 normal) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float fromSide = glm::dot(from - origin, normal);
        const float toSide = glm::dot(to - origin, normal);
        // A corner on the cutting line counts as kept, and an edge is cut only where its ends lie
        // strictly on opposite sides. With sides of 3 and -1 the new corner falls at 3 / 4 of the
        // edge.
        if (fromSide >= 0) kept.push_back(from);
        if (fromSide * toSide < 0) kept.push_back(Lerp(from, to, fromSide / (fromSide - toSide)));
    }
    return kept;
}

// Keeps a sector that starts at the top. `turn` is 1 for clockwise and -1 for the other way.
void CutToSector(Mesh& mesh, Vec2 center, float amount, float turn) {
    // Gives the normal that points onward from the ray at that share of a turn. Clockwise at 0 the
    // ray points up and the normal is (1, 0), which keeps the right half.
    const auto onward = [turn](float share) {
        const float angle = share * 2 * std::numbers::pi_v<float>;
        return Vec2(turn * std::cos(angle), -std::sin(angle));
    };
    for (const Quad& whole : std::exchange(mesh.Quads, {})) {
        const Corners corners = CornersOf(whole.Bounds());
        // Half a turn at a time, which keeps each piece convex.
        for (float start = 0; start < amount; start += 0.5f) {
            // For a clockwise amount of 0.75 the first round keeps the whole right half. The
            // second starts at 0.5 with the left half, and the cut at 0.75 leaves only its lower
            // quarter.
            auto piece = CutPolygon({corners.begin(), corners.end()}, center, onward(start));
            if (amount < start + 0.5f) piece = CutPolygon(piece, center, -onward(amount));
            // The piece is fanned out from its first corner into triangles, each stored as a quad
            // whose last two corners coincide. Fewer than three corners add nothing.
            for (std::size_t i = 2; i < piece.size(); ++i) {
                const Vertex last = VertexAt(whole, piece[i]);
                mesh.Quads.emplace_back(whole).Vertices = {VertexAt(whole, piece[0]), VertexAt(whole, piece[i - 1]),
                                                           last, last};
            }
        }
    }
}

void CutToFill(Mesh& mesh, Rect rect, ImageFill fill, float amount) {
    // For a left fill of 0.25 on a width of 200, 150 is hidden and the right edge moves in to 50.
    const Vec2 hidden = rect.Size() * (1 - amount);
    switch (fill) {
        case ImageFill::Left:
            rect.Max.x -= hidden.x;
            break;
        case ImageFill::Right:
            rect.Min.x += hidden.x;
            break;
        case ImageFill::Bottom:
            rect.Max.y -= hidden.y;
            break;
        case ImageFill::Top:
            rect.Min.y += hidden.y;
            break;
        case ImageFill::Clockwise:
            return CutToSector(mesh, rect.Center(), amount, 1);
        case ImageFill::CounterClockwise:
            return CutToSector(mesh, rect.Center(), amount, -1);
    }
    CutToRect(mesh, rect);
}

}  // namespace

REGISTER_COMPONENT(Image);

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == mSprite) return;
    mSprite = std::move(sprite);
    MarkDirty();
    AnnounceSize();
}

void Image::SetNativeSize() {
    if (mSprite) Object().SetSize(mSprite->Size());
}

void Image::SetType(ImageType type) {
    mType = type;
    MarkDirty();
    AnnounceSize();
}

void Image::SetPreserveAspect(bool preserve) {
    mPreserveAspect = preserve;
    MarkDirty();
}

void Image::SetFill(ImageFill fill) {
    mFill = fill;
    MarkDirty();
}

void Image::SetCarry(ImageCarry carry) {
    mCarry = carry;
    MarkDirty();
    WatchTheScreen();
}

void Image::OnWake() { WatchTheScreen(); }

// A carried edge reaches the screen's edge, which moves when the screen changes size though the image keeps its own.
void Image::WatchTheScreen() {
    // The flag is set only once a carry is wanted and then stays set, so switching the carry off
    // and on does not subscribe a second time.
    if (mCarry == ImageCarry::None || std::exchange(mWatchesScreen, true)) return;
    Screen::OnResized().Add(this, &Image::MarkDirty);
}

void Image::SetFillAmount(float amount) {
    if (std::exchange(mFillAmount, amount) != amount) MarkDirty();
}

void Image::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Add("sprite", mSprite);
    fields.Add("type", mType);
    fields.Add("fill", mFill);
    fields.Add("fillAmount", mFillAmount);
    fields.Add("carry", mCarry);
    fields.Add("fillCenter", mFillCenter);
    fields.Add("detailScale", mDetailScale);
    fields.Add("preserveAspect", mPreserveAspect);
}

void Image::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    AnnounceSize();
}

ImageType Image::ResolvedType() const {
    // Slices and tiles divide by the sprite's size, so an image without one is drawn as a single
    // quad whatever type was asked for.
    if (!mSprite || mSprite->Area.Width <= 0 || mSprite->Area.Height <= 0) return ImageType::Simple;
    if (mType != ImageType::Auto) return mType;
    return mSprite->Border == Edges{} ? ImageType::Simple : ImageType::Sliced;
}

Vec2 Image::PreferredSize() const {
    if (!mSprite) return Vec2(0);
    if (ResolvedType() != ImageType::Sliced) return mSprite->Size();
    const Edges& border = mSprite->Border;
    // A sliced image can shrink until only its border is left. Borders of 20 on the left and right
    // with a detail scale of 0.5 ask for a width of 20.
    return Vec2(border.Left + border.Right, border.Top + border.Bottom) * mDetailScale;
}

void Image::AnnounceSize() {
    // The new size is stored before the signal goes out, and a sprite of the same preferred size
    // as the last raises nothing.
    if (std::exchange(mAnnouncedSize, PreferredSize()) != PreferredSize()) OnChanged()(Object());
}

Rect Image::DrawnRect() const {
    const Rect rect = Object().LocalRect();
    if (!mPreserveAspect || !mSprite) return rect;
    // The smaller ratio decides: a 50 x 50 sprite in a 300 x 100 rectangle has room for 6 and 2,
    // so it is drawn 100 x 100 in the middle.
    const Vec2 room = rect.Size() / mSprite->Size();
    const Vec2 half = mSprite->Size() * std::min(room.x, room.y) / 2.0f;
    return {rect.Center() - half, rect.Center() + half};
}

void Image::BuildMesh(Mesh& mesh) {
    const Rect rect = DrawnRect();
    if (rect.IsEmpty() || FillAmount() == 0) return;
    switch (ResolvedType()) {
        case ImageType::Sliced:
            AddSlices(mesh, rect);
            break;
        case ImageType::Tiled:
            AddTiles(mesh, rect);
            break;
        default:
            // ResolvedType does not return Auto, so this is the simple case; without a sprite the
            // pointer is null.
            mesh.Add(mSprite.get(), rect);
            if (mCarry != ImageCarry::None) AddCarried(mesh, rect);
    }
    if (FillAmount() < 1) CutToFill(mesh, rect, mFill, FillAmount());
}

void Image::AddSlices(Mesh& mesh, const Rect& rect) const {
    const Vec2 low(mSprite->Border.Left, mSprite->Border.Bottom);
    const Vec2 high(mSprite->Border.Right, mSprite->Border.Top);
    // A border that does not fit shrinks alike on both axes, so that round corners stay round.
    const Vec2 room = rect.Size() / (low + high);
    // With borders of 40 on all sides, a 60 x 200 rectangle has room for 0.75 and 2.5, so at a
    // detail scale of 1 all borders shrink to 30 and the empty middle column is skipped below. An
    // axis without a border gives infinity and sets no limit.
    const float scale = std::min({mDetailScale, room.x, room.y});
    const Vec2 cuts[] = {rect.Min, rect.Min + low * scale, rect.Max - high * scale, rect.Max};
    const Rect middle{low / mSprite->Size(), 1.0f - high / mSprite->Size()};
    // The middle stops half a pixel short of the border, whose colour would otherwise be stretched into it.
    const Vec2 inset = glm::min(0.5f / Vec2(mSprite->Area.Width, mSprite->Area.Height), middle.Size() / 2.0f);
    // The inset is at most half the middle, so a middle one pixel wide or less shrinks to a point
    // instead of turning over.
    const Rect uvs[] = {{Vec2(0), middle.Min}, {middle.Min + inset, middle.Max - inset}, {middle.Max, Vec2(1)}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect slice{{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}};
            if (slice.IsEmpty() || (x == 1 && y == 1 && !mFillCenter)) continue;
            mesh.Add(mSprite.get(), slice, kWhite, {{uvs[x].Min.x, uvs[y].Min.y}, {uvs[x].Max.x, uvs[y].Max.y}});
        }
    }
}

void Image::AddCarried(Mesh& mesh, const Rect& rect) const {
    // Brings the screen's lower and upper edge into the object's own units, in which `rect` is
    // given.
    const float foot = ScreenToLocal(Object(), Vec2(0)).y;
    const float top = ScreenToLocal(Object(), Vec2(0, static_cast<float>(Screen::Height()))).y;
    const bool down = mCarry == ImageCarry::Bottom || mCarry == ImageCarry::Both;
    const bool up = mCarry == ImageCarry::Top || mCarry == ImageCarry::Both;
    // Less than half a unit is what the layout's rounding leaves on a screen that the image reaches already.
    constexpr float kLeast = 0.5f;
    const auto room = [](bool wanted, float length) { return wanted && length > kLeast ? length : 0; };
    AddCarriedEdges(mesh, mSprite.get(), rect, room(down, rect.Min.y - foot), room(up, top - rect.Max.y));
}

void Image::AddTiles(Mesh& mesh, const Rect& rect) const {
    constexpr float kMostTilesAcross = 128;
    // Small tiles are enlarged to bound the number of quads: a width of 1000 with tiles of 2 gets
    // tiles of 7.8125, which makes 128 across.
    const Vec2 tile = glm::max(mSprite->Size() * mDetailScale, rect.Size() / kMostTilesAcross);
    const glm::ivec2 count = glm::ceil(rect.Size() / tile);
    for (int y = 0; y < count.y; ++y) {
        for (int x = 0; x < count.x; ++x) {
            mesh.Add(mSprite.get(), Rect{rect.Min + tile * Vec2(x, y), rect.Min + tile * Vec2(x + 1, y + 1)});
        }
    }
    // The count is rounded up, so the last column and row may reach past the rectangle. Cutting
    // them shows part of a tile rather than a squeezed one.
    CutToRect(mesh, rect);
}

}  // namespace platform
