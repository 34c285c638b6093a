// What the replies of several requests do on the screen.
#pragma once

#include <optional>
#include <string_view>

#include "player/records/AwardResultData.h"

namespace QZ::Game {

void RaiseEvent(std::string_view event);
// Opens the screen that lists it, over whatever is open.
void ShowAward(const std::optional<AwardResultData>& award);
// Has the award's last item fly to the head bar.
void FlyToHeadBar(const std::optional<AwardResultData>& award);

}  // namespace QZ::Game
