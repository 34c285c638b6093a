// The notice board's own call, for the text of one notice, and the push that tells of a new board.
#pragma once

#include <string>

#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

struct OnGetNoticeInfo : GroupCall<"GAMESERVER_NOTICE", "OnGetNoticeInfo"> {
    Key<int, "msgid"> msgid;
    struct Reply {
        Key<std::string, "info"> info;
    };
};

// The notices changed: the client asks for them again.
struct OnNoticeUpdate : Push<"OnNoticeUpdate"> {};

}  // namespace QZ::Game::Calls
