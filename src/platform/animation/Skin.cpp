#include "platform/animation/Skin.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {
namespace {

constexpr std::size_t kPixelSize = 4;

// A sprite's place on the new sheet, and where its pixels lie on its own texture: none when they are not to be had.
struct Place {
    std::shared_ptr<Sprite>* Held;
    PixelRect Area;
    const std::uint8_t* From = nullptr;
    std::size_t RowBytes = 0;
};

// A sheet is megabytes of fresh memory, whose pages the system gives one at a time as each is first written: thousands
// of faults, which cost more than the writing. Where it can, it gives them all at once.
void TakePages(const Bytes& pixels) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (start + pixels.capacity()) & ~(kPage - 1);
    // An older system refuses, and the pages come as they are written.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

// Writes the sheet row by row, each pixel once: a sprite's row where it lies and clear pixels around it, where clearing
// the whole sheet first wrote most of it twice.
Bytes SheetPixels(const std::vector<Place>& places, int width, int height) {
    Bytes pixels;
    pixels.reserve(kPixelSize * width * height);
    TakePages(pixels);
    const auto clear = [&](int count) { pixels.insert(pixels.end(), kPixelSize * count, 0); };
    for (int row = 0; row < height; ++row) {
        int left = 0;
        // Sprites that share a row lie on one shelf, from left to right.
        for (const Place& place : places) {
            const PixelRect& area = place.Area;
            if (row < area.Top || row >= area.Top + area.Height) continue;
            clear(area.Left - left);
            if (place.From) {
                const std::uint8_t* from = place.From + place.RowBytes * (row - area.Top);
                pixels.insert(pixels.end(), from, from + kPixelSize * area.Width);
            } else {
                clear(area.Width);
            }
            left = area.Left + area.Width;
        }
        clear(width - left);
    }
    return pixels;
}

}  // namespace

std::shared_ptr<Sprite> Skin::Attachment(int slot, std::string_view name) const {
    const auto found = mAttachments.find({slot, std::string(name)});
    return found == mAttachments.end() ? nullptr : found->second;
}

void Skin::SetAttachment(int slot, std::string name, std::shared_ptr<Sprite> sprite) {
    mAttachments[{slot, std::move(name)}] = std::move(sprite);
}

void Skin::AddAll(const Skin& other) {
    for (const auto& [key, sprite] : other.mAttachments) mAttachments[key] = sprite;
}

Skin Skin::Repacked(std::string name, int largestSide, int padding) const {
    Skin packed = *this;
    packed.Name = std::move(name);
    std::vector<std::shared_ptr<Sprite>*> sprites;
    for (auto& [key, sprite] : packed.mAttachments) {
        if (sprite) sprites.push_back(&sprite);
    }
    std::ranges::stable_sort(sprites, std::greater(), [](const auto* sprite) { return (*sprite)->Area.Height; });

    // Shelves, the tallest sprites first.
    const auto atlas = std::make_shared<Texture>();
    std::vector<Place> places;
    int left = padding;
    int top = padding;
    for (auto* sprite : sprites) {
        const PixelRect& area = (*sprite)->Area;
        if (left + area.Width + padding > largestSide) {
            left = padding;
            top = std::max(atlas->Height, padding);
        }
        if (left + area.Width + padding > largestSide || top + area.Height + padding > largestSide) continue;
        const Texture& source = *(*sprite)->Source;
        const std::size_t rowBytes = kPixelSize * source.Width;
        const std::uint8_t* from =
            source.RestorePixels() ? source.Pixels.data() + rowBytes * area.Top + kPixelSize * area.Left : nullptr;
        places.push_back({sprite, PixelRect{left, top, area.Width, area.Height}, from, rowBytes});
        left += area.Width + padding;
        atlas->Width = std::max(atlas->Width, left);
        atlas->Height = std::max(atlas->Height, top + area.Height + padding);
    }

    atlas->Pixels = SheetPixels(places, atlas->Width, atlas->Height);
    for (const Place& place : places) {
        auto& sprite = *place.Held;
        sprite = std::make_shared<Sprite>(*sprite);
        sprite->Source = atlas;
        sprite->Area = place.Area;
    }
    return packed;
}

}  // namespace platform
