// The requests of the player's head picture, the notices and the world scene.
#include "app/GlobalAPI.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "ui/messages/RequestErrors.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr RequestError kHeadErrors[] = {{10011, "尚未获得"}};

Routine NoticeCall(std::string func, NetManager::ReplyHandler onReply, KeyValues args = {}) {
    return API().NetMgr->SvrCall(MSGCFG::GAMESERVER_NOTICE, MSGCFG::GAMESERVER_NOTICE, std::move(func),
                                 std::move(onReply), std::move(args));
}

// Empty after a failure, and without the records that cannot be read.
template <class Record>
std::vector<Record> ListOf(const GNetMessage& reply, std::string_view key) {
    std::vector<Record> list;
    if (reply.Result() != 1) return list;
    for (auto& record : reply.Get<MemoryStreamIntDic>(key).ToIMSList<Record>()) {
        if (record) list.push_back(std::move(*record));
    }
    return list;
}

}  // namespace

Routine MyUserData::SetHeadIcon(std::string head, int helperid) {
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "设置失败:", kHeadErrors);
        HeadIcon = head;
    };
    co_await API().NetMgr->UserSvrCall("OnSetHead", onReply, {{"Head", head}, {"HelperID", helperid}});
}

Routine MyUserData::SetHeadFrame(std::string frame, Handler<bool> action) {
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "设置失败:", kHeadErrors);
        HeadFrame = frame;
        action(true);
    };
    co_await API().NetMgr->UserSvrCall("OnSetHeadFrame", onReply, {{"HeadFrame", frame}});
}

// The mail manager runs this again on the push "OnNoticeUpdate".
Routine MyUserData::CheckNotice() {
    co_await NoticeCall("OnGetNoticeList", [](const GNetMessage& reply) {
        const auto notices = reply.Get<NoticeList>("data");
        if (reply.Result() != 1 || !notices || notices->Count < 0) return;
        API().ViewMgr->Open(ViewList::NoticeView, ViewParams::NotCloseOher(reply));
    });
}

Routine MyUserData::OnGetActivityNoticeData(Handler<const std::vector<ActivityNoticeData>&> action) {
    const auto onReply = [&](const GNetMessage& reply) { action(ListOf<ActivityNoticeData>(reply, "DataList")); };
    co_await NoticeCall("OnGetActivityNoticeList", onReply, {{"SID", SID}});
}

Routine MyUserData::LoadMMOBaseInfo(Handler<const std::optional<MMOUserBaseInfo>&> action) {
    std::optional<MMOUserBaseInfo> info;
    co_await API().NetMgr->UserSvrCall("OnLoadBaseMMOInfo", [&](const GNetMessage& reply) {
        if (reply.Result() == 1) info = reply.Get<MMOUserBaseInfo>("MMODB");
    });
    action(info);
}

Routine MyUserData::OnGetMMOList(Handler<const std::vector<MMOUserFightLog>&> action) {
    std::vector<MMOUserFightLog> fights;
    co_await API().NetMgr->UserSvrCall(
        "OnGetMMOList", [&](const GNetMessage& reply) { fights = ListOf<MMOUserFightLog>(reply, "DList"); });
    action(fights);
}

}  // namespace QZ::Game
