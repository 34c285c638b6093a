// The requests of the account: text-message codes, the password, the binding and its award, deletion, and the
// exchange of an outside platform's authorisation code.
#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/SavedLogin.h"
#include "network/calls/NetManager.h"
#include "protocol/Login.h"
#include "ui/messages/RequestErrors.h"

namespace QZ::Game {
namespace {

// Both requests that take a name and a password refuse an empty one with this text before the
// server is asked.
constexpr char kEmptyNameOrPassword[] = "账号或密码不可为空";
constexpr char kBindFirst[] = "请先绑定账号";

// What the server answered: "ErrNo", or -1 when no answer came. A failure without a number is no success.
constexpr int kNoAnswer = -1;
// Kept apart from both 0 and kNoAnswer, so a caller of SendPhoneMessage can tell a refusal from
// silence.
constexpr int kFailedWithoutNumber = -2;

// Folds a reply into one number in which 0 means success only. A failed reply with ErrNo 7 gives
// 7; a failed reply with ErrNo 0 gives -2, since passing that 0 on would read as success.
int Outcome(const GNetMessage& reply) {
    if (reply.Result() == 1) return 0;
    return reply.ErrNo() != 0 ? reply.ErrNo() : kFailedWithoutNumber;
}

// The listed text of the error, else `otherwise` without the number.
void ShowError(const GNetMessage& reply, std::span<const RequestError> errors, std::string_view otherwise) {
    const std::string text = RequestErrorText(reply.ErrNo(), "", errors);
    API().SysMessage_Red(text.empty() ? std::string(otherwise) : text);
}

}  // namespace

// The strings are taken by value because the routine is suspended at co_await, and its frame must
// own them until the reply. The action runs after the wait whatever the outcome, so it receives -1
// if the reply handler never ran.
Routine LoginAccount::SendPhoneMessage(std::string phone, int type, Handler<int> action) {
    int result = kNoAnswer;
    using Send = Calls::OnSendPhoneMessage;
    co_await Ask(Send{.Phone = phone, .Type = type}, [&](const GNetMessage& reply) {
        result = Outcome(reply);
        // The raw ErrNo is logged, so a failure without a number shows 0 here while the action
        // receives -2.
        GameLog("发送验证码结果： {}", reply.ErrNo());
        if (result == 0) return;
        ShowError(reply, Send::kErrors.List(), "发送验证码失败");
    });
    action(result);
}

// Here the action is called from inside the reply handler, unlike in SendPhoneMessage: if the
// handler does not run, the caller is not called back.
Routine LoginAccount::CheckPhoneMessage(int type, std::string phone, std::string code, Handler<int> action) {
    using Check = Calls::OnClientCheckPhoneCode;
    co_await Ask(Check{.Phone = phone, .Code = code, .Type = type}, [&](const GNetMessage& reply) {
        const int result = Outcome(reply);
        if (result != 0) ShowError(reply, Check::kErrors.List(), "验证码有误");
        action(result);
    });
}

// Nothing held locally changes until the server accepts. Each path ends in one call of the action,
// with false for empty input, a refusal or no reply.
Routine LoginAccount::OnChangeAccPassword(std::string acc, std::string pass, Handler<bool> action) {
    if (acc.empty() || pass.empty()) {
        API().SysMessage_Red(kEmptyNameOrPassword);
        action(false);
        co_return;
    }
    bool success = false;
    using Change = Calls::OnChangeAccPassword;
    co_await Ask(Change{.Acc = acc, .Pass = pass}, [&](const GNetMessage& reply) {
        success = reply.Result() == 1;
        if (!success) {
            GameLog("修改账号密码结果： {}", reply.ErrNo());
            return ShowError(reply, Change::kErrors.List(), "修改账号密码失败");
        }
        // Set only after the refusal branch has returned, so a refused change leaves the held
        // password as it was.
        SetPassword(pass);
        // The device must not try the old password at its next start: the changed account is what counts.
        if (SavedLogin::Read().Account == acc) SavedLogin::Forget();
    });
    action(success);
}

// Serves own and outside accounts alike; for an Apple account BindAccView passes the user id as
// the password. The empty check therefore holds for outside ids too.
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
            return ShowError(reply, Calls::OnUserBindAcc::kErrors.List(), "绑定失败");
        }
        API().SysMessage_Green("绑定成功");
        // Runs before the action, because BindAccView's callback redraws from the account's fields
        // and needs the binding recorded by then.
        BindAccSuccess(type, acc, pass);
    };
    co_await Ask(Calls::OnUserBindAcc{.Type = type, .User = User, .Acc = acc, .Pass = pass, .Token = token}, onReply);
    action(success);
}

// Asks the server and reports the result, but touches no field of the account; what follows a
// deletion is left to the action.
Routine LoginAccount::OnDeleteAcc(std::string acc, Handler<bool> action) {
    bool success = false;
    using Delete = Calls::OnDeleteAccount;
    co_await Ask(Delete{.Acc = acc}, [&](const GNetMessage& reply) {
        success = reply.Result() == 1;
        if (success) return API().SysMessage_Green("注销成功");
        GameLog("注销账号结果： {}", reply.ErrNo());
        ShowError(reply, Delete::kErrors.List(), "注销失败");
    });
    action(success);
}

Routine LoginAccount::OnGetTokenFromWechat(int platform, std::string code,
                                           Handler<const std::string&, const std::string&> action) {
    // Only the label of the code is logged, not its value.
    GameLog("######  通知服务器获取access_token OnGetTokenFromWechat  code: ");
    int result = 0;
    std::string openId;
    std::string token;
    using Exchange = Calls::OnGetTokenFromThirdPlatfrom;
    co_await Ask(Exchange{.Platform = platform, .Code = code}, [&](const GNetMessage& reply) {
        result = reply.Result();
        // The reply's fields are read on success only. After a failure both strings are still
        // empty, and that is how the action learns of it, as it gets no result code.
        if (result != 1) return;
        const auto read = Calls::ReplyOf<Exchange>(reply);
        openId = read.OpenID;
        token = read.Token;
    });
    // The open id is the whole of an outside login, so only whether one came is written.
    GameLog("######  OnGetTokenFromWechat  返回结果：{}  openid: {}", result, openId.empty() ? "" : "******");
    action(openId, token);
}

Routine LoginAccount::OnCheckBindAccAward(Handler<int> action) {
    // Returns without calling the action, so a caller must start from a value that suits an
    // unbound account, as TryOnCheckBindAccAward does with 1.
    if (Acc.empty()) {
        API().SysMessage_Red(kBindFirst);
        co_return;
    }
    int state = 0;
    using CheckAward = Calls::OnCheckBindAccAward;
    co_await Ask(CheckAward{}, [&](const GNetMessage& reply) {
        if (reply.Result() == 1) state = Calls::ReplyOf<CheckAward>(reply).State;
    });
    action(state);
}

Routine LoginAccount::OnGetBindAccAward(Handler<bool> action) {
    // As in the award check, an unbound account ends here without a call of the action;
    // TryOnGetBindAccAward covers this by starting from false.
    if (Acc.empty()) {
        API().SysMessage_Red(kBindFirst);
        co_return;
    }
    bool success = false;
    using Award = Calls::OnGetBindAccAward;
    co_await Ask(Award{}, [&](const GNetMessage& reply) {
        success = reply.Result() == 1;
        if (!success) ShowRequestError(reply, "领取失败", Award::kErrors.List());
    });
    action(success);
}

}  // namespace QZ::Game
