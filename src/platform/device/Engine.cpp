/*
 * Joins one window and its renderer to the stage. Run paces the frames, and RunFrame takes each
 * through events, a step of the stage and drawing. The display is made once, by OpenWindow or by
 * whatever first needs it, which is why OpenWindow has to come first. RequestQuit merely sets a
 * flag that Run reads between frames, so a frame under way is finished.
 */
#include "platform/device/Engine.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <SDL_image.h>

#include "platform/base/Allocator.h"
#include "platform/device/Window.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Stage.h"

namespace platform::Engine {
namespace {

using Clock = std::chrono::steady_clock;

// Before anything is loaded.
[[maybe_unused]] const bool kFreedMemoryKept = (KeepFreedMemory(), true);

struct Display {
    template <class... WindowOptions>
    explicit Display(const WindowOptions&... options) : Host(options...) {}

    // Members are built in this order, so the window exists before the renderer does.
    Window Host;
    Renderer Drawer;
};

// Never freed: textures with static owners are released after everything else, and need the context until then.
Display* gDisplay = nullptr;
int gTargetFrameRate = kHighestFrameRate;
bool gQuitRequested = false;

Display& TheDisplay() {
    if (!gDisplay) gDisplay = new Display;
    return *gDisplay;
}

// A hidden window has its picture drawn into memory and is not presented. No value from the
// renderer counts as 0 draw calls.
int DrawFrame(Display& display) {
    const bool seen = !display.Host.IsHidden();
    const auto drawCalls = display.Drawer.Draw(seen ? Renderer::Output::Window : Renderer::Output::Memory);
    if (drawCalls && seen) display.Host.Present();
    return drawCalls.value_or(0);
}

void RunFrame(float seconds) {
    Display& display = TheDisplay();
    const Window::News news = display.Host.HandleEvents();
    if (news.CloseRequested) RequestQuit();
    if (news.ContentLost) display.Drawer.ForgetPicture();
    Stage::Step(seconds);
    if (!display.Host.IsMinimized()) DrawFrame(display);
}

}  // namespace

void OpenWindow(const std::string& title, int width, int height) {
    if (gDisplay) throw std::logic_error("the window must be opened once, before anything is drawn");
    gDisplay = new Display(title, width, height);
}

void Run() {
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    // At 50 frames a second, due moves on by 20 ms. A frame that took 15 ms leaves 5 ms to sleep;
    // one that took 50 ms makes due the present moment, and the next is due 20 ms after that.
    while (!gQuitRequested) {
        // A late frame is not made up for, since many motions count frames.
        due = std::max(due + Clock::duration(std::chrono::seconds(1)) / gTargetFrameRate, Clock::now());
        std::this_thread::sleep_until(due);
        const Clock::time_point now = Clock::now();
        // The exchange gives the start of the previous frame and stores this one's, so the stage
        // gets the real time between them.
        RunFrame(std::chrono::duration<float>(now - std::exchange(last, now)).count());
    }
    Stage::NotifyQuit();
    // Cleared last, so a request made while the components are being told does not end a later Run
    // at once.
    gQuitRequested = false;
}

void RequestQuit() { gQuitRequested = true; }
bool IsQuitRequested() { return gQuitRequested; }

void SetTargetFrameRate(int rate) {
    // Zero and negative rates become the highest as well, so Run never divides by zero.
    gTargetFrameRate = rate >= 1 ? std::min(rate, kHighestFrameRate) : kHighestFrameRate;
}
int TargetFrameRate() { return gTargetFrameRate; }

int Draw() {
    const int drawCalls = DrawFrame(TheDisplay());
    if (drawCalls > 0) TheDisplay().Drawer.Finish();
    return drawCalls;
}

Texture Capture() {
    Renderer& renderer = TheDisplay().Drawer;
    renderer.Draw(Renderer::Output::Memory);
    return renderer.ReadPicture();
}

bool SaveScreenshot(const Path& pngFile) {
    Texture picture = Capture();
    // The surface borrows the pixels without copying them, so picture must outlive it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.Pixels.data(), picture.Width, picture.Height, 32, picture.Width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::error_code ignored;
    std::filesystem::create_directories(pngFile.parent_path(), ignored);
    return surface && IMG_SavePNG(surface.get(), pngFile.c_str()) == 0;
}

}  // namespace platform::Engine
