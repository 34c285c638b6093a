// Cuts what is below its object to that object's rectangle, for drawing and for the pointer.
#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class RectMask : public Component {
public:
    // Always upright: around the rectangle of a turned object.
    Rect ScreenRect() const;

    void Declare(Fields& fields) override;

private:
    Edges mInset;
};

}  // namespace platform
