#include "platform/animation/Skin.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/Allocator.h"

namespace platform {
namespace {

constexpr std::size_t kPixelSize = 4;

using Attachments = std::map<std::pair<int, std::string>, std::weak_ptr<Sprite>>;

// A sheet that Skin::Repacked wrote, known while every sprite of it is worn, with what it was repacked of.
struct SharedSheet {
    std::string Name;
    int LargestSide = 0;
    int Padding = 0;
    Attachments Source;
    Attachments Packed;
};

bool Worn(const Attachments& packed) {
    return std::ranges::none_of(packed, [](const auto& entry) { return entry.second.expired(); });
}

template <class Held>
Attachments Weak(const Held& attachments) {
    return {attachments.begin(), attachments.end()};
}

template <class Held>
bool SameSprites(const Attachments& known, const Held& attachments) {
    return std::ranges::equal(known, attachments, [](const auto& a, const auto& b) {
        return a.first == b.first && a.second.lock() == b.second;
    });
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
    Skin packed = SharedOrRepacked(std::move(name), largestSide, padding);
    // The figure draws the sheet alone, so the pictures that it is written from need their pixels only if something
    // else draws them, which unpacks them again.
    for (const auto& [key, sprite] : mAttachments) {
        if (sprite && sprite->Source) sprite->Source->LetGoOfPixels();
    }
    return packed;
}

Skin Skin::SharedOrRepacked(std::string name, int largestSide, int padding) const {
    // Figures dressed alike, as the players of one class in one look on both sides of a fight, wear one sheet while
    // any of them does.
    static std::mutex guard;
    static std::vector<SharedSheet> sheets;
    const std::scoped_lock lock(guard);
    std::erase_if(sheets, [](const SharedSheet& sheet) { return !Worn(sheet.Packed); });
    const auto whole = [](const auto& attachments) {
        return std::ranges::none_of(attachments, [](const auto& entry) { return !entry.second; });
    };
    for (const SharedSheet& sheet : sheets) {
        if (sheet.Name != name || sheet.LargestSide != largestSide || sheet.Padding != padding ||
            !SameSprites(sheet.Source, mAttachments)) {
            continue;
        }
        Skin packed(name);
        for (const auto& [key, sprite] : sheet.Packed) packed.mAttachments[key] = sprite.lock();
        if (whole(packed.mAttachments)) return packed;
    }
    SkinRepack repack(*this, name, false, largestSide, padding);
    Skin packed = repack.Take(repack.SheetPixels());
    if (whole(mAttachments)) {
        sheets.push_back({std::move(name), largestSide, padding, Weak(mAttachments), Weak(packed.mAttachments)});
    }
    return packed;
}

SkinRepack::SkinRepack(const Skin& skin, std::string name, bool elsewhere, int largestSide, int padding)
    : mSource(skin), mPacked(skin) {
    mPacked.Name = std::move(name);
    std::vector<std::shared_ptr<Sprite>*> sprites;
    for (auto& [key, sprite] : mPacked.mAttachments) {
        if (sprite) sprites.push_back(&sprite);
    }
    std::ranges::stable_sort(sprites, std::greater(), [](const auto* sprite) { return (*sprite)->Area.Height; });

    // Shelves, the tallest sprites first.
    int left = padding;
    int top = padding;
    for (auto* sprite : sprites) {
        const PixelRect& area = (*sprite)->Area;
        if (left + area.Width + padding > largestSide) {
            left = padding;
            top = std::max(mHeight, padding);
        }
        if (left + area.Width + padding > largestSide || top + area.Height + padding > largestSide) continue;
        const Texture& source = *(*sprite)->Source;
        Place place{.Held = sprite, .Area = {left, top, area.Width, area.Height}, .Source = &source, .From = area};
        // The renderer lets go of a page's pixels once it holds them, on its sheet or in a copy of its own, which it
        // may do while a worker reads them.
        if (elsewhere && source.CanLetGoOfPixels()) {
            place.Unpack = source.Unpack;
        } else if (source.RestorePixels()) {
            place.Pixels = source.Pixels.data();
        }
        mPlaces.push_back(std::move(place));
        left += area.Width + padding;
        mWidth = std::max(mWidth, left);
        mHeight = std::max(mHeight, top + area.Height + padding);
    }
}

// Writes the sheet row by row, each pixel once: a sprite's row where it lies and clear pixels around it, where clearing
// the whole sheet first wrote most of it twice.
Bytes SkinRepack::SheetPixels() const {
    // Each picture that is to be unpacked is unpacked once, for all of its sprites.
    std::map<const Texture*, std::optional<Bytes>> unpacked;
    std::vector<const std::uint8_t*> from;
    for (const Place& place : mPlaces) {
        const std::uint8_t* pixels = place.Pixels;
        if (place.Unpack) {
            auto [found, isNew] = unpacked.try_emplace(place.Source);
            if (isNew) found->second = place.Unpack();
            const std::size_t size = kPixelSize * place.Source->Width * place.Source->Height;
            if (found->second && found->second->size() >= size) pixels = found->second->data();
        }
        const std::size_t rowBytes = kPixelSize * place.Source->Width;
        from.push_back(pixels ? pixels + rowBytes * place.From.Top + kPixelSize * place.From.Left : nullptr);
    }

    Bytes pixels;
    pixels.reserve(kPixelSize * mWidth * mHeight);
    TakePagesAtOnce(pixels);
    const auto clear = [&](int count) { pixels.insert(pixels.end(), kPixelSize * count, 0); };
    for (int row = 0; row < mHeight; ++row) {
        int left = 0;
        // Sprites that share a row lie on one shelf, from left to right.
        for (std::size_t i = 0; i < mPlaces.size(); ++i) {
            const PixelRect& area = mPlaces[i].Area;
            if (row < area.Top || row >= area.Top + area.Height) continue;
            clear(area.Left - left);
            if (from[i]) {
                const std::uint8_t* line = from[i] + kPixelSize * mPlaces[i].Source->Width * (row - area.Top);
                pixels.insert(pixels.end(), line, line + kPixelSize * area.Width);
            } else {
                clear(area.Width);
            }
            left = area.Left + area.Width;
        }
        clear(mWidth - left);
    }
    return pixels;
}

Skin SkinRepack::Take(Bytes pixels) {
    const auto atlas = std::make_shared<Texture>();
    atlas->Width = mWidth;
    atlas->Height = mHeight;
    atlas->Pixels = std::move(pixels);
    for (const Place& place : mPlaces) {
        auto& sprite = *place.Held;
        sprite = std::make_shared<Sprite>(*sprite);
        sprite->Source = atlas;
        sprite->Area = place.Area;
    }
    return std::move(mPacked);
}

}  // namespace platform
