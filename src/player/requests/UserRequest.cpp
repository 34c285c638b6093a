#include "player/requests/UserRequest.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "network/calls/NetManager.h"

namespace QZ::Game {
namespace {

void Succeed(const UserRequest& request, const GNetMessage& reply) {
    if (!request.Done.empty()) API().SysMessage_Green(std::string(request.Done));
    request.OnSuccess(reply);
    PlayEffect(request.Sound);
}

void Fail(const UserRequest& request, int errNo) {
    if (const std::string text = RequestErrorText(errNo, request.Failed, request.Errors); !text.empty()) {
        request.FailsInRed ? API().SysMessage_Red(text) : API().SysMessage_Green(text);
    }
    request.OnFailure(errNo);
}

}  // namespace

Routine Send(UserRequest request) {
    const auto onReply = [&](const GNetMessage& reply) {
        reply.Result() == 1 ? Succeed(request, reply) : Fail(request, reply.ErrNo());
    };
    co_await API().NetMgr->UserSvrCall(request.Function, onReply, request.Args);
}

}  // namespace QZ::Game
