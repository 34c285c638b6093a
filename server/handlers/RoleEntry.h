// What a role's client is told of the role as a whole: its entry, and again after a change of class.
#pragma once

#include "foundation/records/Value.h"

namespace QZ::Server {

class LocalServer;
class Session;
struct PlayerRecord;
struct Role;

// The values of the push "OnUserBaseInfo". Fills in what a role saved before them lacks of the idle treasure and the
// collection book.
QZBase::KeyValues BaseInfoValues(LocalServer& server, const Session& session, int uid, PlayerRecord& record,
                                 const Role& role);

}  // namespace QZ::Server
