// How the server group screen is opened, and how it reports the chosen server.
#pragma once

#include <string>

#include "platform/base/Signal.h"

namespace QZ::Game {

// The chosen server's id, or the empty text when the screen closes without a choice.
using SelSvrGroup = platform::Handler<const std::string&>;

struct SvrGroupInitParams {
    // The server that the player is on now, when opened in the game.
    std::string CurSvrID;
    SelSvrGroup SelSvrGroupFuns;
    // A choice switches servers at once where it needs to.
    bool isImmediatelyEnter = true;
    // Opened from the function buttons of the game: the screen sits 50 higher.
    bool isSettingViewEnter = false;
};

}  // namespace QZ::Game
