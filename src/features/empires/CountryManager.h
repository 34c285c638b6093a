// The empire service. For now the war's world (entering and leaving it, and the fights that it pushes) and the hire
// events: the players that a boss event may hire, the popularity ranking and its award.
#pragma once

#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/NetManager.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/PlayerCards.h"
#include "player/records/RewardRecords.h"

namespace QZ::Game {

class CountryManager : public BaseManager {
public:
    void OnInit();

    // `action` gets the fights in progress, only on success.
    platform::Routine OnEnterCountryWarWorld(platform::Handler<const std::vector<CountryWarFightGroup>&> action);
    platform::Routine OnQuitCountryWarWorld();

    // ---- Hire events. A failed list or ranking calls nothing back, so the caller keeps what it had.

    platform::Routine GetEventBossPlayerList(platform::Handler<const std::vector<FightUser>&> callback);
    // Called back after every reply.
    platform::Routine GetEventBossAward(platform::Handler<> callback);
    // 0 while an award waits; -1 when the request failed. Always called back.
    platform::Routine GetHireAwardState(platform::Handler<int> callback);
    // The ranking, and the player's own popularity.
    platform::Routine GetHireRankListData(platform::Handler<const std::vector<HireRankData>&, int> callback);

private:
    platform::Routine CallCountrySvr(std::string func, NetManager::ReplyHandler action, KeyValues args = {});
    void Net_OnNewCountryWarFight(const GNetMessage& push);
    void Net_OnCountryWarFightOver(const GNetMessage& push);
    void Net_OnGetHireEventOver(const GNetMessage& push);
};

}  // namespace QZ::Game
