#include "app/Ask.h"

#include "app/GlobalAPI.h"
#include "network/calls/MSGCFG.h"
#include "network/calls/NetManager.h"

namespace QZ::Game {

platform::Routine AskCell(std::string function, ReplyStep onReply, QZBase::KeyValues args) {
    return API().NetMgr->UserSvrCall(std::move(function), std::move(onReply), std::move(args));
}

// The event service is told the caller by the call layer, the ladder's calls lock by a name of their own, and the
// shop's calls carry the role's "UID" and wait under a key of their own.
platform::Routine AskGroup(std::string group, std::string function, ReplyStep onReply, QZBase::KeyValues args,
                           int wait) {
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
    if (wait <= 0) return net.SvrCall(group, group, std::move(function), std::move(onReply), std::move(args));
    return net.SvrCallEx(group, group, std::move(function), std::move(onReply),
                         [args = std::move(args), wait](GNetMessage& request) {
                             request.MSG().SetAll(args);
                             request.MSG().InnerKV.SetWait(wait);
                         });
}

}  // namespace QZ::Game
