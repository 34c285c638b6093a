// The system's window with its GL context. It passes what happens to it on to Screen, Stage and RawInput.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

struct SDL_Window;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;
union SDL_Event;

namespace platform {

class Window {
public:
    struct News {
        bool CloseRequested = false;
        bool ContentLost = false;
    };

    // Both throw when the system refuses. This one is never seen and needs no display.
    Window();
    Window(const std::string& title, int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool IsHidden() const { return mHidden; }
    bool IsMinimized() const { return mMinimized; }
    News HandleEvents();
    void Present();

private:
    void Open(const std::string& title, int width, int height, std::uint32_t flags);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleInput(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void SetMinimized(bool minimized);
    void AdoptSize();
    void FollowTextArea();
    Vec2 PixelsPerPoint() const;
    Vec2 ToScreen(int x, int y) const;

    SDL_Window* mHandle = nullptr;
    void* mContext = nullptr;
    bool mHidden = false;
    bool mMinimized = false;
    std::optional<Rect> mTextArea;
    // The system's number for each finger that is down; its place here is its pointer's.
    std::vector<std::optional<std::int64_t>> mFingers;
};

}  // namespace platform
