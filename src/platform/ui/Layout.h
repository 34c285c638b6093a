// Components that place and size objects. They work at the end of a frame, and only where something changed.
#pragma once

#include "platform/scene/SceneObject.h"

namespace platform {

class Layout : public Component {
public:
    // Settles every layout at or below `object` at once, also if it is hidden.
    static void RebuildNow(SceneObject& object);
    // Does now what would be done at the end of the frame.
    static void RebuildPending();

    void OnFieldsChanged() override { Invalidate(); }
    // To be called after a change to a public field.
    void Invalidate() { InvalidateAt(Object()); }
    static void InvalidateAt(SceneObject& object);

protected:
    // Whatever this resizes invalidates the layouts around it, which then have their turn, until nothing changes.
    virtual void Apply() = 0;

    void OnEnable() override { Enqueue(); }
    void OnResized() override { Enqueue(); }
    void OnChildResized() override { Enqueue(); }
    void OnChildrenChanged() override { Enqueue(); }

    // Leaves a size alone that differs only by rounding.
    static void Resize(SceneObject& object, Vec2 size);

private:
    void Enqueue();

    bool mQueued = false;
};

// Gives its object the size that the text, picture or layout group on it asks for.
class SizeFitter : public Layout {
public:
    enum class Axes { None, Width, Height, Both };

    Axes Fit = Axes::Both;
    Vec2 MinSize{0};
    // Text wraps when it reaches this width.
    Vec2 MaxSize{1e9f};

    void Declare(Fields& fields) override;

protected:
    void Apply() override;
};

constexpr std::string_view EnumNames(SizeFitter::Axes) { return "none width height both"; }

}  // namespace platform
