// The one pointer: the mouse, or the first finger. It turns raw input into the events of PointerEvents.h, in the
// input phase of the next frame. Further fingers are ignored, so two buttons are never pressed at once.
#pragma once

#include "platform/scene/SceneObject.h"

namespace platform::Pointer {

// A screen point.
Vec2 Position();
bool IsDown();
// In this frame, whatever was hit.
bool WentDown();
bool WentUp();

// A press selects the nearest object with a SelectListener, or nothing.
Ref<SceneObject> Selected();
void Select(const Ref<SceneObject>& object);

}  // namespace platform::Pointer
