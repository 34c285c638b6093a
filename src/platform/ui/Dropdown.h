// A choice of one among several texts, which a click unfolds as a list.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Signal.h"
#include "platform/ui/Interactive.h"

namespace platform {

class Button;
class Text;

class Dropdown : public Interactive, public ClickListener {
public:
    // With the index, also on a change made by code.
    Signal<int> OnChange;

    Dropdown() : Interactive(1) {}

    const std::vector<std::string>& Options() const { return mOptions; }
    // Keeps the index as far as it can, and raises nothing.
    void SetOptions(std::vector<std::string> options);
    // Always that of an option; 0 when there are none.
    int Value() const { return mValue; }
    void SetValue(int index, Notify notify = Notify::Yes);
    std::string SelectedText() const { return mOptions.empty() ? "" : mOptions[mValue]; }

    bool IsOpen() const { return mPopup->IsActive(); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    void OnDisable() override;

private:
    void AddRow(int index);
    void PlaceList();

    std::vector<std::string> mOptions;
    int mValue = 0;
    float mMaxListHeight = 640;
    Ref<Text> mLabel;
    // Holds the list, and catches a click beside it.
    Ref<SceneObject> mPopup;
    Ref<SceneObject> mList;
    // Hidden, in the column that takes the rows. It has a Text, and a child "Mark" for the chosen one.
    Ref<Button> mRowTemplate;
    std::vector<Ref<SceneObject>> mRows;
};

}  // namespace platform
