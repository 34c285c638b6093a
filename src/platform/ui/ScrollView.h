// Moves a content object inside its parent, the viewport, by drag and wheel, with inertia and elastic ends.
#pragma once

#include <optional>

#include "platform/base/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

// A subclass that overrides a hook calls this class's to keep its effect.
class ScrollView : public Component, public DragListener, public WheelListener {
public:
    Ref<SceneObject> Content;
    bool Horizontal = false;
    bool Vertical = true;
    // Whether the content can be pulled past its ends.
    bool Elastic = true;
    bool Inertia = true;
    // The distance for one notch of the wheel.
    float WheelStep = 160;
    // With the normalised position, in each frame in which the content moved or changed its size.
    Signal<Vec2> OnScroll;

    // (0, 0) shows the content's bottom left corner and (1, 1) its top right one; past the ends it is below 0 or above
    // 1. Content that fits is at 0, and below that when it is pulled up.
    Vec2 NormalizedPosition() const;
    // Only along the axes that scroll. It ends any movement along them.
    void SetNormalizedPosition(Vec2 position);
    void ScrollToStart() { SetNormalizedPosition({0, 1}); }

    // In units of the viewport per second.
    Vec2 Velocity() const { return mVelocity; }
    void SetVelocity(Vec2 velocity) { mVelocity = velocity; }
    void StopMovement() { mVelocity = Vec2(0); }
    bool IsDragging() const { return mGrip.has_value(); }

    void OnMayDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { mGrip.reset(); }
    bool WantsDrag(const PointerEvent& event) const override;
    void OnWheel(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Vec2 Axes() const { return {Horizontal, Vertical}; }
    const SceneObject& Viewport() const { return *Content->Parent(); }
    // The anchored positions that the content can rest at.
    Rect Travel() const;
    void FollowShrink();
    void Coast(float seconds);

    // The content's position less the pointer's, while it is dragged.
    std::optional<Vec2> mGrip;
    Vec2 mVelocity{0};
    Vec2 mLastPosition{0};
    std::optional<Rect> mLastTravel;
};

}  // namespace platform
