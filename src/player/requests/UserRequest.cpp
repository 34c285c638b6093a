#include "player/requests/UserRequest.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "network/calls/MSGCFG.h"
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

Routine AskCell(std::string function, ReplyStep onReply, KeyValues args) {
    return API().NetMgr->UserSvrCall(std::move(function), std::move(onReply), std::move(args));
}

// The event service is told the caller by the call layer, the ladder's calls lock by a name of their own, and the
// shop's calls carry the role's "UID" and wait under a key of their own.
Routine AskGroup(std::string group, std::string function, ReplyStep onReply, KeyValues args) {
    NetManager& net = *API().NetMgr;
    if (group == MSGCFG::GAMEEVENT_MGR)
        return net.GameEventCall(std::move(function), std::move(onReply), std::move(args));
    if (group == MSGCFG::GAMESERVER_SHOP)
        return net.GameShopCall(std::move(function), std::move(onReply), std::move(args));
    if (group == MSGCFG::GAMESERVER_LADDER) {
        NetCallLockTips lock{.LockKey = "LSC_" + function};
        return net.SvrCallWithLockEx(group, group, std::move(function), std::move(lock), std::move(onReply),
                                     [args = std::move(args)](GNetMessage& request) { request.MSG().SetAll(args); });
    }
    return net.SvrCall(group, group, std::move(function), std::move(onReply), std::move(args));
}

}  // namespace QZ::Game
