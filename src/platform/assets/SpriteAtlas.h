// Named sprites on pages of pixels. A page is unpacked when one of its sprites is asked for, or when it is first drawn,
// and its pixels go again once nothing holds a sprite of it: what no screen shows takes only its packed bytes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Strings.h"
#include "platform/packing/PackedAtlas.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteAtlas : public Asset {
public:
    explicit SpriteAtlas(PackedAtlas packed);

    // Without regard to case, and the same object for as long as anything holds it; null when there is none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);
    std::vector<std::string> SpriteNames() const;

    // For making a sprite ahead of the screen that shows it, with its page unpacked on another thread: the index of
    // its page while that is not unpacked, or none.
    std::optional<int> PackedPageOf(std::string_view name) const;
    // On any thread, since the packed pages never change. None for a damaged page.
    std::optional<Bytes> UnpackPage(int index) const { return mPackedPages.at(index)->Pixels(); }
    // As GetSprite, taking the page's pixels from UnpackPage if it is not unpacked meanwhile.
    std::shared_ptr<Sprite> GetSprite(std::string_view name, std::optional<Bytes> unpackedPage);
    // As GetSprite, but a page that is not unpacked yet stays packed until the renderer first copies from it, as it
    // does with a page whose pixels it let go of: the icon of a cell out of sight costs only its packed bytes. A
    // damaged page then shows nothing rather than giving no sprite.
    std::shared_ptr<Sprite> GetSpriteUnpackedWhenDrawn(std::string_view name);

private:
    struct Entry {
        PackedSprite Packed;
        std::weak_ptr<Sprite> Made;
    };

    enum class Unpack { Now, WhenDrawn };

    std::shared_ptr<Sprite> FindSprite(std::string_view name, std::optional<Bytes> unpackedPage, Unpack unpack);
    std::shared_ptr<Sprite> MakeSprite(const PackedSprite& packed, std::optional<Bytes> unpackedPage, Unpack unpack);
    std::shared_ptr<Texture> GetPage(int index, std::optional<Bytes> unpacked, Unpack unpack);

    // Shared with the large pages unpacked from them, which unpack themselves again from the same bytes.
    std::vector<std::shared_ptr<const PackedPage>> mPackedPages;
    std::vector<std::weak_ptr<Texture>> mPages;
    StringMap<Entry> mSprites;
};

}  // namespace platform
