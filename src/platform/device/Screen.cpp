/*
 * Holds the current size, announces real changes of it, and compares sizes with the design's.
 */
#include "platform/device/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform::Screen {
namespace {

int gWidth = kDesignWidth;
int gHeight = kDesignHeight;

}  // namespace

int Width() { return gWidth; }
int Height() { return gHeight; }
Vec2 Size() { return Vec2(gWidth, gHeight); }

void SetSize(int width, int height) {
    const Vec2 before = Size();
    // At least 1, so that HasDesignShape can divide by the height.
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
    if (Size() != before) OnResized()();
}

Signal<>& OnResized() {
    static Signal<> signal;
    return signal;
}

// 540 by 1920 gives min(0.5, 1), which is 0.5.
float DesignScale(Vec2 pixels) { return std::min(pixels.x / kDesignWidth, pixels.y / kDesignHeight); }

// Compares the ratios by cross-multiplying: 1080 by 1910 is off by about 0.005 and passes, 1080 by
// 1900 by 0.0105 and fails.
bool HasDesignShape(Vec2 pixels) {
    constexpr float kTolerance = 0.01f;
    return std::abs(pixels.x * kDesignHeight / (pixels.y * kDesignWidth) - 1) < kTolerance;
}

}  // namespace platform::Screen
