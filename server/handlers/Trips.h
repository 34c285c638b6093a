// The dimension trips as the adventure events see them: an event of a trip's stop is the server's own record, entered
// for trip points and done once, and the stop can be rescued when its three events are done.
#pragma once

#include <optional>

#include "foundation/util/DateTime.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Events.h"
#include "server/state/PlayerRecord.h"

namespace QZ::Server {

// The server's copy of the event of the current stop that `sent` names. Refuses one that is no event of the stop
// waiting to be done (11014), and takes the trip points of its first entry (12026).
Game::UserGameEventData EnterTripEvent(PlayerRecord& record, const Game::UserGameEventData& sent, QZBase::DateTime now);
// The events of the current stop that were drawn on an earlier server day and not entered lose what they were: the
// role sees an empty event and asks for new ones ("OnTryReGetEvent"). True when any did.
bool LapseTripEvents(PlayerRecord& record, QZBase::DateTime now);
// Marks the stop's event done; the push that tells it, or none for an event that is no event of the stop.
std::optional<Game::Calls::OnCompleteTripEvent> FinishTripEvent(PlayerRecord& record,
                                                                const Game::UserGameEventData& event);

}  // namespace QZ::Server
