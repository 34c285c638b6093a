// The ladder service's calls. For now only the one that the world scene needs: another player's looks.
#pragma once

#include "foundation/managers/BaseManager.h"
#include "network/calls/NetManager.h"

namespace QZ::Game {

class LadderManager : public BaseManager {
public:
    // The reply, with "Level", "Nick", "Head", "Work", "Skills" and "EquipShow", reaches `onReply` only on success.
    platform::Routine OnMMOUserInfo(int ouid, NetManager::ReplyHandler onReply);
};

}  // namespace QZ::Game
