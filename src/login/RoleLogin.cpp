#include "login/RoleLogin.h"

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/LoginManager.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/NetManager.h"

namespace QZ::Game {

Routine RoleLogin::SendRoleLogin(int uid, std::shared_ptr<RoleLoginReply> out) {
    *out = {};
    const LoginAccount& user = *API().Account;
    const auto onReply = [out](const GNetMessage& msg) {
        RoleLoginReply& reply = *out;
        reply.Result = msg.Result();
        reply.ErrNo = msg.ErrNo();
        if (reply.Result != 1) return GameLogError("角色登录失败:{}", reply.ErrNo);
        reply.Keys = Calls::ReplyOf<Calls::OnRoleLogin>(msg);
        reply.Changes = Calls::Read<Calls::NickChanges>(msg);
    };
    co_await Ask(Calls::OnRoleLogin{.UID = uid, .UAcc = user.Acc, .NetKey = user.NetKey}, onReply);
}

void RoleLogin::Enter(int uid, std::string_view sid, const RoleLoginReply& reply) {
    LoginAccount& user = *API().Account;
    const Calls::RoleKeys& keys = reply.Keys;
    user.SetFromCreateRole(uid, keys.GroupID, keys.GCUKey, keys.GDUKey, keys.Nick, static_cast<UserWork>(*keys.Work),
                           keys.Sid, reply.Changes.ChangeNickCount, reply.Changes.ChangeNickTime, keys.CardTimes);
    API().LoginMgr->LoginLog(sid, UserInfo{uid, keys.Nick, std::string(sid), "", user.User});
}

// Keys that the login service gave one link are that link's: one that was cut and came back has no role until the
// role logs in again on it.
Routine RoleLogin::RenewRoleKeys() {
    const LoginAccount& user = *API().Account;
    const int uid = user.UID;
    const std::string sid = user.SID;
    const auto answer = std::make_shared<RoleLoginReply>();
    co_await SendRoleLogin(uid, answer);
    if (answer->Result == 1 && answer->HasKeys()) Enter(uid, sid, *answer);
}

Routine RoleLogin::TryLoginToRole(int isReConnect, Handler<std::string> tip, std::shared_ptr<bool> entered) {
    *entered = false;
    if (isReConnect == 0) API().Account->HasEntered = false;
    if (!API().Account->HasKey()) {
        tip("未获角色数据，请重新登录");
        co_return;
    }
    for (int left = kAttempts; left > 0;) {
        --left;
        int result = 0;
        int errNo = 0;
        co_await Ask(Calls::OnLogin{.IsReConnect = isReConnect}, [&](const GNetMessage& reply) {
            result = reply.Result();
            errNo = reply.ErrNo();
        });
        if (result == 1) {
            *entered = true;
            co_return;
        }
        GameLogError("角色登录: {};Result={};Error={}", API().Account->UID, result, errNo);
        tip("登录失败，请检查网络或重新登录");
        co_await Seconds{kRetrySeconds};
        if (left > 0) co_await RenewRoleKeys();
    }
    tip("登录失败，请检查网络或重新登录");
}

}  // namespace QZ::Game
