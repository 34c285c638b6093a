// A sprite that fills its object's rectangle; without a sprite, a plain colour.
#pragma once

#include "platform/render/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

// Auto is Sliced for a sprite with a border, else Simple.
enum class ImageType { Auto, Simple, Sliced, Tiled };
constexpr std::string_view EnumNames(ImageType) { return "auto simple sliced tiled"; }

// The side from which a partly filled image grows; the radial ones start at the top.
enum class ImageFill { Left, Right, Bottom, Top, Clockwise, CounterClockwise };
constexpr std::string_view EnumNames(ImageFill) { return "left right bottom top clockwise counter-clockwise"; }

class Image : public Graphic, public LayoutElement {
public:
    Image() { SetHitTarget(true); }

    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Gives the object the sprite's size.
    void SetNativeSize();

    void SetType(ImageType type);
    void SetPreserveAspect(bool preserve);
    void SetFill(ImageFill fill);
    // The share that is shown, clamped to 0..1. It cuts an image of any type.
    float FillAmount() const { return Clamp01(mFillAmount); }
    void SetFillAmount(float amount);

    float PreferredWidth() override { return PreferredSize().x; }
    float PreferredHeight() override { return PreferredSize().y; }

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    ImageType ResolvedType() const;
    Vec2 PreferredSize() const;
    void AnnounceSize();
    Rect DrawnRect() const;
    void AddSlices(Mesh& mesh, const Rect& rect) const;
    void AddTiles(Mesh& mesh, const Rect& rect) const;

    std::shared_ptr<Sprite> mSprite;
    ImageType mType = ImageType::Auto;
    ImageFill mFill = ImageFill::Left;
    float mFillAmount = 1;
    // Of the border or the tiles.
    float mDetailScale = 1;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    Vec2 mAnnouncedSize{0};
};

}  // namespace platform
