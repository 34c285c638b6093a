/*
 * Edits a text at a caret and shows it through a label, with a blinking caret and an underline for
 * text still being composed. Typing, pasting, deleting and SetText go through Replace, which
 * filters, stores and then moves the caret. Moving it writes the label before the caret is placed,
 * because the caret's position is read from the label's layout. The text is stored as UTF-8, while
 * indexes count code points and the limit counts UTF-16 units. A composition is kept apart and
 * only shown until the input method delivers the final text.
 */
#include "platform/ui/InputField.h"

#include <cmath>
#include <ranges>

#include "platform/device/Device.h"
#include "platform/device/InputEvent.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr char32_t kMask = U'*';
constexpr float kBlinkSeconds = 0.53f;

// Codes above 0xFFFF need a surrogate pair, so one such character uses up 2 of the limit.
int Utf16Units(char32_t code) { return code > 0xFFFF ? 2 : 1; }

}  // namespace

void InputField::SetText(std::string_view text, Notify notify) {
    mComposition.clear();
    Replace(0, Length(), text, notify);
}

void InputField::SetKind(Kind kind) {
    mKind = kind;
    // Setting the text again drops the characters that the new kind does not allow.
    SetText(mText);
}

void InputField::SetLimit(int limit) {
    mLimit = limit;
    SetText(mText);
}

void InputField::Focus() { Pointer::Select(Object()); }

void InputField::OnPointerDown(const PointerEvent& event) {
    // During a composition the label holds more characters than the stored text, so a gap found in
    // it would not be an index into that text.
    if (mFocused && mComposition.empty()) MoveCaret(GapNearest(ScreenToLocal(mLabel->Object(), event.Position)));
}

void InputField::OnSelect() {
    if (!IsInteractable()) return Pointer::Select(nullptr);
    mFocused = true;
    MoveCaret(Length());
}

void InputField::OnUpdateSelected() {
    if (!IsInteractable()) return Pointer::Select(nullptr);
    ShowCaret();
}

void InputField::OnDeselect() {
    // A field that refused the focus in OnSelect has no editing to end.
    if (!mFocused) return;
    DropFocus();
    OnEndEdit(mText);
}

void InputField::OnKey(const KeyInput& key) {
    // The keys belong to the input method while it composes.
    if (!mComposition.empty()) return;
    const Rect gap = GapAt(mCaretIndex);
    switch (key.Pressed) {
        case Key::Backspace:
            // At the start this replaces an empty range, and Replace limits the end of the range
            // for Delete, so neither key changes anything at its end of the text.
            return Replace(std::max(mCaretIndex - 1, 0), mCaretIndex, "");
        case Key::Delete:
            return Replace(mCaretIndex, mCaretIndex + 1, "");
        case Key::Left:
            return MoveCaret(mCaretIndex - 1);
        case Key::Right:
            return MoveCaret(mCaretIndex + 1);
        case Key::Up:
            // A gap has no width, so adding its size moves the point straight up by the height of
            // the line. On the top line the nearest gap is the same one, and the caret stays.
            return MoveCaret(GapNearest(gap.Center() + gap.Size()));
        case Key::Down:
            return MoveCaret(GapNearest(gap.Center() - gap.Size()));
        case Key::Home:
            return MoveCaret(0);
        case Key::End:
            return MoveCaret(Length());
        case Key::Enter:
            return mMultiline ? Replace(mCaretIndex, mCaretIndex, "\n") : Submit();
        case Key::Escape:
            return Pointer::Select(nullptr);
        case Key::V:
            if (key.Control) Replace(mCaretIndex, mCaretIndex, Device::ClipboardText());
            return;
        default:
            return;
    }
}

void InputField::OnText(const TextInput& input) {
    // The composition is set first because Replace redraws the label with it. While composing,
    // Replace inserts nothing and only redraws; the final text clears the composition and is
    // inserted.
    mComposition = input.Composing ? ToUtf32(input.Text) : U"";
    Replace(mCaretIndex, mCaretIndex, input.Composing ? "" : input.Text);
}

void InputField::Declare(Fields& fields) {
    Interactive::Declare(fields);
    fields.Add("text", mText);
    fields.Add("kind", mKind);
    fields.Add("limit", mLimit);
    fields.Add("multiline", mMultiline);
    fields.Add("label", mLabel);
    fields.AddOptional("placeholder", mPlaceholder);
    fields.Add("caret", mCaret);
    fields.Add("underline", mUnderline);
    fields.Add("onChange", OnChange);
    fields.Add("onEndEdit", OnEndEdit);
    fields.Add("onSubmit", OnSubmit);
}

void InputField::OnFieldsChanged() {
    Interactive::OnFieldsChanged();
    mLabel->SetRichText(false);
    SetText(mText, Notify::No);
}

void InputField::OnDisable() {
    Interactive::OnDisable();
    if (!mFocused) return;
    // With the focus dropped first, an OnDeselect that follows returns at once, so hiding the
    // field does not raise OnEndEdit.
    DropFocus();
    Pointer::Select(nullptr);
}

int InputField::Length() const { return static_cast<int>(ToUtf32(mText).size()); }

bool InputField::Allows(char32_t code, std::u32string_view before, std::u32string_view after) const {
    const bool digit = code >= '0' && code <= '9';
    if (mKind == Kind::Digits) return digit;
    // A minus fits only at the very front, and nothing may go before one: "12" can become "-12",
    // but a digit typed at the start of "-12" is refused.
    if (mKind == Kind::Integer) return !after.starts_with('-') && (digit || (code == '-' && before.empty()));
    return code == '\n' ? mMultiline : code >= ' ' && code != 0x7F;
}

void InputField::Replace(int first, int end, std::string_view inserted, Notify notify) {
    const std::u32string old = ToUtf32(mText);
    std::u32string before = old.substr(0, first);
    const std::u32string after = old.substr(std::min<std::size_t>(end, old.size()));
    // What stays is counted first, so the limit shortens only the insertion. With a limit of 5,
    // putting "xyz" into the middle of "abcd" gives "abxcd".
    int units = Utf16Length(ToUtf8(before + after));
    for (const char32_t code : ToUtf32(inserted)) {
        if (!Allows(code, before, after)) continue;
        units += Utf16Units(code);
        if (mLimit > 0 && units > mLimit) break;
        before += code;
    }
    // Stored only after the loop, since `inserted` may be a view of mText itself, as when SetKind
    // sets the text again.
    mText = ToUtf8(before + after);
    MoveCaret(static_cast<int>(before.size()));
    // Raised last, so that a handler finds the new text and caret in place.
    if (notify == Notify::Yes && before + after != old) OnChange(mText);
}

void InputField::MoveCaret(int index) {
    mCaretIndex = std::clamp(index, 0, Length());
    mCaretMovedAt = Time::Unscaled();
    ShowText();
}

void InputField::Submit() {
    Pointer::Select(nullptr);
    // Giving up the focus can raise OnEndEdit, whose handlers may destroy this field.
    if (IsAlive()) OnSubmit(mText);
}

void InputField::DropFocus() {
    mFocused = false;
    mComposition.clear();
    RawInput::SetTextArea(std::nullopt);
    ShowText();
}

void InputField::ShowText() {
    std::u32string shown = ToUtf32(mText).insert(mCaretIndex, mComposition);
    if (mKind == Kind::Password) std::ranges::fill(shown, kMask);
    mLabel->SetText(ToUtf8(shown));
    if (mPlaceholder) mPlaceholder->Object().SetActive(shown.empty());
    ShowCaret();
}

void InputField::ShowCaret() {
    // The phase counts from the last move, so the caret shows right after each one: it is off at
    // 0.6 seconds and on again at 1.1.
    const bool blinkedOn = std::fmod(Time::Unscaled() - mCaretMovedAt, 2 * kBlinkSeconds) < kBlinkSeconds;
    mCaret->SetActive(mFocused && blinkedOn);
    mUnderline->SetActive(!mComposition.empty());
    SceneObject& label = mLabel->Object();
    if (!mFocused) return label.SetAnchoredPosition(Vec2(0));

    const Rect gap = GapAt(mCaretIndex + static_cast<int>(mComposition.size()));
    mCaret->SetLocalPosition({gap.Center(), 0});
    // Where the composition wraps, its end can lie left of its start; the smaller x then makes the
    // underline's width 0 rather than negative.
    const float composedFrom = std::min(GapAt(mCaretIndex).Min.x, gap.Min.x);
    mUnderline->SetWidth(gap.Min.x - composedFrom);
    mUnderline->SetLocalPosition({(composedFrom + gap.Min.x) / 2, gap.Min.y, 0});

    const Rect box = label.LocalRect();
    // The label moves only as far as the caret needs. In a box from 0 to 200 with the caret at
    // 260, a label at 0 slides to -60, and it stays there while the caret remains in view.
    const Vec2 slide = glm::min(glm::max(label.AnchoredPosition(), box.Min - gap.Min), box.Max - gap.Max);
    label.SetAnchoredPosition(mLabel->Layout().Fits ? Vec2(0) : slide);
    RawInput::SetTextArea(ScreenRectOf(Object()));
}

Rect InputField::GapAt(int index) const {
    const TextLayout& layout = mLabel->Layout();
    // A line's End lies behind its closing break, so the index after a break belongs to the next
    // line. The index after the last character has no entry in Characters and takes the right edge
    // of the last line.
    const auto within = std::ranges::find_if(layout.Lines, [index](const auto& line) { return index < line.End; });
    const bool atEnd = within == layout.Lines.end();
    const Rect& line = atEnd ? layout.Lines.back().Box : within->Box;
    const float x = atEnd ? line.Max.x : layout.Characters[index].Pen.x;
    return {{x, line.Min.y}, {x, line.Max.y}};
}

int InputField::GapNearest(Vec2 labelPoint) const {
    // The nearest line comes first, however far off the point is along it.
    const auto distance = [&](int index) {
        const Vec2 apart = glm::abs(GapAt(index).Center() - labelPoint);
        return std::pair(apart.y, apart.x);
    };
    // Three characters have four gaps, 0 to 3, so even an empty text offers the one gap that min
    // requires.
    return std::ranges::min(std::views::iota(0, Length() + 1), {}, distance);
}

REGISTER_COMPONENT(InputField);

}  // namespace platform
