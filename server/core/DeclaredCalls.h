// Installs the handler of a declared call, which is given the request read by its declaration, and the call itself
// where it asks for that too: `On<Calls::OnSendPhoneMessage>(server, Send)` with `Message Send(const
// Calls::OnSendPhoneMessage& request, Call& call)`. Sends a declared push: `Push(session, Calls::OnGuideList{...})`.
#pragma once

#include <concepts>
#include <string>

#include "protocol/Declaration.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"

namespace QZ::Server {

namespace Detail {

template <class Declared, class Handler>
Router::Handler Reading(Handler handler) {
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

// A reply of success with the keys that its call declares.
template <class Reply>
    requires(!std::convertible_to<Reply, KeyValues>)
Message Ok(const Reply& reply) {
    return Ok(Game::Calls::Values(reply));
}

// As `LocalServer::On`: anyone may make it.
template <Game::Calls::ToGroup Declared, class Handler>
void On(LocalServer& server, Handler handler) {
    server.On(std::string(Declared::kGroup), std::string(Declared::kFunction),
              Detail::Reading<Declared>(std::move(handler)));
}

// As `LocalServer::OnRole`: a role must be logged in on the link.
template <Game::Calls::ToGroup Declared, class Handler>
void OnRole(LocalServer& server, Handler handler) {
    server.OnRole(std::string(Declared::kGroup), std::string(Declared::kFunction),
                  Detail::Reading<Declared>(std::move(handler)));
}

// As `LocalServer::OnCell`, for a call that works on no player's state.
template <Game::Calls::ToPlayerCell Declared, class Handler>
void OnCell(LocalServer& server, Handler handler) {
    server.OnCell(std::string(Declared::kFunction), Detail::Reading<Declared>(std::move(handler)));
}

template <Game::Calls::Pushed Declared>
void Push(Session& session, const Declared& push) {
    session.Push(Declared::kFunction, Game::Calls::Values(push));
}

// ...once the client has seen the reply to the call that it answers.
template <Game::Calls::Pushed Declared>
void PushAfterReply(Session& session, const Declared& push) {
    session.PushAfterReply(Declared::kFunction, Game::Calls::Values(push));
}

}  // namespace QZ::Server
