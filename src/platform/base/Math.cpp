/*
 * Reads colours from text and steps a damped spring. ParseColor turns a name into its hex digits
 * and calls itself with them; SmoothDamp keeps its state in the caller's velocity.
 */
#include "platform/base/Math.h"

#include <charconv>
#include <utility>

#include "platform/base/Strings.h"

namespace platform {

std::optional<Color> ParseColor(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"black", "#000"},     {"blue", "#00F"},    {"brown", "#A52A2A"},  {"clear", "#0000"},  {"cyan", "#0FF"},
        {"green", "#008000"},  {"grey", "#808080"}, {"lime", "#0F0"},      {"magenta", "#F0F"}, {"orange", "#FFA500"},
        {"purple", "#800080"}, {"red", "#F00"},     {"silver", "#C0C0C0"}, {"white", "#FFF"},   {"yellow", "#FF0"},
    };
    for (const auto& [name, digits] : kNames) {
        if (EqualsIgnoreCase(text, name)) return ParseColor(digits);
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // These lengths divide evenly by the digit width and fill at most the four channels.
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const std::size_t width = text.size() <= 4 ? 1 : 2;
    // Alpha stays 255 when the text has only three channels.
    unsigned channels[] = {0, 0, 0, 255};
    for (unsigned* channel = channels; !text.empty(); ++channel, text.remove_prefix(width)) {
        if (std::from_chars(text.data(), text.data() + width, *channel, 16).ptr != text.data() + width)
            return std::nullopt;
        // One digit stands for the same digit twice: F is 15 * 17 = 255, and 8 is 136, or 0x88.
        if (width == 1) *channel *= 17;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float stepSeconds) {
    const float stiffness = 2 / std::max(smoothSeconds, 1e-4f);
    // The spring's exact solution, so a long step stays stable. From 0 to 1 at rest, with
    // smoothSeconds 1 and stepSeconds 0.5, stiffness is 2, decay 0.368, push -1 and nextGap
    // -0.736, giving 0.264.
    const float decay = std::exp(-stiffness * stepSeconds);
    const float gap = current - target;
    const float push = (velocity + stiffness * gap) * stepSeconds;
    const float nextGap = (gap + push) * decay;
    const bool overshoots = gap * nextGap < 0;
    velocity = overshoots ? 0 : (velocity - stiffness * push) * decay;
    return overshoots ? target : target + nextGap;
}

}  // namespace platform
