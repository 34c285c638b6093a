#include "platform/device/Engine.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <SDL_image.h>
#include <malloc.h>

#include "platform/device/Window.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Stage.h"

namespace platform::Engine {
namespace {

using Clock = std::chrono::steady_clock;

// Left to itself, the allocator raises the size from which it maps a block apart to that of the largest mapped block
// given back so far, up to 32 MiB. Pictures and bundles of megabytes come and go as screens load, so every later block
// of their size would come from the heap, and what they leave free between the blocks that stay would be held: 40 to
// 50 MiB at the journey's first shot. Held at 4 MiB, a screen's background (4.4 MiB unpacked) and anything larger is
// mapped on its own and given back whole, while the smaller blocks that loading and drawing take and free again reuse
// the heap, rather than fresh pages that the system must clear first.
[[maybe_unused]] const bool kLargeBlocksMappedApart = mallopt(M_MMAP_THRESHOLD, 4 << 20);

// Software GL takes and frees megabytes in each frame. Handing them back to the system every time costs as much as
// the drawing does.
void KeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, 64 << 20); }

struct Display {
    template <class... WindowOptions>
    explicit Display(const WindowOptions&... options) : Host(options...) {
        KeepFreedMemory();
    }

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
    while (!gQuitRequested) {
        // A late frame is not made up for, since many motions count frames.
        due = std::max(due + Clock::duration(std::chrono::seconds(1)) / gTargetFrameRate, Clock::now());
        std::this_thread::sleep_until(due);
        const Clock::time_point now = Clock::now();
        RunFrame(std::chrono::duration<float>(now - std::exchange(last, now)).count());
    }
    Stage::NotifyQuit();
    gQuitRequested = false;
}

void RequestQuit() { gQuitRequested = true; }
bool IsQuitRequested() { return gQuitRequested; }

void SetTargetFrameRate(int rate) {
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
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.Pixels.data(), picture.Width, picture.Height, 32, picture.Width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::error_code ignored;
    std::filesystem::create_directories(pngFile.parent_path(), ignored);
    return surface && IMG_SavePNG(surface.get(), pngFile.c_str()) == 0;
}

}  // namespace platform::Engine
