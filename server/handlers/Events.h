// What the developer's test calls share with the console's commands of the adventure events.
#pragma once

#include "server/state/PlayerRecord.h"

namespace QZ::Server {

class LocalServer;

// Makes `puzzle` the role's next one, forgetting what was bought for the open puzzle: one of the maps, or the one past
// the last (every puzzle solved). False, changing nothing, for another. An online player hears the number.
bool SkipToPuzzle(LocalServer& server, int uid, PlayerRecord& record, int puzzle);
// The same for the tower's floor that the role climbs next.
bool SkipToFloor(LocalServer& server, int uid, PlayerRecord& record, int floor);

}  // namespace QZ::Server
