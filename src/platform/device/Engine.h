// The frame loop and the way to a picture. Without a window, GL is set up offscreen when something is first drawn, so
// a program that only steps the stage never touches it. All of this belongs to the main thread.
#pragma once

#include <string>

#include "platform/base/Files.h"
#include "platform/render/Texture.h"
#include "platform/routines/Time.h"

namespace platform::Engine {

using Time::kHighestFrameRate;

// Once, before anything is drawn. Screen follows the window's size from then on. Throws when there is no display.
void OpenWindow(const std::string& title, int width, int height);
// Handles events, steps the stage and draws, frame after frame, until a quit is requested or the window is closed.
// Then it tells the components. While the window is minimized the stage goes on, unseen.
void Run();
void RequestQuit();
// For whoever steps the stage in place of Run, which clears it.
bool IsQuitRequested();

// A rate that is not between 1 and the highest means the highest.
void SetTargetFrameRate(int rate);
int TargetFrameRate();

// Draws one frame to its end, and gives the number of draw calls: 0 if the picture has not changed.
int Draw();
// The scene as it is now, at the screen's size.
Texture Capture();
[[nodiscard]] bool SaveScreenshot(const Path& pngFile);

}  // namespace platform::Engine
