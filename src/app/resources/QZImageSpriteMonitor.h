// Gives back the bundle reference of the large picture that a widget shows when the widget is destroyed.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/render/WorldSprite.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

enum class IMGKind { HalfBody, BackGround };

class QZImageSpriteMonitor : public QZVelk {
public:
    Ref<Image> Img;
    Ref<WorldSprite> SRender;
    IMGKind ImgKind = IMGKind::HalfBody;

private:
    void OnDestroy() override;
};

// Each shows a picture that the loader gave, and takes over the reference that came with it.
namespace ImageEx {

void SetHalfBodySprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite);
void SetSceneImgSprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite);
void SetSceneImgSpriteRender(const Ref<WorldSprite>& spriteRenderer, const std::shared_ptr<Sprite>& sprite);

void DecReferencedHalfBodySprite(const std::shared_ptr<Sprite>& sprite);
void DecReferencedSceneImgSprite(const std::shared_ptr<Sprite>& sprite);

}  // namespace ImageEx
}  // namespace QZ::Game
