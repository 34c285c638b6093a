// Colours as table cells write them: "0xRRGGBB" or "0xAARRGGBB".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace QZ::Game::ColorEx {

struct Color32 {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 0;
};

// A text shorter than 8 characters is opaque black; any other malformed one is transparent black.
platform::Color StrToColor(std::string_view str);
std::string ColorToStr(const platform::Color& c);

// To and from the number 0xAARRGGBB.
std::int64_t ColorToULong(const platform::Color& c);
std::int64_t ParseRGB(Color32 color);
platform::Color LongToColor(std::int64_t uic);
Color32 RGB(std::int64_t color);

// What is not a hexadecimal digit counts 0.
std::uint8_t CharToByte(char c);
std::uint8_t Char2ToByte(char big, char small);

}  // namespace QZ::Game::ColorEx
