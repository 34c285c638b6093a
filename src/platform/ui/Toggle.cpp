/*
 * Switches toggles and keeps a group to one that is on. Clicks, code and ToggleGroup::Select all
 * go through Toggle::SetOn, which shows the state, switches the others of its group off and then
 * signals. The group stores no selection: it finds its toggles and the index anew from the objects
 * below it.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Fields.h"

namespace platform {

void Toggle::SetOn(bool on, Notify notify) {
    if (std::exchange(mOn, on) == on) return;
    ShowState();
    // Switching off needs no group, so the calls below for the other toggles end there and do not
    // come back to this one.
    const auto group = on ? Object().GetInParents<ToggleGroup>() : nullptr;
    if (group) {
        for (const auto& other : group->Toggles()) {
            if (other && other.Get() != this) other->SetOn(false, notify);
        }
    }
    // Listeners of the other toggles have already run and may have destroyed this one.
    if (notify == Notify::No || !IsAlive()) return;
    OnChange(on);
    // A listener of OnChange may have switched the toggle off again; then there is no selection to
    // report.
    if (group && mOn) group->OnSelect(group->SelectedIndex());
}

void Toggle::OnPointerClick(const PointerEvent&) {
    const auto group = Object().GetInParents<ToggleGroup>();
    // In a group that needs a selection, a click on the toggle that is on does nothing.
    const bool mustStayOn = mOn && group && !group->AllowNone;
    if (IsInteractable() && !mustStayOn) SetOn(!mOn);
}

void Toggle::Declare(Fields& fields) {
    Interactive::Declare(fields);
    fields.Add("on", mOn);
    fields.AddOptional("whenOn", mShownWhenOn);
    fields.AddOptional("whenOff", mShownWhenOff);
    fields.Add("onChange", OnChange);
}

void Toggle::OnFieldsChanged() {
    Interactive::OnFieldsChanged();
    ShowState();
}

void Toggle::ShowState() {
    for (const auto& object : mShownWhenOn) {
        if (object) object->SetActive(mOn);
    }
    for (const auto& object : mShownWhenOff) {
        if (object) object->SetActive(!mOn);
    }
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
    auto toggles = Object().GetAllInChildren<Toggle>();
    // Toggles of a nested group belong to that group and are left out.
    std::erase_if(toggles, [this](const Ref<Toggle>& toggle) {
        return toggle->Object().GetInParents<ToggleGroup>().Get() != this;
    });
    return toggles;
}

int ToggleGroup::SelectedIndex() const {
    const auto toggles = Toggles();
    const auto selected = std::ranges::find_if(toggles, [](const Ref<Toggle>& toggle) { return toggle->IsOn(); });
    return selected == toggles.end() ? -1 : static_cast<int>(selected - toggles.begin());
}

void ToggleGroup::Select(int index, Notify notify) {
    const auto toggles = Toggles();
    // SetOn switches the others off. A toggle that is already on stays so without a signal.
    if (index >= 0 && index < std::ssize(toggles)) return toggles[index]->SetOn(true, notify);
    for (const auto& toggle : toggles) {
        if (toggle) toggle->SetOn(false, notify);
    }
}

void ToggleGroup::Declare(Fields& fields) {
    fields.Add("allowNone", AllowNone);
    fields.Add("onSelect", OnSelect);
}

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

}  // namespace platform
