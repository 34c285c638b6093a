// A view of the world along its object's z axis, drawn to the screen or into a texture.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// What a camera draws, for a RawImage to show. It has no pixels in memory, and is drawn only while it is shown.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) {
        Width = width;
        Height = height;
    }
};

class Camera : public Component {
public:
    // The first running camera that draws the world to the screen.
    static Ref<Camera> Main();

    bool IsOrthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic) { mOrthographic = orthographic; }
    // Half the height of the view, in world units.
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float halfHeight) { mOrthographicSize = halfHeight; }
    // Vertical, in degrees.
    float FieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees) { mFieldOfView = degrees; }

    // Cameras draw from the lowest depth to the highest.
    int Depth() const { return mDepth; }
    void SetDepth(int depth);
    // Laid over what earlier cameras drew, so a clear one leaves that in sight.
    Color Background() const { return mBackground; }
    void SetBackground(Color color) { mBackground = color; }
    // Otherwise it draws only the canvases that name it.
    bool DrawsWorld() const { return mDrawsWorld; }
    void SetDrawsWorld(bool drawsWorld) { mDrawsWorld = drawsWorld; }

    // Null for the screen.
    const std::shared_ptr<RenderTexture>& Target() const { return mTarget; }
    void SetTarget(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }
    // A blur material, which works on all that is drawn up to and including this camera; or null.
    const std::shared_ptr<Material>& Filter() const { return mFilter; }
    void SetFilter(std::shared_ptr<Material> filter) { mFilter = std::move(filter); }

    // Of the target or the screen.
    Vec2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    // In both, a screen point's z is the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 worldPoint) const;
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    // What is in view lands between -w and w on each axis.
    Mat4 WorldToClip() const;

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

private:
    Mat4 ViewToWorld() const;
    Vec2 HalfViewAt(float distance) const;

    std::shared_ptr<RenderTexture> mTarget;
    std::shared_ptr<Material> mFilter;
    Color mBackground = kClear;
    float mOrthographicSize = 5;
    float mFieldOfView = 60;
    float mNear = 0.3f;
    float mFar = 1000;
    int mDepth = 0;
    bool mOrthographic = true;
    bool mDrawsWorld = true;
};

}  // namespace platform
