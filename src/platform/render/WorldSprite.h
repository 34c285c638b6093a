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

    void Declare(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Sprite> mSprite;
};

}  // namespace platform
