// The developer's test calls, which the debug console of the game sends: a role holds the debug right while the
// server's debug switch is on (the one that the center tells starting clients of) and the operator has granted it
// the right (`DebugRights`), and every test call of a role without it is refused with nothing changed, whatever the
// client sends.
#pragma once

#include <string>

#include "protocol/Developer.h"
#include "server/core/DeclaredCalls.h"
#include "server/handlers/Empires.h"
#include "server/state/Players.h"

namespace QZ::Server {

bool HoldsDebugRight(LocalServer& server, int uid);
// Refuses the call with `Calls::kNoDebugRight`.
void RequireDebugRight(const Call& call);

// As `OnCell`, `OnPlayerCell` and `OnCountryCall`, for a test call.
template <Calls::ToPlayerCell Declared, class Handler>
void OnTestCell(LocalServer& server, Handler handler) {
    server.OnCell(std::string(Declared::kFunction), [inner = Detail::Reading<Declared>(handler)](Call& call) {
        RequireDebugRight(call);
        return inner(call);
    });
}
template <Calls::ToPlayerCell Declared, class Handler>
void OnTestPlayerCell(LocalServer& server, Handler handler) {
    OnPlayerCell(server, std::string(Declared::kFunction),
                 [inner = Detail::Reading<Declared>(handler)](Call& call, Player& player) {
                     RequireDebugRight(call);
                     return inner(call, player);
                 });
}
template <class Declared, class Handler>
void OnCountryTestCall(LocalServer& server, Handler handler) {
    OnCountryCall<Declared>(server, [handler](const Declared& request, Call& call) {
        RequireDebugRight(call);
        return handler(request, call);
    });
}

}  // namespace QZ::Server
