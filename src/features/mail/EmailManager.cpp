/*
 * Holds the mail key and the unread flag of the current login, and turns mail service replies into
 * records for the mail screen. The Net_OnEmail push stores the key and the role before its first
 * question, since CallEmailSvr writes both into the requests it sends. Background checks ask the
 * same question and pass the flag on to listeners. Requests for pages and texts work on shared
 * records, so what a reply changes is seen wherever the record is held.
 */
#include "features/mail/EmailManager.h"

#include "app/GlobalAPI.h"
#include "features/broadcasts/BroadcastManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "protocol/Mail.h"
#include "protocol/Notices.h"

namespace QZ::Game {

void EmailManager::OnInit() {
    auto& net = *API().NetMgr;
    net.RegNetMsg<Calls::OnEmail>(this, &EmailManager::Net_OnEmail);
    net.RegNetMsg<Calls::OnEmailUpdate>(this, &EmailManager::Net_OnEmailUpdate);
    net.RegNetMsg<Calls::OnNoticeUpdate>(this, &EmailManager::Net_OnNoticeUpdate);
}

void EmailManager::OnClear() {
    mHasNotRead = false;
    mEmialNetKey = 0;
    mEmailNetUID = 0;
}

// ---- Unread mail

Routine EmailManager::AskNotRead() {
    co_await CallEmailSvr(Calls::IsHaveNotRead{}, [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return GameLogError("获取 Email 未读状态错误");
        mHasNotRead = Calls::ReplyOf<Calls::IsHaveNotRead>(reply).Has == 1;
    });
}

void EmailManager::CheckUpdateMailRedState() { API().StartRoutine(UpdateMailRedState()); }

// Listeners are told the last known flag even without a link or after a failed question. Setting
// mIsInitReadState here also keeps a later Net_OnEmail from adding the new-mail line.
Routine EmailManager::UpdateMailRedState() {
    // A check in the background offers no reconnect: without a link it ends as one without a reply.
    if (API().NetMgr->IsConnected()) co_await AskNotRead();
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshMailRedState, "MailRedState", mHasNotRead);
    mIsInitReadState = true;
}

// ---- Pushes

Routine EmailManager::Net_OnEmail(GNetMessage message) {
    mEmialNetKey = Calls::Read<Calls::OnEmail>(message).NKey;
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
    // Stays empty when the service refuses, while a success without a list gives a page of no
    // mails; the caller can tell the two apart.
    Page page;
    const Calls::GetEmailList after{.sysid = data ? data->SysID : 0, .emailid = data ? data->EmailID : 0};
    co_await CallEmailSvr(after, [&page](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        page.emplace();
        const auto list = Calls::ReplyOf<Calls::GetEmailList>(reply).list.Value;
        if (!list) return;
        // Keys run from 0 to Count - 1, and a key without a mail is skipped. The copy gives each
        // mail a record that outlives the reply.
        for (int key = 0; key < list->Count; ++key) {
            if (auto mail = list->EmailDic.Get<EmailData>(key)) page->push_back(std::make_shared<EmailData>(*mail));
        }
    });
    action(page);
}

Routine EmailManager::GetEmailInfo(Mail data) {
    // A mail that has its text but still has EmailID 0 is asked for again, because a claim needs
    // the id that the reply brings.
    if (!data || (!data->Info.empty() && data->EmailID != 0)) co_return;
    using Call = Calls::GetEmailInfo;
    co_await CallEmailSvr(Call{.sysid = data->SysID, .emailid = data->EmailID}, [&data](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const Call::Reply read = Calls::ReplyOf<Call>(reply);
        data->IsRead = 1;
        data->Info = read.info;
        if (data->EmailID != 0) return;
        data->EmailID = read.emailid;
        GameLog("GetEmailInfo 更新EmailId:{}", data->EmailID);
    });
}

}  // namespace QZ::Game
