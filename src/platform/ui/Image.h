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

// Which of a simple image's edge rows it carries on to the screen's edge: a backdrop of the design's height that a
// taller screen shows in its middle goes on in its own colours instead of stopping on a straight line.
enum class ImageCarry { None, Bottom, Top, Both };
constexpr std::string_view EnumNames(ImageCarry) { return "none bottom top both"; }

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
    void SetCarry(ImageCarry carry);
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
    void OnWake() override;
    void WatchTheScreen();
    ImageType ResolvedType() const;
    Vec2 PreferredSize() const;
    void AnnounceSize();
    Rect DrawnRect() const;
    void AddSlices(Mesh& mesh, const Rect& rect) const;
    void AddTiles(Mesh& mesh, const Rect& rect) const;
    void AddCarried(Mesh& mesh, const Rect& rect) const;

    std::shared_ptr<Sprite> mSprite;
    ImageType mType = ImageType::Auto;
    ImageFill mFill = ImageFill::Left;
    ImageCarry mCarry = ImageCarry::None;
    float mFillAmount = 1;
    // Of the border or the tiles.
    float mDetailScale = 1;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    bool mWatchesScreen = false;
    Vec2 mAnnouncedSize{0};
};

}  // namespace platform
