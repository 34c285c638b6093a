/*
 * Converts colours between table text, the packed number 0xAARRGGBB and the platform's float
 * channels. Text is folded two digits at a time into the packed number, which is then split into
 * bytes. On the way back each channel is clamped, rounded to a byte and packed, and the result is
 * printed with its alpha even when that is full.
 */
#include "foundation/util/ColorEx.h"

#include <fmt/format.h>

#include "platform/base/Numbers.h"

namespace QZ::Game::ColorEx {

platform::Color StrToColor(std::string_view str) {
    if (str.size() < 8) return platform::kBlack;
    if (!str.starts_with("0x") || (str.size() != 8 && str.size() != 10)) return platform::kClear;
    // Six digits carry no alpha, so 0xFF goes in first and is shifted to the top: "0xFF8000" packs
    // to 0xFFFF8000.
    std::int64_t packed = str.size() == 8 ? 0xFF : 0;
    for (std::size_t i = 2; i < str.size(); i += 2) packed = packed << 8 | Char2ToByte(str[i], str[i + 1]);
    return LongToColor(packed);
}

std::string ColorToStr(const platform::Color& c) { return fmt::format("0x{:08X}", ColorToULong(c)); }

std::int64_t ColorToULong(const platform::Color& c) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(platform::RoundToInt(platform::Clamp01(channel) * 255));
    };
    return ParseRGB({byte(c.R), byte(c.G), byte(c.B), byte(c.A)});
}

// Alpha is widened before its shift; as an int, a value of 128 or more would reach the sign bit
// and make the number negative.
std::int64_t ParseRGB(Color32 color) { return std::int64_t{color.A} << 24 | color.R << 16 | color.G << 8 | color.B; }

platform::Color LongToColor(std::int64_t uic) {
    const Color32 color = RGB(uic);
    return platform::Color::FromBytes(color.R, color.G, color.B, color.A);
}

Color32 RGB(std::int64_t color) {
    const auto byte = [color](int shift) { return static_cast<std::uint8_t>(color >> shift); };
    return {byte(16), byte(8), byte(0), byte(24)};
}

std::uint8_t CharToByte(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

std::uint8_t Char2ToByte(char big, char small) { return 16 * CharToByte(big) + CharToByte(small); }

}  // namespace QZ::Game::ColorEx
