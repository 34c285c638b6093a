/*
 * Keeps the one input signal, built on first use so that static initializers can subscribe, and
 * the current text area.
 */
#include "platform/device/InputEvent.h"

namespace platform::RawInput {
namespace {

std::optional<Rect> gTextArea;

}  // namespace

Signal<const InputEvent&>& OnEvent() {
    static Signal<const InputEvent&> signal;
    return signal;
}

void SetTextArea(std::optional<Rect> area) { gTextArea = area; }
std::optional<Rect> TextArea() { return gTextArea; }

}  // namespace platform::RawInput
