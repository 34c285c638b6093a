// The scrolling lines over every screen: the lines of the player's group, and a new one as it comes.
#pragma once

#include <string>

#include "player/records/BroadcastRecords.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

struct OnGetBroadcast : GroupCall<"GAMESERVER_NOTICE", "OnGetBroadcast"> {
    Key<std::string, "GroupID"> GroupID;
    struct Reply {
        Key<BroadcastList, "broad"> broad;
    };
};

struct OnBroadUpdate : Push<"OnBroadUpdate"> {
    Key<BroadcastData, "data"> data;
};

}  // namespace QZ::Game::Calls
