// A sprite at its own size around its own pivot, whatever its object's rectangle is.
#pragma once

#include "platform/render/Graphic.h"

namespace platform {

// How many of a sprite's design units make one unit of the world.
inline constexpr float kDesignUnitsPerWorldUnit = 100;

class WorldSprite : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Carries the sprite's bottom and top rows on that far beyond it, in its object's units: a picture fitted to the
    // width of a view taller than itself reaches the view's edges.
    void SetCarriedEdges(float below, float above);
    float CarriedBelow() const { return mBelow; }
    float CarriedAbove() const { return mAbove; }

    void Declare(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Sprite> mSprite;
    float mBelow = 0;
    float mAbove = 0;
};

}  // namespace platform
