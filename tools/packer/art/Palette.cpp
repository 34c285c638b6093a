/*
 * Expands "$name" in a text from a map of stored values. Set passes its value through Apply before
 * storing it, so stored values are already expanded and Apply need not scan what it puts in. Apply
 * eats its text from the front, and the helpers cut names and shades off that same view.
 */
#include "tools/packer/art/Palette.h"

#include <cctype>

#include <fmt/format.h>

#include "platform/base/Math.h"
#include "platform/base/Numbers.h"

namespace packer {

using namespace platform;

namespace {

// Unsigned, because std::isdigit and std::isalnum are undefined for a negative char, which a UTF-8
// byte can be.
bool IsDigit(unsigned char c) { return std::isdigit(c); }
bool IsNameCharacter(unsigned char c) { return std::isalnum(c) || c == '_'; }

std::string_view TakeWhile(std::string_view& text, bool (*belongs)(unsigned char)) {
    std::size_t length = 0;
    while (length < text.size() && belongs(text[length])) ++length;
    const std::string_view taken = text.substr(0, length);
    text.remove_prefix(length);
    return taken;
}

// Takes a leading "+30" or "-30" off `text` when `value` is a colour, and gives the value so shaded.
std::string TakeShade(const std::string& value, std::string_view& text) {
    // When the value is no colour, the sign and digits stay in `text` and reach the result
    // unchanged.
    const bool isShade = text.size() > 1 && (text[0] == '+' || text[0] == '-') && IsDigit(text[1]);
    const auto color = isShade ? ParseColor(value) : std::nullopt;
    if (!color) return value;

    const Color toward = text[0] == '+' ? kWhite : kBlack;
    text.remove_prefix(1);
    const float share = Clamp01(ParseFloat(TakeWhile(text, IsDigit)).value_or(0) / 100);
    // The target takes the colour's own alpha, so only the channels shift: "#000000" with "+20"
    // gives 0.2 * 255 = 51, thus "#333333".
    const Color mixed = Lerp(*color, toward.WithAlpha(color->A), share);
    std::string hex = "#";
    for (const float channel : {mixed.R, mixed.G, mixed.B, mixed.A}) {
        hex += fmt::format("{:02X}", RoundToInt(channel * 255));
    }
    return mixed.A < 1 ? hex : hex.substr(0, 7);
}

}  // namespace

void Palette::Set(const std::string& name, std::string_view value, const Place& where) {
    // The right side is evaluated first, so a name can be redefined from its own earlier value.
    mValues[name] = Apply(value, where);
}

std::string Palette::Apply(std::string_view text, const Place& where) const {
    std::string result;
    for (auto at = text.find('$'); at != std::string_view::npos; at = text.find('$')) {
        result += text.substr(0, at);
        text.remove_prefix(at + 1);
        const std::string_view name = TakeWhile(text, IsNameCharacter);
        const auto value = mValues.find(name);
        if (value != mValues.end()) {
            result += TakeShade(value->second, text);
        } else if (name.empty()) {
            result += '$';
        } else {
            throw SourceError(where, fmt::format("no palette gives ${}", name));
        }
    }
    return result.append(text);
}

}  // namespace packer
