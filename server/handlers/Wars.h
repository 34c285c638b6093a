// The empire war, which every role shares while the server runs: one war at a time between two empires, readied for
// sign-up, then fought until its end, each stage on the server's clock. The developer's calls step it at once.
#pragma once

#include <optional>

#include "player/records/CountryWarRecords.h"

namespace QZ::Server {

class LocalServer;

enum class WarStep { None, Ready, Fighting };

WarStep WarStepNow(LocalServer& server);
// Readies a war of the empire of `uid` against another, telling the members of both; false while one is held or the
// role is in no empire.
bool ReadyWar(LocalServer& server, int uid);
// The fights begin now; false without a readied war.
bool FightWar(LocalServer& server);
// Back to sign-up, with the scores and the day's challenges cleared; false without a war.
bool ResetWar(LocalServer& server);
// Ends the war and hands out its awards; false without one.
bool CloseWar(LocalServer& server);

// The war of the role's empire and the role's record in it, as its sign-on reads them.
std::optional<Game::CountryWar> WarOfRole(LocalServer& server, int uid);
std::optional<Game::CountryWWUser> WarRecordOf(LocalServer& server, int uid);

}  // namespace QZ::Server
