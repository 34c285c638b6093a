// What the screens that list an award are opened with.
#pragma once

#include <optional>

#include "player/records/AwardResultData.h"

namespace QZ::Game {

struct AwardViewParam {
    int DropID = 0;
    std::optional<AwardResultData> ARData;
};

}  // namespace QZ::Game
