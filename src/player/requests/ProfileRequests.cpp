// The requests of the player's head picture, the notices and the world scene.
#include "app/GlobalAPI.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Profile.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Empty after a failure, and without the records that cannot be read.
template <class Record>
std::vector<Record> ListOf(const GNetMessage& reply, const MemoryStreamIntDic& records) {
    std::vector<Record> list;
    // The result is tested before any record is read, so a failed reply gives an empty list even
    // if it carries records.
    if (reply.Result() != 1) return list;
    for (auto& record : records.ToIMSList<Record>()) {
        if (record) list.push_back(std::move(*record));
    }
    return list;
}

}  // namespace

Routine MyUserData::SetHeadIcon(std::string head, int helperid) {
    // Capturing by reference works because the Ask is awaited: the coroutine's frame, with head in
    // it, lives until the reply has been handled. The picture is stored only after the server
    // accepts it.
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "设置失败:", Calls::kHeadErrors.List());
        HeadIcon = head;
    };
    co_await Ask(Calls::OnSetHead{.Head = head, .HelperID = helperid}, onReply);
}

Routine MyUserData::SetHeadFrame(std::string frame, Handler<bool> action) {
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "设置失败:", Calls::kHeadErrors.List());
        HeadFrame = frame;
        // Runs only on success. After a refusal the player sees the error, and action isn't called
        // at all.
        action(true);
    };
    co_await Ask(Calls::OnSetHeadFrame{.HeadFrame = frame}, onReply);
}

// The mail manager runs this again on the push "OnNoticeUpdate".
Routine MyUserData::CheckNotice() {
    using Call = Calls::OnGetNoticeList;
    co_await Ask(Call{}, [](const GNetMessage& reply) {
        const auto notices = Calls::ReplyOf<Call>(reply).data.Value;
        // A failure, a missing record or a negative count ends quietly. A count of 0 still opens
        // the view, which gets the whole reply and not just the list.
        if (reply.Result() != 1 || !notices || notices->Count < 0) return;
        API().ViewMgr->Open(ViewList::NoticeView, ViewParams::NotCloseOher(reply));
    });
}

Routine MyUserData::OnGetActivityNoticeData(Handler<const std::vector<ActivityNoticeData>&> action) {
    using Call = Calls::OnGetActivityNoticeList;
    const auto onReply = [&](const GNetMessage& reply) {
        // A failed reply also reaches action, as an empty list and with no message, so the caller
        // can't tell it from having no notices.
        action(ListOf<ActivityNoticeData>(reply, Calls::ReplyOf<Call>(reply).DataList));
    };
    co_await Ask(Call{.SID = SID}, onReply);
}

Routine MyUserData::LoadMMOBaseInfo(Handler<const std::optional<MMOUserBaseInfo>&> action) {
    std::optional<MMOUserBaseInfo> info;
    using Call = Calls::OnLoadBaseMMOInfo;
    co_await Ask(Call{}, [&](const GNetMessage& reply) {
        if (reply.Result() == 1) info = Calls::ReplyOf<Call>(reply).MMODB.Value;
    });
    // Called after the wait and outside the handler, so the caller gets an answer for a failure
    // too: info is then still none.
    action(info);
}

Routine MyUserData::OnGetMMOList(Handler<const std::vector<MMOUserFightLog>&> action) {
    std::vector<MMOUserFightLog> fights;
    using Call = Calls::OnGetMMOList;
    co_await Ask(Call{}, [&](const GNetMessage& reply) {
        // The handler only fills the local list. The callback follows once the wait is over, with
        // an empty list after a failure.
        fights = ListOf<MMOUserFightLog>(reply, Calls::ReplyOf<Call>(reply).DList);
    });
    action(fights);
}

}  // namespace QZ::Game
