/*
 * Remembers the chosen look and puts its atlas sprite on the object's image.
 */
#include "ui/figures/UISpriteResolver.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

REGISTER_COMPONENT(UISpriteResolver);

void UISpriteResolver::SetCategoryAndLabel(std::string category, std::string label) {
    mCategory = std::move(category);
    mLabel = std::move(label);
    const auto image = Object().Get<Image>();
    if (!image) return;
    // "hat" and "3" ask for "hat_3". If there is none, Category and Label still tell what was
    // asked for.
    if (auto sprite = API().IconMgr->GetAtlasImg(kAtlas, mCategory + "_" + mLabel)) image->SetSprite(std::move(sprite));
}

}  // namespace QZ::Game
