// Handlers and pushes of declared calls: the server answers and sends the same declaration that the client uses.
//
//     On<Calls::OnGetBroadcast>(server, [](const Calls::OnGetBroadcast& request, Call& call) { ... });
//     Push(session, Calls::OnGuideList{.CloseGuide = finished});
#pragma once

#include <concepts>
#include <string>

#include "protocol/Declaration.h"
#include "server/core/Call.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
// For the reply of success with the keys that a call declares.
#include "server/state/Players.h"

namespace QZ::Server {
namespace Detail {

template <class Declared, class Handler>
Router::Handler Typed(Handler handler) {
    return [handler](Call& call) {
        const auto request = Game::Calls::Read<Declared>(call.Request);
        if constexpr (std::invocable<Handler, const Declared&, Call&>) {
            return handler(request, call);
        } else {
            return handler(request);
        }
    };
}

}  // namespace Detail

// A call to a group that anyone may make, given the request read by its declaration.
template <Game::Calls::ToGroup Declared, class Handler>
void On(LocalServer& server, Handler handler) {
    server.On(std::string(Declared::kGroup), std::string(Declared::kFunction),
              Detail::Typed<Declared>(std::move(handler)));
}

// The same for a call that needs a role logged in on the link.
template <Game::Calls::ToGroup Declared, class Handler>
void OnRole(LocalServer& server, Handler handler) {
    server.OnRole(std::string(Declared::kGroup), std::string(Declared::kFunction),
                  Detail::Typed<Declared>(std::move(handler)));
}

// A call to the player's cell whose handler needs no player state of its own.
template <Game::Calls::ToPlayerCell Declared, class Handler>
void OnCell(LocalServer& server, Handler handler) {
    server.OnCell(std::string(Declared::kFunction), Detail::Typed<Declared>(std::move(handler)));
}

template <Game::Calls::Pushed Declared>
void Push(Session& session, const Declared& push) {
    session.Push(Declared::kFunction, Game::Calls::Values(push));
}

// ...once the client has seen the reply.
template <Game::Calls::Pushed Declared>
void PushAfterReply(Session& session, const Declared& push) {
    session.PushAfterReply(Declared::kFunction, Game::Calls::Values(push));
}

}  // namespace QZ::Server
