// Icons by atlas and name. An atlas is loaded when first asked for, and kept for the whole run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "foundation/managers/BaseManager.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

// Whatever is missing gives null.
class IconManager : public BaseManager {
public:
    void OnInit();

    // "itemicon:ruby", as the tables write it.
    std::shared_ptr<Sprite> GetComAtlasImg(std::string_view atlasandname);
    std::shared_ptr<Sprite> GetAtlasImg(std::string_view atlas, std::string_view name);
    std::shared_ptr<SpriteAtlas> GetAtlas(std::string_view atlas);

private:
    Routine ReadAhead(std::string atlas);
    void OnReadAhead(const std::shared_ptr<SpriteAtlas>& atlas);

    StringMap<std::shared_ptr<SpriteAtlas>> mSpriteAtlas;
};

}  // namespace QZ::Game
