/*
 * Draws a texture, or the part of it that the UV rectangle picks, across the whole rectangle of
 * its object.
 */
#include "platform/ui/RawImage.h"

#include "platform/scene/Fields.h"

namespace platform {

REGISTER_COMPONENT(RawImage);

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    mTexture = std::move(texture);
    MarkDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    mUv = uv;
    MarkDirty();
}

void RawImage::SetNativeSize() {
    // Half of a 256 by 128 texture in each direction gives a size of 128 by 64.
    if (mTexture) Object().SetSize(Vec2(mTexture->Width, mTexture->Height) * mUv.Size());
}

void RawImage::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Add("texture", mTexture);
    fields.Add("uvMin", mUv.Min);
    fields.Add("uvMax", mUv.Max);
}

void RawImage::BuildMesh(Mesh& mesh) {
    if (!mTexture) return;
    // The mesh takes a sprite, so the texture is wrapped in one that covers it entirely, and mUv
    // then selects the part.
    Sprite whole;
    whole.Source = mTexture;
    whole.Area = {.Width = mTexture->Width, .Height = mTexture->Height};
    mesh.Add(&whole, Object().LocalRect(), kWhite, mUv);
}

}  // namespace platform
