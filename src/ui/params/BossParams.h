// What the boss events' screens are opened with: the hire screen from the adventure's card, the hire ranking from
// the main screen's button page, the hire result from the empire service's push. Each opens them by their keys, so the
// records lie where both can reach them.
#pragma once

#include <optional>

#include "player/records/AwardResultData.h"
#include "player/records/RewardRecords.h"
#include "player/records/UserGameEventData.h"

namespace QZ::Game {

// The hire screen: the boss event to be entered.
struct EventBossParamsData {
    UserGameEventData eventData;
};

// The hire ranking, from the main screen's button page: the hire award's state (0 while an award waits).
struct HireRankViewParamData {
    int awardState = -1;
};

// The hire result.
struct HireGetAwardResultData {
    std::optional<UserHireEventInfo> hireEventInfo;
    std::optional<AwardResultData> AwardData;
};

}  // namespace QZ::Game
