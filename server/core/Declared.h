// Handlers of declared calls: each is given the request read by its declaration, and the call itself and what else its
// road gives where it asks for them, and answers a declared reply with `Ok`.
//
//     Message Login(const Calls::OnUserLogin& request, Call& call);
//     const Feature kLogin([](LocalServer& server) { On<Calls::OnUserLogin>(server, Login); });
#pragma once

#include <concepts>
#include <string>

#include "protocol/Declaration.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {

namespace Calls = Game::Calls;

// The handler of a road that gives `Call&` and then `rest`, made of one that takes the request first. One that needs
// nothing of the request, as for a call without keys, may leave it out.
template <class Declared, class Handler>
auto ReadFirst(Handler handler) {
    return [handler](Call& call, auto&... rest) -> Message {
        if constexpr (std::invocable<Handler, Call&, decltype(rest)...>) {
            return handler(call, rest...);
        } else {
            const auto request = Calls::Read<Declared>(call.Request);
            if constexpr (std::invocable<Handler, const Declared&, Call&, decltype(rest)...>) {
                return handler(request, call, rest...);
            } else {
                return handler(request, rest...);
            }
        }
    };
}

// A call that anyone may make.
template <Calls::ToGroup Declared, class Handler>
void On(LocalServer& server, Handler handler) {
    server.On(std::string(Declared::kGroup), std::string(Declared::kFunction), ReadFirst<Declared>(handler));
}

// A call that needs a role logged in on the link.
template <Calls::ToGroup Declared, class Handler>
void OnRole(LocalServer& server, Handler handler) {
    server.OnRole(std::string(Declared::kGroup), std::string(Declared::kFunction), ReadFirst<Declared>(handler));
}

// A call to the player's own cell that changes no state of the role's; `OnPlayerCell` is for those that do.
template <Calls::ToPlayerCell Declared, class Handler>
void OnCell(LocalServer& server, Handler handler) {
    server.OnCell(std::string(Declared::kFunction), ReadFirst<Declared>(handler));
}

// A reply of success with the keys that its call declares.
template <class Reply>
    requires(!std::convertible_to<Reply, KeyValues>)
Message Ok(const Reply& reply) {
    return Ok(Calls::Values(reply));
}

}  // namespace QZ::Server
