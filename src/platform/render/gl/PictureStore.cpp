#include "platform/render/gl/PictureStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <GLES3/gl3.h>

namespace platform {
namespace {

// Not a power of two, which would make the rows compete for the same cache lines under software GL.
constexpr int kSheetWidth = 2032;
constexpr int kSheetHeight = 4096;
constexpr int kLargestSharedArea = 512 * 512;
constexpr int kLargestSharedSide = 1280;
// Twenty seconds at sixty frames a second: a picture that is not drawn so long, a hidden screen's or one under a screen
// that covers it, gives back its copy, and is unpacked and copied again should it be drawn once more. Shorter, and a
// screen's backgrounds would be made again each time the player comes back from a battle.
constexpr unsigned long kUndrawnFrames = 1200;
// Unpacking a page again costs far less than holding it: a page is held while its sprites are being copied, frame
// after frame as a list scrolls through them, and let go of after the first frame that copies nothing from it. Held a
// second, the pages read for a screen's opening were all held at once.
constexpr unsigned long kUncopiedFrames = 1;

// Smooth sampling is sound down to half size; beyond that the picture is halved beforehand.
int ReductionFor(float texelsPerPixel) {
    constexpr int kLargest = 16;
    int reduction = 1;
    while (reduction < kLargest && texelsPerPixel > reduction * 2.05f) reduction *= 2;
    return reduction;
}

bool Holds(const Texture& texture, const PixelRect& area) {
    return area.Left >= 0 && area.Top >= 0 && area.Width > 0 && area.Height > 0 &&
           area.Left + area.Width <= texture.Width && area.Top + area.Height <= texture.Height &&
           texture.Pixels.size() >= std::size_t{4} * texture.Width * texture.Height;
}

void Average(const Texture& source, PixelSize from, PixelSize to, std::uint8_t* result) {
    int sums[4] = {};
    for (int y = from.y; y < to.y; ++y) {
        const std::uint8_t* row = &source.Pixels[(y * source.Width + from.x) * 4];
        for (int i = 0; i < (to.x - from.x) * 4; ++i) sums[i % 4] += row[i];
    }
    const int count = (to.x - from.x) * (to.y - from.y);
    for (int channel = 0; channel < 4; ++channel) result[channel] = (sums[channel] + count / 2) / count;
}

// The area reduced to that size, inside a frame of one pixel that repeats its edge, so that no neighbour bleeds in.
Bytes FramedPixels(const Texture& source, const PixelRect& area, PixelSize size) {
    const PixelSize corner(area.Left, area.Top);
    const PixelSize whole(area.Width, area.Height);
    const int stride = (size.x + 2) * 4;
    Bytes pixels(stride * (size.y + 2));
    for (int y = 0; y < size.y; ++y) {
        std::uint8_t* row = &pixels[(y + 1) * stride];
        for (PixelSize at(0, y); at.x < size.x; ++at.x) {
            Average(source, corner + at * whole / size, corner + (at + 1) * whole / size, row + (at.x + 1) * 4);
        }
        std::memcpy(row, row + 4, 4);
        std::memcpy(row + stride - 4, row + stride - 8, 4);
    }
    std::memcpy(&pixels[0], &pixels[stride], stride);
    std::memcpy(&pixels[(size.y + 1) * stride], &pixels[size.y * stride], stride);
    return pixels;
}

// The area at its own size, framed as above, written from where it lies in the picture's pixels: a copy of a large
// picture made for the writing would, for a moment, hold it in memory three times with the texture.
void WriteFramed(Surface& surface, PixelSize to, const Texture& source, const PixelRect& area) {
    const PixelSize size(area.Width, area.Height);
    const auto at = [&](int x, int y) {
        return &source.Pixels[(std::size_t(area.Top + y) * source.Width + area.Left + x) * 4];
    };
    const int last = size.x - 1;
    const int bottom = size.y - 1;
    surface.Write(to + 1, size, at(0, 0), source.Width);
    surface.Write(to + PixelSize(1, 0), {size.x, 1}, at(0, 0));
    surface.Write(to + PixelSize(1, size.y + 1), {size.x, 1}, at(0, bottom));
    surface.Write(to + PixelSize(0, 1), {1, size.y}, at(0, 0), source.Width);
    surface.Write(to + PixelSize(size.x + 1, 1), {1, size.y}, at(last, 0), source.Width);
    surface.Write(to, {1, 1}, at(0, 0));
    surface.Write(to + PixelSize(size.x + 1, 0), {1, 1}, at(last, 0));
    surface.Write(to + PixelSize(0, size.y + 1), {1, 1}, at(0, bottom));
    surface.Write(to + size + 1, {1, 1}, at(last, bottom));
}

}  // namespace

PictureStore::PictureStore() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    mSheet.Resize({kSheetWidth, std::min(kSheetHeight, largest)});
    mWhite.Width = mWhite.Height = 1;
    mWhite.Pixels.assign(4, 255);
}

PicturePlace PictureStore::Find(const Mesh::Picture& picture, float pixelsPerUnit) {
    const Texture& source = picture.Source ? *picture.Source : mWhite;
    const PixelRect area = picture.Source ? picture.Area : PixelRect{.Width = 1, .Height = 1};
    const int reduction = picture.Source ? ReductionFor(picture.Density / pixelsPerUnit) : 1;
    if (!source.Uploaded) source.Uploaded = std::make_shared<GpuTexture>();
    GpuTexture::Copy& copy = source.Uploaded->Copies[{area.Left, area.Top, area.Width, area.Height, reduction}];
    copy.DrawnIn = mFrame;
    if (copy.Generation != mGeneration && !copy.Own.TextureId() && source.RestorePixels() && Holds(source, area)) {
        Upload(copy, source, area, reduction);
        if (copy.Own.TextureId()) {
            source.LetGoOfPixels();
            mOwners.push_back(source.Uploaded);
        } else if (copy.Generation == mGeneration && source.CanLetGoOfPixels()) {
            NoteCopiedFrom(picture.Source);
        }
    }
    return copy.Place;
}

void PictureStore::BeginFrame() {
    mCleared = false;
    ++mFrame;
    std::erase_if(mOwners, [this](const std::weak_ptr<GpuTexture>& owner) {
        const auto uploaded = owner.lock();
        if (!uploaded) return true;
        std::erase_if(uploaded->Copies, [this](const auto& entry) {
            return entry.second.Own.TextureId() && mFrame - entry.second.DrawnIn > kUndrawnFrames;
        });
        return std::ranges::none_of(uploaded->Copies, [](const auto& entry) { return entry.second.Own.TextureId(); });
    });
    std::erase_if(mCopiedFrom, [this](const auto& entry) {
        const auto source = entry.first.lock();
        if (source && mFrame - entry.second > kUncopiedFrames) source->LetGoOfPixels();
        return !source || mFrame - entry.second > kUncopiedFrames;
    });
}

void PictureStore::NoteCopiedFrom(const std::shared_ptr<const Texture>& source) {
    const auto noted =
        std::ranges::find_if(mCopiedFrom, [&](const auto& entry) { return entry.first.lock() == source; });
    if (noted == mCopiedFrom.end()) {
        mCopiedFrom.emplace_back(source, mFrame);
    } else {
        noted->second = mFrame;
    }
}

void PictureStore::Clear() {
    mShelves.clear();
    mOverflowed = false;
    mCleared = true;
    ++mGeneration;
}

void PictureStore::Upload(GpuTexture::Copy& copy, const Texture& source, const PixelRect& area, int reduction) {
    const PixelSize size = (PixelSize(area.Width, area.Height) + reduction - 1) / reduction;
    const PixelSize framed = size + 2;
    const bool small = size.x * size.y <= kLargestSharedArea && std::max(size.x, size.y) <= kLargestSharedSide;
    const auto shared = small ? Allocate(framed) : std::nullopt;
    if (small && !shared && !mCleared) {
        mOverflowed = true;
        copy.Place = {};
        return;
    }
    if (!shared) copy.Own.Resize(framed);
    Surface& surface = shared ? mSheet : copy.Own;
    const PixelSize corner = shared.value_or(PixelSize(0));
    if (reduction == 1) {
        WriteFramed(surface, corner, source, area);
    } else {
        surface.Write(corner, framed, FramedPixels(source, area, size));
    }

    // The top row comes first, so v runs against the texture.
    const Vec2 whole = surface.Size();
    copy.Place = {surface.TextureId(), Vec2(corner.x + 1, corner.y + 1 + size.y) / whole,
                  Vec2(size.x, -size.y) / whole};
    copy.Generation = mGeneration;
    ++mUploadCount;
}

std::optional<PixelSize> PictureStore::Allocate(PixelSize size) {
    auto shelf = std::ranges::find_if(mShelves, [size](const Shelf& shelf) {
        return size.y <= shelf.Height && shelf.Height <= size.y * 3 / 2 + 8 && shelf.Used + size.x <= kSheetWidth;
    });
    if (shelf == mShelves.end()) {
        const int top = mShelves.empty() ? 0 : mShelves.back().Top + mShelves.back().Height;
        const int height = (size.y + 7) / 8 * 8;
        if (top + height > mSheet.Size().y) return std::nullopt;
        shelf = mShelves.insert(shelf, {top, height, 0});
    }
    return PixelSize(std::exchange(shelf->Used, shelf->Used + size.x), shelf->Top);
}

}  // namespace platform
