// A control that is clicked. It is hit wherever a graphic on its object, or below it, is.
#pragma once

#include "platform/base/Signal.h"
#include "platform/ui/Interactive.h"

namespace platform {

class Button : public Interactive, public ClickListener {
public:
    Signal<> OnClick;
    // Every OnDown is followed by one OnUp, also when the button is hidden while it is held.
    Signal<> OnDown;
    Signal<> OnUp;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

protected:
    void OnDisable() override { Button::OnPointerUp({}); }
};

}  // namespace platform
