// Named sprites on pages of pixels. A page is unpacked when one of its sprites is asked for, and its pixels go again
// once nothing holds a sprite of it: what no screen shows takes only its packed bytes.
#pragma once

#include <memory>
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

private:
    struct Entry {
        PackedSprite Packed;
        std::weak_ptr<Sprite> Made;
    };

    std::shared_ptr<Sprite> MakeSprite(const PackedSprite& packed);
    std::shared_ptr<Texture> GetPage(int index);

    std::vector<PackedPage> mPackedPages;
    std::vector<std::weak_ptr<Texture>> mPages;
    StringMap<Entry> mSprites;
};

}  // namespace platform
