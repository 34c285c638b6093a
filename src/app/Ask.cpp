#include "app/Ask.h"

#include "app/GlobalAPI.h"
#include "network/calls/NetManager.h"

namespace QZ::Game {

platform::Routine AskCell(std::string function, ReplyStep onReply, QZBase::KeyValues args) {
    return API().NetMgr->UserSvrCall(std::move(function), std::move(onReply), std::move(args));
}

platform::Routine AskGroup(std::string group, std::string function, ReplyStep onReply, QZBase::KeyValues args,
                           int wait) {
    if (wait <= 0) return API().NetMgr->SvrCall(group, group, std::move(function), std::move(onReply), std::move(args));
    return API().NetMgr->SvrCallEx(group, group, std::move(function), std::move(onReply),
                                   [args = std::move(args), wait](GNetMessage& request) {
                                       request.MSG().SetAll(args);
                                       request.MSG().InnerKV.SetWait(wait);
                                   });
}

}  // namespace QZ::Game
