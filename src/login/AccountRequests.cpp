// The requests of the account: text-message codes, the password, the binding and its award, deletion, and the
// exchange of an outside platform's authorisation code.
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/SavedLogin.h"
#include "network/calls/NetManager.h"
#include "ui/messages/RequestErrors.h"

namespace QZ::Game {
namespace {

constexpr char kEmptyNameOrPassword[] = "账号或密码不可为空";
constexpr char kBindFirst[] = "请先绑定账号";

constexpr RequestError kBindErrors[] = {
    {10011, "数据错误"},     {10012, kEmptyNameOrPassword},      {11002, "该账号名已有人使用"},
    {11003, "该账号已绑定"}, {50001, "Google登录Token验证失败"}, {50004, "Apple登录Token验证失败"},
};
constexpr RequestError kDeleteErrors[] = {{100063, "数据库错误，注销失败"}, {100062, "账号不存在"}};
constexpr RequestError kAwardErrors[] = {{10012, "奖励已经领取"}, {10011, kBindFirst}};

// What the server answered: "ErrNo", or -1 when no answer came. A failure without a number is no success.
constexpr int kNoAnswer = -1;
constexpr int kFailedWithoutNumber = -2;

int Outcome(const GNetMessage& reply) {
    if (reply.Result() == 1) return 0;
    return reply.ErrNo() != 0 ? reply.ErrNo() : kFailedWithoutNumber;
}

// The listed text of the error, else `otherwise` without the number.
void ShowError(const GNetMessage& reply, std::span<const RequestError> errors, std::string_view otherwise) {
    const std::string text = RequestErrorText(reply.ErrNo(), "", errors);
    API().SysMessage_Red(text.empty() ? std::string(otherwise) : text);
}

Routine AreaCall(std::string func, NetManager::ReplyHandler onReply, KeyValues args) {
    return API().NetMgr->SvrCall(MSGCFG::SVR_AREA, MSGCFG::SVR_AREA, std::move(func), std::move(onReply),
                                 std::move(args));
}

}  // namespace

Routine LoginAccount::SendPhoneMessage(std::string phone, int type, Handler<int> action) {
    int result = kNoAnswer;
    co_await AreaCall("OnSendPhoneMessage",
                      [&](const GNetMessage& reply) {
                          result = Outcome(reply);
                          GameLog("发送验证码结果： {}", reply.ErrNo());
                          if (result == 0) return;
                          API().SysMessage_Red(result == 1001 ? "账号不存在" : "发送验证码失败");
                      },
                      {{"Phone", phone}, {"Type", type}});
    action(result);
}

Routine LoginAccount::CheckPhoneMessage(int type, std::string phone, std::string code, Handler<int> action) {
    co_await AreaCall("OnClientCheckPhoneCode",
                      [&](const GNetMessage& reply) {
                          const int result = Outcome(reply);
                          if (result != 0) API().SysMessage_Red(result == 1005 ? "验证码已过期" : "验证码有误");
                          action(result);
                      },
                      {{"Phone", phone}, {"Code", code}, {"Type", type}});
}

Routine LoginAccount::OnChangeAccPassword(std::string acc, std::string pass, Handler<bool> action) {
    if (acc.empty() || pass.empty()) {
        API().SysMessage_Red(kEmptyNameOrPassword);
        action(false);
        co_return;
    }
    bool success = false;
    co_await AreaCall("OnChangeAccPassword",
                      [&](const GNetMessage& reply) {
                          success = reply.Result() == 1;
                          if (!success) {
                              GameLog("修改账号密码结果： {}", reply.ErrNo());
                              return API().SysMessage_Red(reply.ErrNo() == 1001 ? "账号不存在" : "修改账号密码失败");
                          }
                          SetPassword(pass);
                          // The device must not try the old password at its next start: the changed account is what
                          // counts.
                          if (SavedLogin::Read().Account == acc) SavedLogin::Forget();
                      },
                      {{"Acc", acc}, {"Pass", pass}});
    action(success);
}

Routine LoginAccount::OnUserBindAcc(int type, std::string acc, std::string pass, std::string token,
                                    Handler<bool> action) {
    if (acc.empty() || pass.empty()) {
        API().SysMessage_Red(kEmptyNameOrPassword);
        action(false);
        co_return;
    }
    bool success = false;
    const auto onReply = [&](const GNetMessage& reply) {
        success = reply.Result() == 1;
        if (!success) {
            GameLog("绑定账号结果： {}", reply.ErrNo());
            return ShowError(reply, kBindErrors, "绑定失败");
        }
        API().SysMessage_Green("绑定成功");
        BindAccSuccess(type, acc, pass);
    };
    co_await API().NetMgr->UserSvrCall(
        "OnUserBindAcc", onReply, {{"Type", type}, {"User", User}, {"Acc", acc}, {"Pass", pass}, {"Token", token}});
    action(success);
}

Routine LoginAccount::OnDeleteAcc(std::string acc, Handler<bool> action) {
    bool success = false;
    co_await API().NetMgr->UserSvrCall("OnDeleteAccount",
                                       [&](const GNetMessage& reply) {
                                           success = reply.Result() == 1;
                                           if (success) return API().SysMessage_Green("注销成功");
                                           GameLog("注销账号结果： {}", reply.ErrNo());
                                           ShowError(reply, kDeleteErrors, "注销失败");
                                       },
                                       {{"Acc", acc}});
    action(success);
}

Routine LoginAccount::OnGetTokenFromWechat(int platform, std::string code,
                                           Handler<const std::string&, const std::string&> action) {
    GameLog("######  通知服务器获取access_token OnGetTokenFromWechat  code: ");
    int result = 0;
    std::string openId;
    std::string token;
    co_await AreaCall("OnGetTokenFromThirdPlatfrom",
                      [&](const GNetMessage& reply) {
                          result = reply.Result();
                          if (result != 1) return;
                          openId = reply.Get<std::string>("OpenID");
                          token = reply.Get<std::string>("Token");
                      },
                      {{"Platform", platform}, {"Code", code}});
    // The open id is the whole of an outside login, so only whether one came is written.
    GameLog("######  OnGetTokenFromWechat  返回结果：{}  openid: {}", result, openId.empty() ? "" : "******");
    action(openId, token);
}

Routine LoginAccount::OnCheckBindAccAward(Handler<int> action) {
    if (Acc.empty()) {
        API().SysMessage_Red(kBindFirst);
        co_return;
    }
    int state = 0;
    co_await API().NetMgr->UserSvrCall("OnCheckBindAccAward", [&](const GNetMessage& reply) {
        if (reply.Result() == 1) state = reply.Get<int>("State");
    });
    action(state);
}

Routine LoginAccount::OnGetBindAccAward(Handler<bool> action) {
    if (Acc.empty()) {
        API().SysMessage_Red(kBindFirst);
        co_return;
    }
    bool success = false;
    co_await API().NetMgr->UserSvrCall("OnGetBindAccAward", [&](const GNetMessage& reply) {
        success = reply.Result() == 1;
        if (!success) ShowRequestError(reply, "领取失败", kAwardErrors);
    });
    action(success);
}

}  // namespace QZ::Game
