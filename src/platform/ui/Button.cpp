/*
 * Turns the pointer's press, release and click into signals, with the pressed state of Interactive
 * deciding which of them go out.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Fields.h"

namespace platform {

void Button::OnPointerDown(const PointerEvent& event) {
    Interactive::OnPointerDown(event);
    if (IsPressed()) OnDown();
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Hiding the button also comes through here, so one that is not held must raise no OnUp.
    if (!IsPressed()) return;
    Interactive::OnPointerUp(event);
    OnUp();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) OnClick();
}

void Button::Declare(Fields& fields) {
    Interactive::Declare(fields);
    fields.Add("onClick", OnClick);
    fields.Add("onDown", OnDown);
    fields.Add("onUp", OnUp);
}

REGISTER_COMPONENT(Button);

}  // namespace platform
