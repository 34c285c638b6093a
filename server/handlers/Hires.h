// The hire events: a boss event that the role enters with up to two hired players of its empire beside it. The entry
// checks and pays the hire, a won fight settles it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "player/records/UserGameEventData.h"
#include "protocol/Empires.h"
#include "server/core/Call.h"

namespace QZ::Server {

class LocalServer;
class Player;
struct PlayerRecord;

// Refuses an entry whose teammates are not hireable by the role, or whose hire it cannot pay, and pays it, unless
// `owed` tells that the hire's price is owed to the role by a battle that it lost before its end. That price as the
// battles keep it, "hire ITEM COUNT"; empty when none is hired or the hire is free.
std::string PayHires(Call& call, PlayerRecord& record, const Game::UserGameEventData& event,
                     const std::function<bool(const std::string& price)>& owed);
// After a won fight with hired teammates: each hire earns its popularity and the event's hire drop is given. The hire
// result to tell the role; none without hires.
std::optional<Game::Calls::OnGetHireEventOver> SettleHires(LocalServer& server, Player& player,
                                                           const Game::UserGameEventData& event);

}  // namespace QZ::Server
