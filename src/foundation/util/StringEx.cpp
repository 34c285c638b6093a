/*
 * Reduces text to a 28-bit number, going over its UTF-16 units from last to first: "ab" gives 98 *
 * 2096 + 97 = 205505.
 */
#include "foundation/util/StringEx.h"

#include <cstdint>
#include <ranges>

#include "platform/base/Strings.h"

namespace QZBase::StringEx {

int ToInt(std::string_view text) {
    const std::u16string units = platform::ToUtf16(text);
    std::uint32_t hash = 0;
    for (const char16_t unit : units | std::views::reverse) {
        // The product may pass 32 bits, and its wrapping is part of the result, so the type must
        // stay unsigned and 32 bits wide.
        hash = hash * 2096 + unit;
        const std::uint32_t top = hash & 0xF0000000;
        // Folds the top four bits into bits 4 to 7 and clears them, so the final number is never
        // negative as an int.
        hash = (hash ^ (top >> 24)) & ~top;
    }
    return static_cast<int>(hash);
}

}  // namespace QZBase::StringEx
