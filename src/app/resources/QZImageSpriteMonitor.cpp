/*
 * Ties the bundle reference of a large picture to the widget that shows it. Showing one puts a
 * monitor on the widget, and the next picture or the widget's destruction releases the one shown
 * until then. The monitor keeps only the widget and the kind, and reads the sprite from the
 * widget, so a sprite set by other means would be released in its place.
 */
#include "app/resources/QZImageSpriteMonitor.h"

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"

namespace QZ::Game {
namespace {

void Release(IMGKind kind, const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !GlobalAPI::Exists() || !API().ResMgr) return;
    // A half body sprite named "boss" releases "halfbody_boss_png", so the sprite's name must
    // match its bundle's.
    API().ResMgr->DecReferenced(kind == IMGKind::HalfBody ? "halfbody_" + sprite->Name + "_png"
                                                          : "sceneimg_" + sprite->Name + "_jpg");
}

template <class Widget>
void Show(IMGKind kind, Ref<Widget> QZImageSpriteMonitor::* watched, const Ref<Widget>& widget,
          const std::shared_ptr<Sprite>& sprite) {
    // No widget will carry the reference, so it goes back at once.
    if (!widget) return Release(kind, sprite);
    if (widget->GetSprite() == sprite) return;
    QZImageSpriteMonitor& monitor = *widget->Object().template GetOrAdd<QZImageSpriteMonitor>();
    // The picture that the template gave it belongs to the template's bundle, not to the widget.
    if (monitor.*watched) Release(monitor.ImgKind, widget->GetSprite());
    monitor.*watched = widget;
    // Changed only after the old picture's release, which needs the old kind to name its bundle.
    monitor.ImgKind = kind;
    widget->SetSprite(sprite);
}

}  // namespace

void QZImageSpriteMonitor::OnDestroy() {
    if (Img) Release(ImgKind, Img->GetSprite());
    if (SRender) Release(ImgKind, SRender->GetSprite());
}

void ImageEx::SetHalfBodySprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    Show(IMGKind::HalfBody, &QZImageSpriteMonitor::Img, image, sprite);
}

void ImageEx::SetSceneImgSprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    Show(IMGKind::BackGround, &QZImageSpriteMonitor::Img, image, sprite);
}

void ImageEx::SetSceneImgSpriteRender(const Ref<WorldSprite>& spriteRenderer, const std::shared_ptr<Sprite>& sprite) {
    Show(IMGKind::BackGround, &QZImageSpriteMonitor::SRender, spriteRenderer, sprite);
}

void ImageEx::DecReferencedHalfBodySprite(const std::shared_ptr<Sprite>& sprite) { Release(IMGKind::HalfBody, sprite); }

void ImageEx::DecReferencedSceneImgSprite(const std::shared_ptr<Sprite>& sprite) {
    Release(IMGKind::BackGround, sprite);
}

}  // namespace QZ::Game
