#include "features/mail/EmailManager.h"

#include "app/GlobalAPI.h"
#include "features/broadcasts/BroadcastManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "network/calls/MSGCFG.h"
#include "player/MyUserData.h"

namespace QZ::Game {

void EmailManager::OnInit() {
    auto& net = *API().NetMgr;
    net.RegNetMsg("OnEmail", this, &EmailManager::Net_OnEmail);
    net.RegNetMsg("OnEmailUpdate", this, &EmailManager::Net_OnEmailUpdate);
    net.RegNetMsg("OnNoticeUpdate", this, &EmailManager::Net_OnNoticeUpdate);
}

void EmailManager::OnClear() {
    mHasNotRead = false;
    mEmialNetKey = 0;
    mEmailNetUID = 0;
}

Routine EmailManager::CallEmailSvr(std::string func, NetManager::ReplyHandler action, KeyValues args) {
    args.emplace_back("UID", mEmailNetUID);
    args.emplace_back("NKey", mEmialNetKey);
    return API().NetMgr->SvrCall(MSGCFG::GAMESERVER_EMAIL, MSGCFG::GAMESERVER_EMAIL, std::move(func), std::move(action),
                                 std::move(args));
}

// ---- Unread mail

Routine EmailManager::AskNotRead() {
    co_await CallEmailSvr("IsHaveNotRead", [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return GameLogError("获取 Email 未读状态错误");
        mHasNotRead = reply.Get<int>("Has") == 1;
    });
}

void EmailManager::CheckUpdateMailRedState() { API().StartRoutine(UpdateMailRedState()); }

Routine EmailManager::UpdateMailRedState() {
    // A check in the background offers no reconnect: without a link it ends as one without a reply.
    if (API().NetMgr->IsConnected()) co_await AskNotRead();
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshMailRedState, "MailRedState", mHasNotRead);
    mIsInitReadState = true;
}

// ---- Pushes

Routine EmailManager::Net_OnEmail(GNetMessage message) {
    mEmialNetKey = message.Get<int>("NKey");
    mEmailNetUID = API().MyUser->UID;
    co_await AskNotRead();
    if (mHasNotRead && !mIsInitReadState) API().BroadcastMgr->HasNewEmail();
    mIsInitReadState = true;
}

void EmailManager::Net_OnEmailUpdate(const GNetMessage&) {
    GameLog("Net_OnEmailUpdate");
    API().BroadcastMgr->HasNewEmail();
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshMailRedState, "MailRedState", true);
}

void EmailManager::Net_OnNoticeUpdate(const GNetMessage&) {
    GameLog("<color=yellow>###### 客户端收到通知显示公告 </color>");
    API().StartRoutine(API().MyUser->CheckNotice());
}

// ---- Mail

Routine EmailManager::GetMoreEmailData(Mail data, platform::Handler<const Page&> action) {
    Page page;
    const KeyValues after = {{"sysid", data ? data->SysID : 0}, {"emailid", data ? data->EmailID : 0}};
    co_await CallEmailSvr(
        "GetEmailList",
        [&page](const GNetMessage& reply) {
            if (reply.Result() != 1) return;
            page.emplace();
            const auto list = reply.Get<EmailList>("list");
            if (!list) return;
            for (int key = 0; key < list->Count; ++key) {
                if (auto mail = list->EmailDic.Get<EmailData>(key)) page->push_back(std::make_shared<EmailData>(*mail));
            }
        },
        after);
    action(page);
}

Routine EmailManager::GetEmailInfo(Mail data) {
    if (!data || (!data->Info.empty() && data->EmailID != 0)) co_return;
    co_await CallEmailSvr("GetEmailInfo",
                          [&data](const GNetMessage& reply) {
                              if (reply.Result() != 1) return;
                              data->IsRead = 1;
                              data->Info = reply.Get<std::string>("info");
                              if (data->EmailID != 0) return;
                              data->EmailID = reply.Get<int>("emailid");
                              GameLog("GetEmailInfo 更新EmailId:{}", data->EmailID);
                          },
                          {{"sysid", data->SysID}, {"emailid", data->EmailID}});
}

}  // namespace QZ::Game
