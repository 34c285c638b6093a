#include "app/resources/IconManager.h"

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"
#include "platform/assets/MissingContent.h"

namespace QZ::Game {
namespace {

// The main screen's bars show the player's head, its frame and class from these.
constexpr std::string_view kReadAhead[] = {"headicon", "headframeicon", "mainuibar"};

}  // namespace

// Read while the player logs in, as the main screen is.
void IconManager::OnInit() {
    for (const std::string_view atlas : kReadAhead) API().StartRoutine(ReadAhead(std::string(atlas)));
}

Routine IconManager::ReadAhead(std::string atlas) {
    co_await API().ResMgr->AsyncLoadAsset<SpriteAtlas>("spriteatlas", atlas + "_spriteatlas", atlas,
                                                       {this, &IconManager::OnReadAhead});
}

void IconManager::OnReadAhead(const std::shared_ptr<SpriteAtlas>& atlas) {
    auto& loaded = mSpriteAtlas[ToLower(atlas->Name)];
    if (!loaded) {
        loaded = atlas;
    } else {
        API().ResMgr->DecReferenced(fmt::format("spriteatlas_{}_spriteatlas", atlas->Name));
    }
}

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
