#include "platform/animation/Skin.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kPixelSize = 4;

void CopyPixels(const Sprite& from, Texture& texture, const PixelRect& area) {
    if (!from.Source->RestorePixels()) return;
    const auto offset = [](const Texture& of, int x, int y) {
        return (static_cast<std::size_t>(y) * of.Width + x) * kPixelSize;
    };
    for (int row = 0; row < area.Height; ++row) {
        std::copy_n(&from.Source->Pixels[offset(*from.Source, from.Area.Left, from.Area.Top + row)],
                    area.Width * kPixelSize, &texture.Pixels[offset(texture, area.Left, area.Top + row)]);
    }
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
    std::vector<std::pair<std::shared_ptr<Sprite>*, PixelRect>> places;
    int left = padding;
    int top = padding;
    for (auto* sprite : sprites) {
        const PixelRect& area = (*sprite)->Area;
        if (left + area.Width + padding > largestSide) {
            left = padding;
            top = std::max(atlas->Height, padding);
        }
        if (left + area.Width + padding > largestSide || top + area.Height + padding > largestSide) continue;
        places.emplace_back(sprite, PixelRect{left, top, area.Width, area.Height});
        left += area.Width + padding;
        atlas->Width = std::max(atlas->Width, left);
        atlas->Height = std::max(atlas->Height, top + area.Height + padding);
    }

    atlas->Pixels.resize(kPixelSize * atlas->Width * atlas->Height);
    for (const auto& [sprite, area] : places) {
        CopyPixels(**sprite, *atlas, area);
        *sprite = std::make_shared<Sprite>(**sprite);
        (*sprite)->Source = atlas;
        (*sprite)->Area = area;
    }
    return packed;
}

}  // namespace platform
