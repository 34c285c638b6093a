/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's event queue into calls on
 * Screen, Stage and RawInput. HandleEvents drains the queue: window events change the size, focus
 * or pause state, and input events become InputEvent values that are raised at once, inside the
 * loop. SDL measures from the top left in window points, while Screen counts pixels from the
 * bottom, so positions are converted before they are raised. Text input runs the other way: the
 * area that RawInput asks for is passed to SDL before the events are read.
 */
#include "platform/device/Window.h"

#include <stdexcept>

#include <SDL.h>

#include "platform/device/InputEvent.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"

// For the leak sanitizer: SDL never closes its connection to the desktop's message bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace platform {
namespace {

using Action = PointerInput::Action;

// Two system keys may share one Key, as both Enter keys do. A key that is not listed raises no
// KeyInput; what it types still arrives as SDL_TEXTINPUT.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_a, Key::A},
    {SDLK_c, Key::C},
    {SDLK_v, Key::V},
    {SDLK_x, Key::X},
};

[[noreturn]] void Fail(std::string_view what) { throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError())); }

void Raise(const InputEvent& event) { RawInput::OnEvent()(event); }

void RaiseKey(const SDL_Keysym& key) {
    const auto* known = std::ranges::find(kKeys, key.sym, &std::pair<SDL_Keycode, Key>::first);
    if (known == std::end(kKeys)) return;
    Raise(KeyInput{known->second, (key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_SHIFT) != 0});
}

}  // namespace

Window::Window() : mHidden(true) {
    // Hints must be set before the video subsystem starts, which reads the driver's name just
    // once. An SDL_VIDEODRIVER in the environment outranks this one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Nobody would read the event that an interrupt is otherwise turned into.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot draw offscreen");
    Open("", 1, 1, SDL_WINDOW_HIDDEN);
}

Window::Window(const std::string& title, int width, int height) {
    // Without this SDL would also send mouse events for touches, and one finger would act as two
    // pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front is delivered too, not just used up for the
    // focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot open a window");
    // SDL may fall back to the offscreen driver by itself. That is accepted only when a driver was
    // asked for, or the program would run with nothing to see.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
        throw std::runtime_error("there is no display; set SDL_VIDEODRIVER=offscreen to run without one");
    }
    Open(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GL_SetSwapInterval(1);
    // SDL may start with text input switched on. It stays off until FollowTextArea finds an area
    // to type in.
    SDL_StopTextInput();
    // On a dense display the drawable has more pixels than the width and height asked for, so the
    // real size is read back.
    AdoptSize();
}

Window::~Window() {
    // The context goes before its window, and the video subsystem that both depend on goes last.
    SDL_GL_DeleteContext(mContext);
    SDL_DestroyWindow(mHandle);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Open(const std::string& title, int width, int height, std::uint32_t flags) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    mHandle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    if (!mHandle) Fail("cannot open a window");
    mContext = SDL_GL_CreateContext(mHandle);
    if (!mContext) Fail("OpenGL ES 3 is not available");
}

Window::News Window::HandleEvents() {
    FollowTextArea();
    News news;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            news.CloseRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            // Any window event counts, even one that HandleWindowEvent ignores, so the caller may
            // be told to redraw more often than needed.
            news.ContentLost = true;
            HandleWindowEvent(event.window);
        } else {
            HandleInput(event);
        }
    }
    return news;
}

void Window::Present() { SDL_GL_SwapWindow(mHandle); }

void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this one for resizes by the user and by the program alike.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return AdoptSize();
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Stage::NotifyFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Stage::NotifyFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED:
            return SetMinimized(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        // A window can leave the minimized state straight into the maximized one. Where it was not
        // minimized, SetMinimized sees no change and tells nobody.
        case SDL_WINDOWEVENT_RESTORED:
            return SetMinimized(false);
    }
}

void Window::HandleInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return Raise(PointerInput{event.button.state == SDL_PRESSED ? Action::Down : Action::Up,
                                      ToScreen(event.button.x, event.button.y)});
        case SDL_MOUSEMOTION:
            return Raise(PointerInput{Action::Move, ToScreen(event.motion.x, event.motion.y)});
        case SDL_MOUSEWHEEL:
            return Raise(WheelInput{ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                                    {event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger);
        case SDL_KEYDOWN:
            return RaiseKey(event.key.keysym);
        case SDL_TEXTINPUT:
            return Raise(TextInput{event.text.text});
        // This is text that an input method is still composing; the flag tells it apart from text
        // that is finished.
        case SDL_TEXTEDITING:
            return Raise(TextInput{event.edit.text, true});
    }
}

void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
    // Touchpads report fingers as well, but their positions do not refer to the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const Action action = event.type == SDL_FINGERDOWN ? Action::Down
                          : event.type == SDL_FINGERUP ? Action::Up
                                                       : Action::Move;
    const std::optional<std::int64_t> finger = event.fingerId;
    // A new finger takes the first free place, and a known one is looked up by its number. With
    // fingers 70 and 71 down at places 0 and 1, lifting 70 frees place 0; the next finger gets 0
    // while 71 keeps 1. Places are not erased, since that would renumber the fingers still down.
    const auto id = std::ranges::find(mFingers, action == Action::Down ? std::nullopt : finger) - mFingers.begin();
    if (id == std::ssize(mFingers)) {
        // A move or lift of a finger whose press was not recorded is dropped.
        if (action != Action::Down) return;
        mFingers.emplace_back();
    }
    mFingers[id] = action == Action::Up ? std::nullopt : finger;
    // SDL gives touch positions as fractions of the window from its top left, so y is flipped and
    // no point scale is needed.
    Raise(PointerInput{action, Vec2(event.x, 1 - event.y) * Screen::Size(), static_cast<int>(id)});
}

void Window::SetMinimized(bool minimized) {
    if (std::exchange(mMinimized, minimized) != minimized) Stage::NotifyPause(minimized);
}

void Window::AdoptSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(mHandle, &width, &height);
    Screen::SetSize(width, height);
}

void Window::FollowTextArea() {
    // The exchange stores the new area and yields the old one, so SDL is called only when the area
    // has changed.
    if (std::exchange(mTextArea, RawInput::TextArea()) == RawInput::TextArea()) return;
    if (!mTextArea) return SDL_StopTextInput();
    // The upper edge is Max.y here, as y grows upwards. SDL wants the top left corner in points.
    const glm::ivec2 corner = Vec2(mTextArea->Min.x, Screen::Height() - mTextArea->Max.y) / PixelsPerPoint();
    const glm::ivec2 size = mTextArea->Size() / PixelsPerPoint();
    const SDL_Rect area{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

Vec2 Window::PixelsPerPoint() const {
    glm::ivec2 points;
    SDL_GetWindowSize(mHandle, &points.x, &points.y);
    // The lower bound of 1 prevents a division by zero. A drawable of 1600x1200 in a window of
    // 800x600 gives 2 on both axes.
    return Screen::Size() / Vec2(glm::max(points, 1));
}

Vec2 Window::ToScreen(int x, int y) const {
    // The half aims at the middle of the point. At 2 pixels per point and a height of 1200, y =
    // 599 becomes 599.5 * 2 = 1199 from the top, so 1 from the bottom.
    const Vec2 fromTop = (Vec2(x, y) + 0.5f) * PixelsPerPoint();
    return {fromTop.x, Screen::Height() - fromTop.y};
}

}  // namespace platform
