/*
 * Turns UTF-8 text into characters that each carry their own style. Reader goes through the text
 * once: a tag it knows changes the current state or adds a sprite, and the rest goes to Append,
 * which stamps each character with the state of that moment. Bold and italic are depths, color and
 * size are stacks, so closing a tag brings back what was around it.
 */
#include "platform/text/RichText.h"

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

constexpr char32_t kObjectCharacter = U'\uFFFC';

// Takes off one pair of matching quotes. A lone quote or an unmatched pair stays in the value.
std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// False when the value could not be parsed, which leaves the tag in the text as it was written.
template <class T>
bool Open(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
}

template <class T>
std::optional<T> Innermost(const std::vector<T>& stack) {
    return stack.empty() ? std::nullopt : std::optional(stack.back());
}

class Reader {
public:
    explicit Reader(std::string_view spriteFolder) : mSpriteFolder(spriteFolder) {}

    std::vector<StyledCharacter> Read(std::string_view text) {
        while (!text.empty()) {
            // A second '<' before any '>' means that the first opens no tag. In "< 2 <b>x", "< 2 "
            // is plain and <b> is then read as a tag.
            const std::size_t end = text[0] == '<' ? text.find_first_of("<>", 1) : std::string_view::npos;
            if (end != std::string_view::npos && text[end] == '>' && ApplyTag(text.substr(1, end - 1))) {
                text.remove_prefix(end + 1);
                continue;
            }
            // The search starts at 1, so a '<' that opened no tag is taken as text and the loop
            // always moves on.
            const std::string_view plain = text.substr(0, text.find('<', 1));
            for (const char32_t code : ToUtf32(plain)) Append(code);
            text.remove_prefix(plain.size());
        }
        return std::move(mCharacters);
    }

private:
    StyledCharacter& Append(char32_t code) {
        return mCharacters.emplace_back(code, mBold > 0, mItalic > 0, Innermost(mColors), Innermost(mSizes), nullptr);
    }

    // False if it is no tag.
    bool ApplyTag(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        const std::string name = ToLower(tag.substr(0, equals));
        if (equals != std::string_view::npos) return ApplyValue(name, Unquoted(tag.substr(equals + 1)));

        if (name == "b" || name == "i") {
            ++(name == "b" ? mBold : mItalic);
        } else if (name == "/b" || name == "/i") {
            int& depth = name == "/b" ? mBold : mItalic;
            // A closing tag with nothing open is swallowed and must not go below zero, or the next
            // <b> would have no effect.
            depth = std::max(depth - 1, 0);
        } else if (name == "/color") {
            if (!mColors.empty()) mColors.pop_back();
        } else if (name == "/size") {
            if (!mSizes.empty()) mSizes.pop_back();
        } else {
            return name == "/a";
        }
        return true;
    }

    bool ApplyValue(std::string_view name, std::string_view value) {
        // Texts come from other players too.
        constexpr int kLargestSize = 500;
        if (name == "color") return Open(mColors, ParseColor(value));
        if (name == "size") {
            const auto size = ParseInt(value);
            // Zero and negative sizes become 1, and 9000 becomes 500.
            if (size) mSizes.push_back(std::clamp(*size, 1, kLargestSize));
            return size.has_value();
        }
        if (name == "sprite name") {
            auto sprite = FindAsset<Sprite>(fmt::format("{}/{}", mSpriteFolder, value));
            // The sprite takes one place in the text and the style of that place, so layout can
            // treat it as a character.
            if (sprite) Append(kObjectCharacter).Inline = std::move(sprite);
            return true;
        }
        return name == "a href";
    }

    std::string_view mSpriteFolder;
    std::vector<StyledCharacter> mCharacters;
    std::vector<Color> mColors;
    std::vector<float> mSizes;
    int mBold = 0;
    int mItalic = 0;
};

}  // namespace

std::vector<StyledCharacter> ReadRichText(std::string_view text, std::string_view spriteFolder) {
    return Reader(spriteFolder).Read(text);
}

std::vector<StyledCharacter> ReadPlainText(std::string_view text) {
    std::vector<StyledCharacter> characters;
    for (const char32_t code : ToUtf32(text)) characters.push_back({.Code = code});
    return characters;
}

}  // namespace platform
