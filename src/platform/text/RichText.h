// Reads the tags of a text: <b>, <i>, <color=#F00>, <size=40>, <sprite name="x">, and <a href=x>, which changes
// nothing.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

// What the tags around a character say about it.
struct StyledCharacter {
    char32_t Code = 0;
    bool Bold = false;
    bool Italic = false;
    std::optional<Color> Tint;
    std::optional<float> Size;
    // Shown in place of a glyph.
    std::shared_ptr<Sprite> Inline;
};

// Tags nest, and one that is left open holds to the end. Anything else in angle brackets is ordinary text.
// A sprite is the asset "<spriteFolder>/<name>", or nothing when there is none.
std::vector<StyledCharacter> ReadRichText(std::string_view text, std::string_view spriteFolder);
std::vector<StyledCharacter> ReadPlainText(std::string_view text);

}  // namespace platform
