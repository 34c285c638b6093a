// Sends a declared call over the game link as it stands, its keys from its declaration; the reply handler reads what
// it needs by `Calls::ReplyOf`. The player's requests add to this what the player is told of the outcome
// (player/requests/UserRequest.h); the layers below them send with this.
//
//     co_await Call(Calls::GetAreaList{.Acc = acc}, [](const GNetMessage& reply) { Show(ReplyOf<GetAreaList>(reply));
//     });
#pragma once

#include <string>
#include <utility>

#include "app/GlobalAPI.h"
#include "network/calls/NetManager.h"
#include "protocol/Declaration.h"

namespace QZ::Game {

// `more` adds what the request carries beside its keys, as a longer wait for its reply.
template <Calls::ToGroup Declared>
platform::Routine Call(const Declared& call, NetManager::ReplyHandler onReply, NetManager::FillStep more = {}) {
    const std::string group(Declared::kGroup);
    return API().NetMgr->SvrCallEx(group, group, std::string(Declared::kFunction), std::move(onReply),
                                   [values = Calls::Values(call), more = std::move(more)](GNetMessage& request) {
                                       request.MSG().SetAll(values);
                                       if (more) more(request);
                                   });
}

// To the player's own cell.
template <Calls::ToPlayerCell Declared>
platform::Routine Call(const Declared& call, NetManager::ReplyHandler onReply) {
    return API().NetMgr->UserSvrCall(std::string(Declared::kFunction), std::move(onReply), Calls::Values(call));
}

}  // namespace QZ::Game
