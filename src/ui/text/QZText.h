// Sits beside a text and remembers the source text it was set from, to translate it again when the language changes.
// Every label that a template fills with Chinese gets one.
#pragma once

#include <string>
#include <string_view>

#include "app/Game.h"
#include "platform/scene/Component.h"

namespace platform {
class Font;
}

namespace QZ::Game {

class QZText : public Component {
public:
    void Show(std::string key, std::string translation);
    // False once the code has replaced the text by other means; a change of language then leaves it alone.
    bool IsShown() const;
    void SwitchTranslate();

    // The sum of the characters' advances; -1 without a font or if it lacks one of them.
    static float GetFontLen(const Font* font, int fontSize, std::string_view text);

    void Declare(Fields& fields) override;

    std::string languageKey;

private:
    void OnWake() override;
    // A copy, or a label that was hidden from the start, may have missed a change.
    void OnEnable() override { SwitchTranslate(); }

    std::string mShown;
};

}  // namespace QZ::Game
