#include "app/resources/IconManager.h"

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"
#include "platform/assets/MissingContent.h"

namespace QZ::Game {

std::shared_ptr<Sprite> IconManager::GetComAtlasImg(std::string_view atlasandname) {
    const auto parts = Split(atlasandname, ":");
    return parts.size() < 2 ? nullptr : GetAtlasImg(parts[0], parts[1]);
}

std::shared_ptr<Sprite> IconManager::GetAtlasImg(std::string_view atlas, std::string_view name) {
    const auto sprites = GetAtlas(atlas);
    auto sprite = sprites ? sprites->GetSprite(name) : nullptr;
    if (!sprite && !name.empty()) NoteMissingContent(fmt::format("{}:{}", atlas, name));
    return sprite;
}

std::shared_ptr<SpriteAtlas> IconManager::GetAtlas(std::string_view atlas) {
    auto& loaded = mSpriteAtlas[std::string(atlas)];
    if (!loaded)
        loaded = API().ResMgr->LoadAsset<SpriteAtlas>("spriteatlas", std::string(atlas) + "_spriteatlas", atlas);
    return loaded;
}

}  // namespace QZ::Game
