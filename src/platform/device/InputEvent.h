// What the player does with mouse, fingers and keyboard, before any control has seen it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/base/Math.h"
#include "platform/base/Signal.h"

namespace platform {

// The left mouse button, or a finger.
struct PointerInput {
    enum class Action { Down, Move, Up };

    Action What = Action::Move;
    // A screen point.
    Vec2 Position{0};
    // 0 for the mouse and the first finger.
    int Id = 0;
};

struct WheelInput {
    Vec2 Position{0};
    // In notches; y is positive away from the player.
    Vec2 Delta{0};
};

enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End, A, C, V, X };

// A press, or its repetition while the key is held.
struct KeyInput {
    Key Pressed = Key::Enter;
    bool Control = false;
    bool Shift = false;
};

struct TextInput {
    std::string Text;
    // The input method is still working on it: the next TextInput replaces it.
    bool Composing = false;
};

using InputEvent = std::variant<PointerInput, WheelInput, KeyInput, TextInput>;

namespace RawInput {

// Raised between frames, by the window or by a test.
Signal<const InputEvent&>& OnEvent();

// Text arrives only while there is an area: the screen rectangle beside which the input method shows its choices.
void SetTextArea(std::optional<Rect> area);
std::optional<Rect> TextArea();

}  // namespace RawInput
}  // namespace platform
