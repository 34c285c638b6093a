// A text that the player edits, with the keyboard or through an input method.
#pragma once

#include <string>

#include "platform/base/Signal.h"
#include "platform/ui/Interactive.h"

namespace platform {

class Text;

class InputField : public Interactive, public ClickListener, public SelectListener {
public:
    // An integer is digits after an optional minus sign.
    enum class Kind { Text, Password, Digits, Integer };

    // Also on a change made by code.
    Signal<std::string> OnChange;
    // When the player leaves the field, in any way; after the enter key, OnSubmit follows.
    Signal<std::string> OnEndEdit;
    Signal<std::string> OnSubmit;

    InputField() : Interactive(1) {}

    const std::string& GetText() const { return mText; }
    // Whatever the kind or the limit does not allow is left out, as in typing.
    void SetText(std::string_view text, Notify notify = Notify::Yes);
    Kind GetKind() const { return mKind; }
    void SetKind(Kind kind);
    // In UTF-16 units; 0 for none.
    void SetLimit(int limit);
    // What is shown while the field is empty; there may be none.
    const Ref<Text>& Placeholder() const { return mPlaceholder; }
    const Ref<Text>& Label() const { return mLabel; }

    bool IsFocused() const { return mFocused; }
    void Focus();

    void OnPointerDown(const PointerEvent& event) override;
    // Keeps the click from whatever the field lies on.
    void OnPointerClick(const PointerEvent&) override {}
    void OnSelect() override;
    void OnUpdateSelected() override;
    void OnDeselect() override;
    void OnKey(const KeyInput& key) override;
    void OnText(const TextInput& input) override;
    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    void OnDisable() override;

private:
    int Length() const;
    bool Allows(char32_t code, std::u32string_view before, std::u32string_view after) const;
    // Puts what is allowed of `inserted` in place of the characters from `first` up to `end`, and the caret after it.
    void Replace(int first, int end, std::string_view inserted, Notify notify = Notify::Yes);
    void MoveCaret(int index);
    void Submit();
    void DropFocus();

    void ShowText();
    void ShowCaret();
    // The gap before that character of the label, as high as its line.
    Rect GapAt(int index) const;
    int GapNearest(Vec2 labelPoint) const;

    std::string mText;
    Kind mKind = Kind::Text;
    int mLimit = 0;
    bool mMultiline = false;
    // It fills its parent, and slides within it to keep the caret in sight.
    Ref<Text> mLabel;
    Ref<Text> mPlaceholder;
    // Children of the label.
    Ref<SceneObject> mCaret;
    Ref<SceneObject> mUnderline;

    bool mFocused = false;
    int mCaretIndex = 0;
    float mCaretMovedAt = 0;
    // What the input method is still working on. It stands before the caret and is no part of the text.
    std::u32string mComposition;
};

constexpr std::string_view EnumNames(InputField::Kind) { return "text password digits integer"; }

}  // namespace platform
