// What the shared screen of the rewards just received is opened with.
#pragma once

#include <optional>

#include "player/records/AwardResultData.h"

namespace QZ::Game {

struct CommonAwardParams {
    std::optional<AwardResultData> Awards;
    // True only for the chest of an adventure event.
    bool isEventEnd = false;
};

}  // namespace QZ::Game
