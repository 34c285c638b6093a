// Bytes written as hexadecimal text, for tests that pin a wire format.
#pragma once

#include <string>
#include <string_view>

#include <fmt/ranges.h>

#include "platform/base/Bytes.h"
#include "platform/base/Strings.h"

// "01 FF".
inline std::string Hex(platform::ByteView bytes) { return fmt::format("{:02X}", fmt::join(bytes, " ")); }

inline platform::Bytes FromHex(std::string_view text) {
    platform::Bytes bytes;
    for (const std::string& pair : platform::Split(text, " ", platform::EmptyPieces::Drop))
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
    return bytes;
}
