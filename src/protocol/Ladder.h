// The player-data service of the ladder, which gives other players' fight profiles and looks to the battles and the
// world scene, and the ladder's sign-on push. Each call carries the access number of the setting, when there is one,
// then the role and the key that "OnLadder" handed it; the service refuses a call without the number.
//
// The replies are profiles, which the battles read as a whole.
#pragma once

#include <optional>
#include <vector>

#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

template <Name F>
struct PlayerDataCall : GroupCall<"GAMESERVER_LADDER", F> {
    Key<int, "OUID"> OUID;
    MaybeKey<int, "ILKey"> ILKey;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
};

// A player's fight profile, and a player's looks.
using OnLFData = PlayerDataCall<"OnLFData">;
using OnMMOUser = PlayerDataCall<"OnMMOUser">;

// The profile of a player whose power lies in the range, "OUID" among its keys.
struct OnPowerPlayerData : GroupCall<"GAMESERVER_LADDER", "OnPowerPlayerData"> {
    Key<std::vector<int>, "PowerRange"> PowerRange;
    Key<std::vector<int>, "Exclude"> Exclude;
    MaybeKey<int, "ILKey"> ILKey;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
};

// The key of the service's calls, and the highest power that the ladder has seen.
struct OnLadder : Push<"OnLadder"> {
    Key<int, "NKey"> NKey;
    Key<int, "MaxPower"> MaxPower;
};

}  // namespace QZ::Game::Calls
