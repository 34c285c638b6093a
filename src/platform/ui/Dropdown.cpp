/*
 * Shows the chosen text in a label and, on a click, a popup with one row for each option, cloned
 * from a hidden template button. Open builds the rows anew and then places the list, while Close
 * hides the popup and destroys them.
 */
#include "platform/ui/Dropdown.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace platform {

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Open rows carry indexes into the old options, so they go before the options change.
    Close();
    mOptions = std::move(options);
    SetValue(mValue, Notify::No);
}

void Dropdown::SetValue(int index, Notify notify) {
    const int last = std::max(0, static_cast<int>(mOptions.size()) - 1);
    // Without options `last` is 0, which keeps the clamp's range valid and makes the value 0. With
    // three options an index of 7 becomes 2.
    const int before = std::exchange(mValue, std::clamp(index, 0, last));
    mLabel->SetText(SelectedText());
    if (mValue != before && notify == Notify::Yes) OnChange(mValue);
}

void Dropdown::Open() {
    if (IsOpen() || mOptions.empty()) return;
    for (int index = 0; index < std::ssize(mOptions); ++index) AddRow(index);
    mPopup->SetActive(true);
    PlaceList();
}

void Dropdown::Close() {
    mPopup->SetActive(false);
    for (const auto& row : std::exchange(mRows, {})) {
        if (row) row->DestroyNow();
    }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Open();
}

void Dropdown::Declare(Fields& fields) {
    Interactive::Declare(fields);
    fields.Add("options", mOptions);
    fields.Add("value", mValue);
    fields.Add("maxListHeight", mMaxListHeight);
    fields.Add("label", mLabel);
    fields.Add("popup", mPopup);
    fields.Add("list", mList);
    fields.Add("row", mRowTemplate);
    fields.Add("onChange", OnChange);
    fields.AddHandler("closeList", &Dropdown::Close);
}

void Dropdown::OnFieldsChanged() {
    Interactive::OnFieldsChanged();
    SetValue(mValue, Notify::No);
}

void Dropdown::OnDisable() {
    Interactive::OnDisable();
    Close();
}

void Dropdown::AddRow(int index) {
    const auto button = Clone(*mRowTemplate, mRowTemplate->Object().Parent());
    button->OnClick.Add(this, [this, index] {
        Close();
        SetValue(index);
    });
    SceneObject& row = *mRows.emplace_back(button->Object());
    row.SetName(fmt::format("Option{}", index));
    row.GetInChildren<Text>()->SetText(mOptions[index]);
    row.Find("Mark")->SetActive(index == mValue);
    row.SetActive(true);
}

// Below the control, or above it where the screen ends too soon.
void Dropdown::PlaceList() {
    // A side of 0 ties the list's top edge to the lower edge of its parent, so it hangs down; a
    // side of 1 ties its lower edge to the parent's top, so it stands above.
    const auto hangFrom = [this](float side) {
        mList->SetAnchors({0, side}, {1, side});
        mList->SetPivot({0.5f, 1 - side});
    };
    // The new rows add to the column's height only once the layout has run, and the next line
    // reads that height.
    Layout::RebuildNow(*mPopup);
    mList->SetHeight(std::min(mRowTemplate->Object().Parent()->Size().y, mMaxListHeight));
    hangFrom(0);
    if (ScreenRectOf(*mList).Min.y < 0) hangFrom(1);
}

REGISTER_COMPONENT(Dropdown);

}  // namespace platform
