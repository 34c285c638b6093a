/*
 * Formats boss damage for the result screen.
 */
#include "battle/records/DungeonResultRecords.h"

#include <fmt/format.h>

namespace QZ::Game {

std::string WorldBossResultViewParams::MakeDamageStr(int damage) {
    constexpr int kTenThousand = 10'000;
    if (damage < kTenThousand) return std::to_string(damage);
    // Seven significant digits, without trailing zeros: 20000 is "2W" and 12345678 is "1234.568W".
    return fmt::format("{:.7g}W", static_cast<float>(damage) / static_cast<float>(kTenThousand));
}

}  // namespace QZ::Game
