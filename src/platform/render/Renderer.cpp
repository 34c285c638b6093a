#include "platform/render/Renderer.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

const Rect kEverywhere{Vec2(-FLT_MAX), Vec2(FLT_MAX)};

float BlurSizeOf(const Camera& camera) {
    const auto& filter = camera.Filter();
    return filter && filter->GetEffect() == Effect::Blur ? filter->GetFloat("_BlurSize") : 0;
}

// Depth plays no part on a canvas.
Mat4 PixelsToClip(Vec2 size) {
    return {Vec4(2 / size.x, 0, 0, 0), Vec4(0, 2 / size.y, 0, 0), Vec4(0), Vec4(-1, -1, 0, 1)};
}

}  // namespace

std::optional<int> Renderer::Draw(Output output) {
    if (output == Output::Memory) mScreen.Picture.Resize(Screen::Size());
    const unsigned framebufferId = output == Output::Memory ? mScreen.Picture.FramebufferId() : 0;
    const unsigned uploadsBefore = mPictures.UploadCount();
    mPictures.BeginFrame();
    Record(framebufferId);
    if (mPictures.HasOverflowed()) {
        // What is still in use comes back as it is drawn.
        mPictures.Clear();
        Record(framebufferId);
    }
    if (mPictures.UploadCount() == uploadsBefore && mFrame == mPrevious) return std::nullopt;

    mPlayer.Play(mFrame);
    // The next frame is recorded anew into what was the last one, which keeps the vectors' room.
    std::swap(mPrevious, mFrame);
    return static_cast<int>(mPrevious.Batches.size());
}

void Renderer::Finish() { glFinish(); }

// Turned over in place, since a second copy of the screen would add to the peak of a run that takes shots.
Texture Renderer::ReadPicture() {
    Texture picture;
    picture.Pixels = mScreen.Picture.Read();
    picture.Width = mScreen.Picture.Size().x;
    picture.Height = mScreen.Picture.Size().y;
    const std::size_t stride = std::size_t{4} * picture.Width;
    const auto rows = static_cast<std::size_t>(picture.Height);
    for (std::size_t row = 0; row < rows / 2; ++row) {
        std::swap_ranges(&picture.Pixels[row * stride], &picture.Pixels[(row + 1) * stride],
                         &picture.Pixels[(rows - 1 - row) * stride]);
    }
    return picture;
}

void Renderer::Record(unsigned framebufferId) {
    mList = &DrawList::Current();
    ResolveScopes(*mList);
    mPainter.BeginFrame(mFrame);
    RecordTarget(nullptr, framebufferId, Screen::Size(), mScreen);

    // Only now is it known which textures are on show. Their passes move ahead of those that show them.
    for (std::size_t i = 0; i < mPainter.ShownTextures().size(); ++i) {
        const RenderTexture* texture = mPainter.ShownTextures()[i];
        Destination& destination = texture->Uploaded->Rendered;
        const auto earlier = std::ssize(mFrame.Passes);
        RecordTarget(texture, destination.Picture.FramebufferId(), destination.Picture.Size(), destination);
        std::ranges::rotate(mFrame.Passes, mFrame.Passes.begin() + earlier);
    }
}

void Renderer::ResolveScopes(const DrawList& list) {
    mScopes.clear();
    for (const DrawList::Scope& source : list.Scopes) {
        Scope scope = source.Outer == DrawList::kNone ? Scope{kEverywhere, 1} : mScopes[source.Outer];
        if (source.Unmasked) scope.Clip = kEverywhere;
        if (source.Mask) scope.Clip = scope.Clip.Intersection(source.Mask->ScreenRect());
        if (source.Group) scope.Alpha *= Clamp01(source.Group->Alpha());
        mScopes.push_back(scope);
    }
}

void Renderer::RecordTarget(const RenderTexture* target, unsigned framebufferId, PixelSize size,
                            Destination& destination) {
    const Vec2 viewSize = target ? Vec2(target->Width, target->Height) : Screen::Size();
    const Color background = target ? kClear : kBlack;
    const Camera* blurring = nullptr;
    for (const Camera* camera : mList->Cameras) {
        if (camera->Target().get() == target && BlurSizeOf(*camera) != 0) blurring = camera;
    }

    if (blurring) {
        // What will be blurred is drawn small from the start.
        Surface& sharp = destination.Blur[0];
        sharp.Resize(size / 2);
        mPainter.BeginPass(sharp.FramebufferId(), sharp.Size(), viewSize, background);
    } else {
        mPainter.BeginPass(framebufferId, size, viewSize, background);
    }
    for (const Camera* camera : mList->Cameras) {
        if (camera->Target().get() != target) continue;
        mPainter.Fill(camera->Background());
        if (camera->DrawsWorld()) RecordWorld(*camera);
        RecordCanvases(camera, viewSize);
        if (camera != blurring) continue;
        RecordBlur(destination, size / 8, BlurSizeOf(*camera));
        mPainter.BeginPass(framebufferId, size, viewSize, background);
        mPainter.Stretch(destination.Blur[1]);
    }
    if (!target) RecordCanvases(nullptr, viewSize);
}

// From the first of the destination's blur surfaces to the second, by way of the third.
void Renderer::RecordBlur(Destination& destination, PixelSize size, float blurSize) {
    const auto blur = [&](int from, int to, float texels) {
        Surface& result = destination.Blur[to];
        result.Resize(size);
        mPainter.BeginPass(result.FramebufferId(), result.Size(), result.Size(), kClear);
        mPainter.Blur(destination.Blur[from], texels);
    };
    blur(0, 1, 1);
    blur(1, 2, 0.5f);
    blur(2, 1, blurSize + 0.5f);
}

void Renderer::RecordWorld(const Camera& camera) {
    const Vec3 forward = camera.Object().LocalToWorld()[2];
    mWorldItems.clear();
    for (int i = 0; i < std::ssize(mList->World); ++i) {
        const DrawList::Entry& entry = mList->World[i];
        const float distance = glm::dot(entry.Drawn->Object().Position(), forward);
        if (std::isfinite(distance)) mWorldItems.push_back({entry.Order, -distance, i});
    }
    std::sort(mWorldItems.begin(), mWorldItems.end());

    const Mat4 worldToClip = camera.WorldToClip();
    for (const WorldItem& item : mWorldItems) {
        const DrawList::Entry& entry = mList->World[item.Index];
        const float alpha = entry.Within == DrawList::kNone ? 1 : mScopes[entry.Within].Alpha;
        mPainter.Paint(*entry.Drawn, worldToClip, {Vec2(0), camera.PixelSize()}, alpha);
    }
}

void Renderer::RecordCanvases(const Camera* camera, Vec2 viewSize) {
    const Mat4 worldToClip = PixelsToClip(viewSize);
    mItemsParent = nullptr;
    for (int i = 0; i < std::ssize(mList->Interface); ++i) {
        const DrawList::Entry& entry = mList->Interface[i];
        if (entry.Viewer != camera) continue;
        if (entry.Item != DrawList::kNone && IsItemOutOfSight(mList->Items[entry.Item], i, worldToClip, viewSize)) {
            i = mList->Items[entry.Item].End - 1;
            continue;
        }
        const Scope& scope = mScopes[entry.Within];
        mPainter.Paint(*entry.Drawn, worldToClip, scope.Clip.Intersection({Vec2(0), viewSize}), scope.Alpha);
    }
}

// Tested at its first entry, by its bounds in its parent's space and the parent's matrix, which the items of a list
// share: no matrix of an item's is made.
bool Renderer::IsItemOutOfSight(const DrawList::Item& item, int index, const Mat4& worldToClip, Vec2 viewSize) {
    if (index != item.First || !item.Together) return false;
    const auto bounds = mList->BoundsOf(item);
    if (!bounds) return false;
    if (std::exchange(mItemsParent, item.Parent) != item.Parent) {
        mItemsParentToClip = worldToClip * item.Parent->LocalToWorld();
    }
    return mPainter.IsOutOfSight(*bounds, mItemsParentToClip,
                                 mScopes[item.Within].Clip.Intersection({Vec2(0), viewSize}));
}

}  // namespace platform
