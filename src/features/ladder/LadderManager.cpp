#include "features/ladder/LadderManager.h"

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "network/calls/MSGCFG.h"

namespace QZ::Game {

Routine LadderManager::OnMMOUserInfo(int ouid, NetManager::ReplyHandler onReply) {
    // The service answers only a role logged in on this link, so the call carries no key of its own.
    co_await API().NetMgr->SvrCall(MSGCFG::GAMESERVER_LADDER, MSGCFG::GAMESERVER_LADDER, "OnMMOUser",
                                   [&](const GNetMessage& reply) {
                                       if (reply.Result() != 1) return GameLog("获取其他用户信息失败：{}", ouid);
                                       if (onReply) onReply(reply);
                                   },
                                   {{"OUID", ouid}});
}

}  // namespace QZ::Game
