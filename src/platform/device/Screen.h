// The size of what the player sees, in pixels. Screen points count from the bottom left corner.
#pragma once

#include "platform/base/Math.h"
#include "platform/base/Signal.h"

namespace platform::Screen {

inline constexpr int kDesignWidth = 1080;
inline constexpr int kDesignHeight = 1920;

// The design size until the window, or a test, sets another.
int Width();
int Height();
Vec2 Size();
void SetSize(int width, int height);
Signal<>& OnResized();

// Pixels for each design unit when the whole design just fits into that many pixels.
float DesignScale(Vec2 pixels = Size());
// Whether that many pixels have the design's shape, so that the design fills them with nothing around it.
bool HasDesignShape(Vec2 pixels = Size());

}  // namespace platform::Screen
