/*
 * Keeps a label's source text beside the translation put on it, so that a change of language can
 * translate from the source again. Labels of a freshly built template pass through a hook to
 * Lan::Show, and a later change of language reaches a component by the notification that it
 * registers for on waking. The kept translation tells whether the label still shows it.
 */
#include "ui/text/QZText.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// Bytes beyond ASCII have the top bit set in UTF-8, so "Lv 10" is left alone.
void TranslateLabel(Component& component) {
    auto* text = dynamic_cast<Text*>(&component);
    if (text && std::ranges::any_of(text->GetText(), [](char c) { return c & 0x80; })) Lan::Show(text, text->GetText());
}

[[maybe_unused]] const bool kHooked = (Template::OnBuilt().Add(TranslateLabel), true);

}  // namespace

REGISTER_COMPONENT(QZText);

void QZText::Show(std::string key, std::string translation) {
    languageKey = std::move(key);
    mShown = std::move(translation);
    Object().Get<Text>()->SetText(mShown);
}

bool QZText::IsShown() const {
    const auto text = Object().Get<Text>();
    return text && !languageKey.empty() && text->GetText() == mShown;
}

void QZText::SwitchTranslate() {
    if (IsShown()) Lan::Show(Object().Get<Text>(), languageKey);
}

float QZText::GetFontLen(const Font* font, int fontSize, std::string_view text) {
    if (!font) return -1;
    float length = 0;
    for (const char32_t character : ToUtf32(text)) {
        // One missing glyph voids the whole sum, while empty text gives 0.
        if (!font->Has(character)) return -1;
        length += font->Advance(character, static_cast<float>(fontSize));
    }
    return length;
}

void QZText::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(languageKey, mShown);
}

void QZText::OnWake() {
    if (GlobalAPI::Exists() && API().NotifyMgr)
        API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &QZText::SwitchTranslate});
}

}  // namespace QZ::Game
