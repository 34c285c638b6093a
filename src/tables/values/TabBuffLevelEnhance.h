// How a buff grows with its level.
#pragma once

#include <string>

#include "tables/values/CellEnums.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

// type:start:each:percent[:max]
struct TabBuffLevelEnhance {
    BUFFLevelEnhance EnhanceType = BUFFLevelEnhance::Null;
    int StartLevel = 1;
    int EachLevel = 1;
    float EnhancePercent = 0;  // a fraction: 0.05 is 5% a step
    int MaxLevel = 0;          // 0: no limit of its own

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

}  // namespace QZ::Game
