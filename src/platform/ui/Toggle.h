// A control that is on or off, and the group in which only one is on.
#pragma once

#include <vector>

#include "platform/base/Signal.h"
#include "platform/ui/Interactive.h"

namespace platform {

// It belongs to the nearest ToggleGroup above it.
class Toggle : public Interactive, public ClickListener {
public:
    // Also on a change made by code, but not for the state that a template gave.
    Signal<bool> OnChange;

    bool IsOn() const { return mOn; }
    void SetOn(bool on, Notify notify = Notify::Yes);

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

private:
    void ShowState();

    bool mOn = false;
    std::vector<Ref<SceneObject>> mShownWhenOn;
    std::vector<Ref<SceneObject>> mShownWhenOff;
};

class ToggleGroup : public Component {
public:
    // Lets a click switch off the toggle that is on. Code always may.
    bool AllowNone = false;
    // With the index of the toggle that was switched on.
    Signal<int> OnSelect;

    // In child order, hidden ones included.
    std::vector<Ref<Toggle>> Toggles() const;
    // -1 when none is on.
    int SelectedIndex() const;
    // An index that no toggle has switches all off.
    void Select(int index, Notify notify = Notify::Yes);

    void Declare(Fields& fields) override;
};

}  // namespace platform
