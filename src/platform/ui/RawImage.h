// A whole texture, such as a camera's, that fills its object's rectangle. Without one it draws nothing.
#pragma once

#include "platform/render/Graphic.h"

namespace platform {

class RawImage : public Graphic {
public:
    RawImage() { SetHitTarget(true); }

    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part that is shown, as shares of the texture from its bottom left corner.
    void SetUvRect(const Rect& uv);
    // Gives the object the size of that part, a unit for each pixel.
    void SetNativeSize();

    void Declare(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> mTexture;
    Rect mUv = kUnitRect;
};

}  // namespace platform
