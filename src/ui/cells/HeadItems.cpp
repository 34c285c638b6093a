/*
 * Puts head and frame pictures, looked up through API().IconMgr, on images that the scene
 * supplies. CommonHeadItem fits each image to its new sprite and can grey the whole head, while
 * PlayerHeadUI swaps the sprites and leaves the sizes alone. The images are used without a null
 * check, so the declared fields must be bound before a setter runs.
 */
#include "ui/cells/HeadItems.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/scene/Fields.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game {

REGISTER_COMPONENT(CommonHeadItem);
REGISTER_COMPONENT(PlayerHeadUI);

void CommonHeadItem::SetHeadInfo(int work, std::string_view headIcon, std::string_view headFrameIcon) const {
    SetHeadIcon(work, headIcon);
    SetHeadFrame(headFrameIcon);
}

void CommonHeadItem::SetHeadIcon(int work, std::string_view headIcon) const {
    headImage->SetSprite(API().IconMgr->GetHeadImg(work, headIcon));
    // The native size comes from the current sprite, so this has to follow SetSprite.
    headImage->SetNativeSize();
}

void CommonHeadItem::SetHeadFrame(std::string_view frame) const {
    headFrameImage->SetSprite(API().IconMgr->GetHeadFrameImg(frame));
    headFrameImage->SetNativeSize();
}

void CommonHeadItem::SetGreyState(bool isShowGrey) const {
    // A null material puts an image back on its default one, which undoes the grey.
    for (const auto& image : {bgImage, headImage, headFrameImage})
        image->SetMaterial(isShowGrey ? QZButton::GrayMaterial() : nullptr);
}

void CommonHeadItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(bgImage, headImage, headFrameImage);
}

void PlayerHeadUI::RefreshPlayerFrame(std::string_view icon) const {
    playerFrameImage->SetSprite(API().IconMgr->GetAtlasImg("headframeicon", icon));
}

void PlayerHeadUI::RefreshPlayerHead(std::string_view icon) const {
    playerHeadImage->SetSprite(API().IconMgr->GetAtlasImg("headicon", icon));
}

void PlayerHeadUI::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(playerFrameImage, playerHeadImage);
}

}  // namespace QZ::Game
