// The empire service. For now the war's world (entering and leaving it, and the fights that it pushes) and the state
// of the hire events' award.
#pragma once

#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/NetManager.h"
#include "player/records/CountryWarRecords.h"

namespace QZ::Game {

class CountryManager : public BaseManager {
public:
    void OnInit();

    // `action` gets the fights in progress, only on success.
    platform::Routine OnEnterCountryWarWorld(platform::Handler<const std::vector<CountryWarFightGroup>&> action);
    platform::Routine OnQuitCountryWarWorld();
    // `action` gets the reply's "HireAwardState", or -1 when the call fails.
    platform::Routine GetHireAwardState(platform::Handler<int> action);

private:
    platform::Routine CallCountrySvr(std::string func, NetManager::ReplyHandler action, KeyValues args = {});
    void Net_OnNewCountryWarFight(const GNetMessage& push);
    void Net_OnCountryWarFightOver(const GNetMessage& push);
};

}  // namespace QZ::Game
