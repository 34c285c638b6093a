// A declared call whose caller reads the reply itself, over the game link, to the player's own cell or to a group
// whose service has the group's name. The player's requests that tell the player of the outcome go by `Send`
// (player/requests/UserRequest.h); the login and the start-up, below them, ask by this too.
//
//     co_await Ask(Calls::GetAreaList{.Acc = acc}, [](const GNetMessage& reply) {
//         Show(Calls::ReplyOf<Calls::GetAreaList>(reply));
//     });
#pragma once

#include <string>
#include <utility>

#include "foundation/records/Value.h"
#include "network/calls/GNetMessage.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "protocol/Declaration.h"

namespace QZ::Game {

using ReplyStep = platform::Handler<const GNetMessage&>;

// The roads of `Ask`. `wait`, in milliseconds, replaces the link's usual wait for the reply when it is positive.
platform::Routine AskCell(std::string function, ReplyStep onReply, QZBase::KeyValues args);
platform::Routine AskGroup(std::string group, std::string function, ReplyStep onReply, QZBase::KeyValues args,
                           int wait = 0);

// Without a reply the handler does not run.
template <class Call>
    requires Calls::ToPlayerCell<Call> || Calls::ToGroup<Call>
platform::Routine Ask(const Call& call, ReplyStep onReply) {
    if constexpr (Calls::ToGroup<Call>) {
        return AskGroup(std::string(Call::kGroup), std::string(Call::kFunction), std::move(onReply),
                        Calls::Values(call));
    } else {
        return AskCell(std::string(Call::kFunction), std::move(onReply), Calls::Values(call));
    }
}

// A group's call whose reply may take longer than the link's usual wait.
template <Calls::ToGroup Call>
platform::Routine Ask(const Call& call, ReplyStep onReply, int wait) {
    return AskGroup(std::string(Call::kGroup), std::string(Call::kFunction), std::move(onReply), Calls::Values(call),
                    wait);
}

}  // namespace QZ::Game
