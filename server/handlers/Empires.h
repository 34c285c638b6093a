// The empire service: which empire each role belongs to, the roles' sign-on with the key that its calls bring back,
// their member records, the empires with their pages of members, joining and leaving. A new role is enrolled at once,
// into the empire with the fewest members, so that it meets players of its own to hire; a role that has left stays out
// until it joins again. The players of the population each belong to one empire, in turn.
#pragma once

#include <string>

#include "server/core/DeclaredCalls.h"

namespace QZ::Server {

class LocalServer;

// The empire of a player of the population: each belongs to one of table "country", in turn. 0 without empires.
int PopulationEmpire(int uid);
// The empire of a role, 0 for none.
int EmpireOf(LocalServer& server, int uid);

// Tells the role's client, if it is online, its member record anew.
void TellMember(LocalServer& server, int uid);

// Refuses a call of the empire service that does not bring the caller's UID and the key of its sign-on.
void RequireCountryKey(const Call& call, int uid, int key);

// A call of the empire service, given its request, once the key is checked.
template <class Declared, class Handler>
void OnCountryCall(LocalServer& server, Handler handler) {
    OnRole<Declared>(server, [handler](const Declared& request, Call& call) {
        RequireCountryKey(call, request.UID, request.NKey);
        return handler(request, call);
    });
}

}  // namespace QZ::Server
