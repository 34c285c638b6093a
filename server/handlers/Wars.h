// The empire war, which every role shares while the server runs: one war at a time between two empires, readied for
// sign-up, then fought until its end, each stage on the server's clock. The developer's calls step it at once.
#pragma once

#include <optional>
#include <utility>
#include <vector>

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

// The two empires of the war while it is fought; none otherwise.
std::optional<std::pair<int, int>> FoughtWar(LocalServer& server);
// Who fights for `empire`: its signed-up roles, then the players of the population who belong to it.
std::vector<int> WarFightersOf(LocalServer& server, int empire);
// A fight that the server plays out between two fighters who are not in a battle: scored and logged as a
// challenge's battle is; false when the war no longer holds it (over, or one side without morale).
bool SettleWarFight(LocalServer& server, int attacker, int defender, bool attackerWon);
Game::CountryWarFightGroupUser WarFighter(LocalServer& server, int uid);

// The war's world shows the fights in progress: one starts with its key, ends with its winner.
int ShowWorldFight(LocalServer& server, int attacker, int defender);
void EndWorldFight(LocalServer& server, int key, int winner);

// The war of the role's empire and the role's record in it, as its sign-on reads them.
std::optional<Game::CountryWar> WarOfRole(LocalServer& server, int uid);
std::optional<Game::CountryWWUser> WarRecordOf(LocalServer& server, int uid);

}  // namespace QZ::Server
