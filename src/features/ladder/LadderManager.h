// The ladder service as the game reaches it: its service key, and the player-data services that battles build other
// players' fighters from.
#pragma once

#include <string>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/NetManager.h"

namespace QZ::Game {

class LadderManager : public BaseManager {
public:
    using Routine = platform::Routine;
    using ReplyHandler = NetManager::ReplyHandler;

    void OnInit();

    // Hands a successful reply, another player's fight profile, to `action`; a failure is shown and not handed on.
    Routine OnLoadLadderFightData(int ouid, ReplyHandler action);
    // One player whose power lies within [lowest, highest] and who is not among `excludes`, handed to `action`
    // likewise; a failure shows nothing.
    Routine OnLoadPlayerByPower(std::vector<int> powerRange, std::vector<int> excludes, ReplyHandler action);
    // Another player's looks for the world scene ("Level", "Nick", "Head", "Work", "Skills", "EquipShow"), handed to
    // `action` on success; a failure is only logged.
    Routine OnMMOUserInfo(int ouid, ReplyHandler action);

    int LadderMaxPower = 0;

private:
    // Sends at most one of each function at a time. "UID" and "NKey" always carry the service key.
    template <class Call>
    Routine CallLadderSvr(Call call, ReplyHandler onReply);
    void Net_OnLadder(const GNetMessage& message);
    void OnUpdateUserPower();

    int mLadderNetKey = 0;
    int mLadderNetUID = 0;
};

}  // namespace QZ::Game
