// What a month card adds to the limits of stamina.
#pragma once

#include <string_view>
#include <vector>

#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct PhysicalStrengthAdderConfig {
    MonthCardKind RequiredMonthCardKind{};
    int LimitAdder = 0;
    int RecoverLimitAdder = 0;

    bool operator==(const PhysicalStrengthAdderConfig&) const = default;

    // From "Card1:20:5|2:40:10". It skips what is malformed, and all but the first entry of a card.
    static std::vector<PhysicalStrengthAdderConfig> ParseList(std::string_view text);
    // From the parameter table.
    static std::vector<PhysicalStrengthAdderConfig> Load();
};

}  // namespace QZ::Game
