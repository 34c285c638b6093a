// A player's head in its frame.
#pragma once

#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

// For lists of players.
class CommonHeadItem : public QZVelk {
public:
    void SetHeadInfo(int work, std::string_view headIcon, std::string_view headFrameIcon) const;
    // Without an icon, the head of that class.
    void SetHeadIcon(int work, std::string_view headIcon) const;
    // With its atlas; anything else gives the plain frame.
    void SetHeadFrame(std::string_view frame) const;
    void SetGreyState(bool isShowGrey) const;
    void Declare(Fields& fields) override;

    Ref<Image> bgImage;
    Ref<Image> headImage;
    Ref<Image> headFrameImage;
};

// Set by the bare names of the two pictures.
class PlayerHeadUI : public Component {
public:
    void RefreshPlayerFrame(std::string_view icon) const;
    void RefreshPlayerHead(std::string_view icon) const;
    void Declare(Fields& fields) override;

    Ref<Image> playerFrameImage;
    Ref<Image> playerHeadImage;
};

}  // namespace QZ::Game
