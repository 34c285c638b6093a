// The surface that the interface is drawn on. Below a canvas, the world's x and y are screen pixels.
#pragma once

#include <optional>

#include "platform/render/Graphic.h"

namespace platform {

class Camera;

// The outermost canvas keeps its object as large as the screen. One inside another only sorts and hit-tests apart.
// Disabling a canvas hides all below it.
class Canvas : public Component {
public:
    // Draws it, in that camera's turn and into its target. Without one it lies over what all cameras draw.
    const Ref<Camera>& GetCamera() const { return mCamera; }
    void SetCamera(const Ref<Camera>& camera);

    // Higher orders are drawn later; equal ones in tree order.
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order);
    // Whether an inner canvas uses its own order, and escapes the masks above it.
    bool OverridesSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrideSorting);

    // Whether the graphics whose nearest canvas this is can be hit.
    bool HitTests() const { return mHitTests; }
    void SetHitTests(bool hitTests) { mHitTests = hitTests; }

    const Canvas& Root() const;
    // Pixels for each unit of the outermost canvas.
    float ScaleFactor() const { return Root().Object().LocalScale().x; }

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    void OnWake() override;
    void OnEnable() override { Fit(); }

private:
    void Fit();

    Ref<Camera> mCamera;
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    bool mHitTests = true;
    // Otherwise a unit is a pixel.
    bool mScalesDesign = true;
};

// Fades all that is on and below its object, and can let the pointer through it.
class CanvasGroup : public Component, public HitFilter {
public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    // Only the alpha counts; these let a tween fade it like a graphic.
    Color GetColor() const { return kWhite.WithAlpha(mAlpha); }
    void SetColor(Color color) { mAlpha = color.A; }

    bool BlocksHits() const { return mBlocksHits; }
    void SetBlocksHits(bool blocks) { mBlocksHits = blocks; }
    bool AcceptsHit(Vec2) override { return mBlocksHits; }

    void Declare(Fields& fields) override;

private:
    float mAlpha = 1;
    bool mBlocksHits = true;
};

// These are for objects below a canvas; Camera converts for the world.

Vec2 LocalToScreen(const SceneObject& object, Vec2 localPoint);
// The origin if the object is seen edge on or scaled to nothing.
Vec2 ScreenToLocal(const SceneObject& object, Vec2 screenPoint);
// Around the object's rectangle.
Rect ScreenRectOf(const SceneObject& object);
bool ContainsScreenPoint(const SceneObject& object, Vec2 screenPoint);
// What the masks above the object leave of the screen, and of its rectangle; either may be empty.
Rect UnmaskedArea(const SceneObject& target);
Rect VisibleRectOf(const SceneObject& object);

// The topmost hit target at that point that no mask cuts and no filter refuses.
Ref<Graphic> HitTest(Vec2 screenPoint);

}  // namespace platform
