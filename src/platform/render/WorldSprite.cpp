/*
 * Draws a sprite as one quad placed by its pivot, plus strips that carry its edge rows on.
 */
#include "platform/render/WorldSprite.h"

#include "platform/scene/Fields.h"

namespace platform {

REGISTER_COMPONENT(WorldSprite);

void WorldSprite::SetSprite(std::shared_ptr<Sprite> sprite) {
    mSprite = std::move(sprite);
    MarkDirty();
}

void WorldSprite::SetCarriedEdges(float below, float above) {
    // Equal values return early, so repeated calls cost no rebuild.
    if (below == mBelow && above == mAbove) return;
    mBelow = below;
    mAbove = above;
    MarkDirty();
}

void WorldSprite::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Add("sprite", mSprite);
}

void WorldSprite::BuildMesh(Mesh& mesh) {
    if (!mSprite) return;
    // A sprite of 200 by 100 design units becomes 2 by 1; with a central pivot it spans -1 to 1
    // and -0.5 to 0.5.
    const Vec2 size = mSprite->Size() / kDesignUnitsPerWorldUnit;
    const Rect rect{-size * mSprite->Pivot, size * (1.0f - mSprite->Pivot)};
    mesh.Add(mSprite.get(), rect);
    AddCarriedEdges(mesh, mSprite.get(), rect, mBelow, mAbove);
}

}  // namespace platform
