// Sits beside an image whose picture has words drawn in it, such as the title's name, and shows the drawing made for
// traditional Chinese while that language is in use: the image's own picture stands for the others.
#pragma once

#include <memory>

#include "app/Game.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace QZ::Game {

class LanguageSprite : public Component {
public:
    void Declare(Fields& fields) override;

    std::shared_ptr<Sprite> Traditional;

private:
    void OnWake() override;
    void OnEnable() override { Show(); }
    void Show();

    std::shared_ptr<Sprite> mOwn;
};

}  // namespace QZ::Game
