// The rules of the battle team's places, which the wear request and the console share.
#pragma once

#include "server/state/PlayerRecord.h"

namespace QZ::Server {

// Refuses, with nothing changed, a position without a companion or one who supports a pet.
void WearHelper(PlayerRecord& record, int bagPos);
// Refuses an empty place, and a bag without room.
void TakeOffHelper(PlayerRecord& record, int slotIndex);

}  // namespace QZ::Server
