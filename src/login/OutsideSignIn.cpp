/*
 * Signs the player in through a dialog and, for Apple, turns the result into an account switch.
 * SignIn opens the dialog with a Request; OnParams arms it, and agreeing, refusing, cancelling or
 * hiding end in Finish, which closes the dialog and hands over the answer. Only agreeing asks the
 * server first. An Apple id becomes account text through GetAppleAccByUser, and
 * CheckChangeAccountLogin leaves the game for that account if the server reports it bound.
 */
#include "login/OutsideSignIn.h"

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "network/calls/NetManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/Login.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Indexed by OutsideService, which starts at 1, so the first entry only fills place 0.
constexpr std::string_view kTitles[] = {"", "平台账号登录", "微信授权登录", "QQ授权登录", "Apple登录"};

class StandInSignIn : public OutsideSignIn {
public:
    void SignIn(OutsideService service, Handler<const OutsideAnswer&> answer) override {
        API().ViewMgr->Open(ViewList::OutsideSignInView,
                            ViewParams::NotCloseOher(OutsideSignInView::Request{service, std::move(answer)}));
    }
};

std::shared_ptr<OutsideSignIn>& Installed() {
    static std::shared_ptr<OutsideSignIn> service = std::make_shared<StandInSignIn>();
    return service;
}

}  // namespace

OutsideSignIn& OutsideSignIn::Current() { return *Installed(); }

void OutsideSignIn::Use(std::shared_ptr<OutsideSignIn> service) {
    // The replaced service is destroyed if nothing else owns it, so a reference from Current must
    // not be kept across this call.
    Installed() = service ? std::move(service) : std::make_shared<StandInSignIn>();
}

REGISTER_COMPONENT(OutsideSignInView);

void OutsideSignInView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextTitle, InputName);
    HANDLERS(Uix_OnAgree, Uix_OnRefuse, Uix_OnCancel);
}

void OutsideSignInView::OnParams(const ViewParams& vp) {
    if (const auto* request = vp.GetData<Request>()) mRequest = *request;
    Lan::Show(TextTitle, std::string(kTitles[static_cast<int>(mRequest.Service)]));
    mBusy = false;
    mAnswered = false;
}

// Closed by other means, it was cancelled.
void OutsideSignInView::OnHideParams(const ViewParams& /*vp*/) {
    Finish({.Result = OutsideAnswer::Outcome::Cancelled});
}

void OutsideSignInView::Finish(const OutsideAnswer& answer) {
    if (mAnswered) return;
    // Set before Close, because hiding the dialog can come back here through OnHideParams and
    // would report a cancellation. The handler is taken out of mRequest and runs last, so it may
    // open the dialog again for a new request.
    mAnswered = true;
    const auto handler = std::exchange(mRequest.Answer, {});
    API().ViewMgr->Close(ViewList::OutsideSignInView);
    handler(answer);
}

void OutsideSignInView::Uix_OnAgree() {
    const std::string name = Trim(InputName->GetText());
    if (name.empty() || mBusy) return;
    StartRoutine(Agree(name));
}

Routine OutsideSignInView::Agree(std::string name) {
    mBusy = true;
    // Refused stands unless the reply has result 1, so a failed request also reaches the handler
    // as an answer.
    OutsideAnswer answer{.Result = OutsideAnswer::Outcome::Refused};
    using SignIn = Calls::OnOutsideSignIn;
    co_await Ask(SignIn{.Service = static_cast<int>(mRequest.Service), .Name = name}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        answer.Result = OutsideAnswer::Outcome::Signed;
        const auto signedIn = Calls::ReplyOf<SignIn>(reply);
        answer.Id = mRequest.Service == OutsideService::WeChat ? Calls::Read<SignIn::CodeReply>(reply).Code.Value
                                                               : signedIn.OpenID.Value;
        answer.Token = signedIn.Token;
    });
    Finish(answer);
}

void OutsideSignInView::Uix_OnRefuse() { Finish({.Result = OutsideAnswer::Outcome::Refused}); }

void OutsideSignInView::Uix_OnCancel() { Finish({.Result = OutsideAnswer::Outcome::Cancelled}); }

}  // namespace QZ::Game

namespace QZ::Game {
namespace {

// Counts code points, not bytes, so a multi-byte character is not cut; shorter text comes back
// whole.
std::string FirstChars(std::string_view text, std::size_t count) { return ToUtf8(ToUtf32(text).substr(0, count)); }

}  // namespace

std::string GetAppleAccByUser(std::string_view user) {
    const auto parts = Split(user, ".");
    // "001234.abcdef0123.45" gives "user001234abcdef"; what follows the second dot is ignored.
    if (parts.size() > 1) return "user" + parts[0] + FirstChars(parts[1], 6);
    return "user" + FirstChars(user, 12);
}

Routine CheckChangeAccountLogin(std::string device, int type, std::string account) {
    if (account == API().Account->Acc) {
        API().SysMessage_Red("当前账号已登录");
        co_return;
    }
    // Stays 0 unless a reply sets it, and a result other than 1 ends the routine with no switch
    // and no message from here.
    int result = 0;
    int bindState = 0;
    std::string pass;
    using BindState = Calls::PlatformAccountBindState;
    co_await Ask(BindState{.User = device, .Type = type, .Acc = account}, [&](const GNetMessage& reply) {
        result = reply.Result();
        const auto read = Calls::ReplyOf<BindState>(reply);
        bindState = read.BindState;
        pass = read.Pass;
    });
    if (result != 1) co_return;
    if (bindState != 1) {
        API().SysMessage_Red("该账号未绑定过游戏");
        co_return;
    }
    GameLog("要切换的账号已绑定 开始执行切换账号逻辑");
    API().ExitGame(LoginMode::ChangeAccount, account, pass);
}

bool OutsideAnswer::AppleSignedIn() const {
    if (Result != Outcome::Signed) {
        // The number is the place in Outcome: 1 for refused, 2 for cancelled.
        GameLog("###### IOS    Sign in with Apple failed {} {}", static_cast<int>(Result),
                Result == Outcome::Cancelled ? "canceled" : "failed");
        return false;
    }
    GameLog("###### IOS 授权登录成功 ");
    return true;
}

}  // namespace QZ::Game
