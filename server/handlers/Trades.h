// Trade runs of the empire service: a member's caravan to a partner empire with two escorts, its daily counts, the
// price of its rest of time and of a reset, its award when it is claimed, and the caravans that the members of the
// population run on a cycle of their own, which the map lists.
#pragma once

#include "player/records/CountryBusiRecords.h"

namespace QZ::Server {

class LocalServer;

// The role's run, or an empty one already claimed when it has none, so that the client shows no run.
Game::CountryBusiData TradeRun(LocalServer& server, int uid);
// Its counts of today; zero counts of today when it has none.
Game::ConutryBusiCount TradeCounts(LocalServer& server, int uid);

}  // namespace QZ::Server
