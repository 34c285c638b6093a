// The seven-day sign-in of a role: its week begins on the server day of its first entry and ends just before the
// same hour seven days later, and each day that the role enters is signed.
#pragma once

#include "foundation/util/DateTime.h"
#include "server/state/PlayerRecord.h"

namespace QZ::Server {

// Starts the week when the role has none yet, and signs the current day. True when the record changed.
bool SignInToday(PlayerRecord& record, int uid, QZBase::DateTime now);

}  // namespace QZ::Server
