/*
 * Turns graphics and full-pass effects into vertices and batches of the current Frame, without
 * drawing anything itself. Paint drops what is out of sight, works out a Stroke that maps the mesh
 * to clip space, lets the material change it or add rims, and hands it to AddMesh, which finds a
 * place for each picture and adds the quads. Both this path and Cover go through Select, which
 * joins neighbouring quads of equal state into one batch. BeginFrame must come first, then
 * BeginPass, as the rest write to the frame's last pass.
 */
#include "platform/render/gl/Painter.h"

#include <numbers>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/routines/Time.h"

namespace platform {
namespace {

// From this many pixels on, a plain quad saves more by not sampling than its own draw call costs.
constexpr float kLargeArea = 200 * 200;

std::uint8_t ToByte(float share) {
    // Adding a half before the cast rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::min(1.0f, std::max(0.0f, share)) * 255 + 0.5f);
}

std::array<std::uint8_t, 4> Pack(Color color, bool additive) {
    const float alpha = Clamp01(color.A);
    // With the player's blending, an alpha of 0 keeps all of the background, which makes the
    // colour additive.
    return {ToByte(color.R * alpha), ToByte(color.G * alpha), ToByte(color.B * alpha), ToByte(additive ? 0 : alpha)};
}

Vec4 Premultiplied(Color color) { return Vec4(color.R, color.G, color.B, 1) * Clamp01(color.A); }

Vec3 WithoutDepth(const Vec4& clip) { return {clip.x, clip.y, clip.w}; }

// Whether all corners lie beyond one and the same side of the view, which is given in clip space.
bool IsBeyondView(const Rect& bounds, const Mat4& toClip, const Rect& view) {
    // One bit for each of six sides; a corner clears the bits of the sides it is not beyond, and
    // the first one clears all the unused high bits. Comparing with multiples of w avoids dividing
    // by it, which could be 0.
    unsigned sides = ~0u;
    for (const Vec2& corner : CornersOf(bounds)) {
        const Vec4 at = toClip[3] + toClip[0] * corner.x + toClip[1] * corner.y;
        sides &= (at.x < view.Min.x * at.w) | (at.x > view.Max.x * at.w) << 1 | (at.y < view.Min.y * at.w) << 2 |
                 (at.y > view.Max.y * at.w) << 3 | (at.z < -at.w) << 4 | (at.z > at.w) << 5;
    }
    return sides != 0;
}

}  // namespace

void Painter::BeginFrame(Frame& frame) {
    mFrame = &frame;
    frame.Passes.clear();
    frame.Batches.clear();
    frame.Vertices.clear();
    mShownTextures.clear();
}

void Painter::BeginPass(unsigned framebufferId, PixelSize size, Vec2 viewSize, Color background) {
    // The pass starts after the batches so far and holds none until Select adds them.
    mFrame->Passes.push_back({framebufferId, size, background, static_cast<int>(mFrame->Batches.size())});
    mSize = size;
    mViewSize = viewSize;
}

void Painter::Paint(Graphic& graphic, const Mat4& worldToClip, const Rect& clip, float alpha) {
    Stroke stroke{.Tint = graphic.GetColor().WithAlpha(Clamp01(graphic.GetColor().A) * alpha),
                  .Additive = graphic.IsAdditive()};
    // From the view's pixels to the target's: with a view 720 wide and a target 1080 wide, 100
    // becomes 150. Rounding the edges rather than the size lets adjoining clips meet without a
    // gap.
    stroke.Setting.Scissor = {glm::round(clip.Min * mSize / mViewSize), glm::round(clip.Max * mSize / mViewSize)};
    if (stroke.Tint.A <= 0 || stroke.Setting.Scissor.IsEmpty()) return;

    const Mat4 toClip = worldToClip * graphic.Object().LocalToWorld();
    const Rect view = ViewOf(clip);
    // A dirty graphic waits for the second test below, since its mesh should not be asked for
    // before the pixel scale is set.
    if (!graphic.IsDirty() && IsBeyondView(graphic.GetMesh().Bounds(), toClip, view)) return;

    stroke.Origin = WithoutDepth(toClip[3]);
    stroke.Right = WithoutDepth(toClip[0]);
    stroke.Up = WithoutDepth(toClip[1]);
    // Pixels for one unit of clip space at the origin's depth; the lower bound avoids dividing by
    // 0 for an origin at or behind the camera. With a width of 1080 and w = 2, this is 270.
    const Vec2 halfSize = mSize / (2 * std::max(stroke.Origin.z, 1e-3f));
    stroke.PixelsPerUnit =
        std::max(glm::length(Vec2(stroke.Right) * halfSize), glm::length(Vec2(stroke.Up) * halfSize));
    // Written as a negation so that NaN is turned away along with 0.
    if (!(stroke.PixelsPerUnit > 0)) return;
    graphic.SetPixelScale(stroke.PixelsPerUnit);

    const bool rebuilt = graphic.IsDirty();
    const Mesh& mesh = graphic.GetMesh();
    if (rebuilt && IsBeyondView(mesh.Bounds(), toClip, view)) return;
    if (mesh.PixelAligned) {
        // The nudge keeps an origin that lies between two pixels from flickering between them.
        const Vec2 pixel = glm::round(Vec2(stroke.Origin) * halfSize + mSize / 2.0f + 0.01f);
        stroke.Origin = {(pixel - mSize / 2.0f) / halfSize, stroke.Origin.z};
    }
    // Rims are added here, before the mesh itself, and so lie beneath it.
    if (graphic.GetMaterial()) ApplyMaterial(*graphic.GetMaterial(), mesh, stroke);
    AddMesh(mesh, stroke);
}

bool Painter::IsOutOfSight(const Rect& bounds, const Mat4& toClip, const Rect& clip) const {
    return IsBeyondView(bounds, toClip, ViewOf(clip));
}

Rect Painter::ViewOf(const Rect& clip) const {
    // Maps 0 to the view's size onto -1 to 1: in a view 720 wide, 180 becomes -0.5.
    return {clip.Min / mViewSize * 2.0f - 1.0f, clip.Max / mViewSize * 2.0f - 1.0f};
}

void Painter::ApplyMaterial(const Material& material, const Mesh& mesh, Stroke& stroke) {
    Frame::State& setting = stroke.Setting;
    switch (material.GetEffect()) {
        case Effect::Gray:
            setting.Program = Shader::Gray;
            break;
        case Effect::Silhouette:
            setting.Program = Shader::Silhouette;
            setting.Values = Premultiplied(material.GetColor("_Color"));
            break;
        case Effect::Hole: {
            // The material counts from the view's middle, the shader from the target's corner in
            // pixels. In a 720 by 1280 view on a 1080 by 1920 target, a centre of (0, 0) becomes
            // (360, 640) and then (540, 960).
            const Vec2 center = Vec2(material.GetVector("_Center")) + mViewSize / 2.0f;
            const Vec2 size(material.GetFloat("_SliderX"), material.GetFloat("_SliderY"));
            setting.Program = Shader::Hole;
            setting.Values = Vec4(center, size / 2.0f) * Vec4(mSize / mViewSize, mSize / mViewSize);
            break;
        }
        case Effect::Scroll:
            setting.Program = Shader::Scroll;
            setting.Values.x = std::max(material.GetFloat("_RepeatX"), 1.0f);
            // The shader wraps the sum again, so the jump from 1 back to 0 does not show. AddMesh
            // fills in Place, which depends on the picture.
            setting.Values.y = glm::fract(Time::Now() * material.GetFloat("_Speed") / 10);
            break;
        case Effect::Outline:
            AddRim(mesh, stroke, material.GetColor("_OutlineColor"), material.GetFloat("_OutlineWidth"));
            break;
        case Effect::Glow:
            // The rims stack towards the mesh: for an opaque colour, cover grows from about 0.3 at
            // the outside to 0.51 and 0.66 close by.
            for (const float reach : {1.0f, 0.66f, 0.33f}) {
                const Color color = material.GetColor("_OutlineColor");
                AddRim(mesh, stroke, color.WithAlpha(color.A * 0.3f), material.GetFloat("_OutlineWidth") * reach);
            }
            break;
        case Effect::Plain:
        case Effect::Blur:
            break;
    }
}

// The mesh's silhouette, shifted all around. Unlike a shader, this reaches beyond the quads.
void Painter::AddRim(const Mesh& mesh, Stroke stroke, Color color, float width) {
    constexpr int kCopies = 8;
    constexpr float kCopiesOverlapping = 3;
    if (color.A <= 0) return;
    // An additive tint has an alpha of 0, by which the silhouette shader multiplies, so the rim
    // would vanish.
    stroke.Additive = false;
    stroke.Setting.Program = Shader::Silhouette;
    // Chosen so that three overlapping copies together reach the colour's alpha: 0.875 gives each
    // copy 0.5, and 1 - 0.5 * 0.5 * 0.5 is 0.875 again.
    stroke.Setting.Values = Premultiplied(color.WithAlpha(1 - std::pow(1 - Clamp01(color.A), 1 / kCopiesOverlapping)));
    const Vec3 origin = stroke.Origin;
    for (int copy = 0; copy < kCopies; ++copy) {
        const float angle = 2 * std::numbers::pi_v<float> * copy / kCopies;
        // The width is in the mesh's units, as Right and Up are one unit long; w shifts along with
        // x and y.
        stroke.Origin = origin + (stroke.Right * std::cos(angle) + stroke.Up * std::sin(angle)) * width;
        AddMesh(mesh, stroke);
    }
}

void Painter::AddMesh(const Mesh& mesh, const Stroke& stroke) {
    const Vec2 pixels = mesh.Bounds().Size() * stroke.PixelsPerUnit;
    // Smaller untextured meshes stay Plain, so they can share a batch with sprites on the same
    // texture.
    const bool flat = stroke.Setting.Program == Shader::Plain && mesh.Pictures().size() == 1 &&
                      !mesh.Pictures()[0].Source && pixels.x * pixels.y >= kLargeArea;
    Frame::State setting = stroke.Setting;
    if (flat) setting.Program = Shader::Flat;

    int picture = -1;
    PicturePlace place;
    for (const auto* layer : {&mesh.Underlay, &mesh.Quads}) {
        for (const Quad& quad : *layer) {
            // The index carries over from Underlay to Quads, so a picture is looked up again only
            // when it changes; -1 makes the first quad look up its own.
            if (std::exchange(picture, quad.Picture) != quad.Picture) {
                place = PlaceOf(mesh.Pictures()[picture], stroke.PixelsPerUnit);
                setting.TextureId = place.TextureId;
                // Set for Scroll alone: elsewhere a differing Place would make the states unequal
                // and split batches that share a texture.
                if (setting.Program == Shader::Scroll) setting.Place = {place.Origin, place.Span};
                if (place.TextureId) Select(setting);
            }
            if (place.TextureId) AddQuad(quad, place, stroke);
        }
    }
}

void Painter::AddQuad(const Quad& quad, const PicturePlace& place, const Stroke& stroke) {
    // A quad with its own colour ignores the graphic's colour but still fades with its alpha.
    const Color tint = quad.OwnColor ? kWhite.WithAlpha(stroke.Tint.A) : stroke.Tint;
    const bool additive = stroke.Additive || quad.Additive;
    const Color& firstColor = quad.Vertices[0].Tint;
    const auto firstPacked = Pack(firstColor * tint, additive);
    for (const Vertex& vertex : quad.Vertices) {
        mFrame->Vertices.push_back({stroke.Origin + stroke.Right * vertex.Position.x + stroke.Up * vertex.Position.y,
                                    place.Origin + place.Span * vertex.Uv,
                                    vertex.Tint == firstColor ? firstPacked : Pack(vertex.Tint * tint, additive)});
    }
    ++mFrame->Batches.back().QuadCount;
}

void Painter::Fill(Color color) {
    // With nothing drawn yet, an opaque fill can replace the clear colour and needs no quad.
    if (color.A >= 1 && mFrame->Passes.back().BatchCount == 0) {
        mFrame->Passes.back().Background = color;
    } else if (color.A > 0) {
        Cover({.Program = Shader::Flat}, color);
    }
}

void Painter::Stretch(const Surface& source) { Cover({.TextureId = source.TextureId()}, kWhite); }

void Painter::Blur(const Surface& source, float texels) {
    const Vec2 tap = texels / Vec2(source.Size());
    // The shader adds the opposite of each tap, which makes four diagonal ones. For 1.5 texels of
    // a source 300 wide, tap.x is 0.005.
    Cover({.Program = Shader::Blur, .TextureId = source.TextureId(), .Values = {tap, tap.x, -tap.y}}, kWhite);
}

void Painter::Cover(Frame::State state, Color color) {
    state.Scissor = {Vec2(0), mSize};
    Select(state);
    for (const Vec2& corner : CornersOf(kUnitRect)) {
        mFrame->Vertices.push_back({Vec3(corner * 2.0f - 1.0f, 1), corner, Pack(color, false)});
    }
    ++mFrame->Batches.back().QuadCount;
}

void Painter::Select(const Frame::State& state) {
    Frame::Pass& pass = mFrame->Passes.back();
    // The count is checked first, so that a new pass does not extend the last batch of the one
    // before, nor read from an empty list.
    if (pass.BatchCount > 0 && mFrame->Batches.back().Setting == state) return;
    mFrame->Batches.push_back({state, static_cast<int>(mFrame->Vertices.size() / 4)});
    ++pass.BatchCount;
}

PicturePlace Painter::PlaceOf(const Mesh::Picture& picture, float pixelsPerUnit) {
    const bool hasNoPixels = picture.Source && picture.Source->Pixels.empty();
    const auto* texture = hasNoPixels ? dynamic_cast<const RenderTexture*>(picture.Source.get()) : nullptr;
    // Pictures with pixels, and those without a source, come from the store; what follows is for
    // textures that cameras draw into.
    if (!texture) return mPictures.Find(picture, pixelsPerUnit);

    if (!texture->Uploaded) texture->Uploaded = std::make_shared<GpuTexture>();
    Surface& surface = texture->Uploaded->Rendered.Picture;
    // A small screen cannot show more pixels than this, so no more are filled.
    surface.Resize(glm::round(Vec2(texture->Width, texture->Height) * std::min(Screen::DesignScale(), 1.0f)));
    if (std::ranges::count(mShownTextures, texture) == 0) mShownTextures.push_back(texture);
    // A texture cannot be drawn into itself.
    if (surface.FramebufferId() == mFrame->Passes.back().FramebufferId) return {};
    // The default Origin and Span take in the whole texture.
    return {.TextureId = surface.TextureId()};
}

}  // namespace platform
