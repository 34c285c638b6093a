// Named sprites that share textures. A page is unpacked when one of its sprites is first asked for.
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

    // Without regard to case, and the same object every time; null when there is none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);
    std::vector<std::string> SpriteNames() const;

private:
    struct Entry {
        PackedSprite Packed;
        std::shared_ptr<Sprite> Made;
    };

    std::shared_ptr<Sprite> MakeSprite(const PackedSprite& packed);
    std::shared_ptr<Texture> GetPage(int index);

    std::vector<PackedPage> mPackedPages;
    std::vector<std::shared_ptr<Texture>> mPages;
    StringMap<Entry> mSprites;
};

}  // namespace platform
