#include "login/LoginView.h"

#include <utility>

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "app/MainObject.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/AntiAddictionManager.h"
#include "login/ChangePasswordView.h"
#include "login/LoginAccount.h"
#include "login/LoginAccountView.h"
#include "login/LoginManager.h"
#include "login/PlatformReloginView.h"
#include "login/SavedLogin.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "protocol/Login.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kTryLoginLock[] = "OnTryLogin";
constexpr char kRealNameParameter[] = "玩家验证_开启实名认证";
// Waiting for the link, the login looks at it this often, asks for it again after this many looks, and gives up after
// this many.
constexpr float kLinkPollSeconds = 0.1f;
constexpr int kReconnectEveryPolls = 50;
constexpr int kLinkWaitPolls = 100;

// An outside service's account text is the whole of its login, so it is never written out.
std::string Shown(std::string_view account, int loginType) {
    return loginType == SavedLogin::kByOutside ? "******" : std::string(account);
}

}  // namespace

REGISTER_COMPONENT(LoginView);

void LoginView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PanelMain, PanelLogin, platformReloginView, loginAccountView, changePasswordView, tipAgeContent);
    HANDLERS(ClickAgeTipBtn, Uix_ExitApp, Uix_ShowIPPortChg, Uix_HideIPPortChg, Uix_ChangeIPPort);
}

void LoginView::OnWake() {
    BaseView::OnWake();
    loginAccountView->loginView = *this;
    changePasswordView->loginView = *this;
}

void LoginView::OnStart() {
    BaseView::OnStart();
    SetChildActive("LoginPanel/Box/text_tip", false);
}

void LoginView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<LoginViewParamsData>();
    const LoginMode mode = data ? data->loginMode : LoginMode::Null;
    GlobalAPI::NetStep = GameNetStep::WithLogin;
    API().NotifyMgr->Reg(NotifyKeys::OnLoginViewShowLoginPanel, {this, &LoginView::OnShowLoginPanel});
    loginAccountView->SetShow(false);
    changePasswordView->SetShow(false);

    switch (mode) {
        case LoginMode::NetBreak:
            API().ViewMgr->Open(ViewList::ReConnectNetView, ViewParams::NotCloseOher());
            break;
        case LoginMode::LoginOut:
            if (Tables().GetParameter<int>(kRealNameParameter) == 1) API().AntiAddicationMgr->ResetAniAddication();
            SetLoginPanelByPwdType();
            break;
        case LoginMode::AutoLogin:
            DoReCheckUserBindAcc();
            break;
        case LoginMode::CreateNew:
        case LoginMode::OtherSvr:
            OnStartLogin();
            break;
        case LoginMode::OtherArea:
            OnLoginOtherArea();
            break;
        // The switch logs in with the account that it carries, by the password that the server gave for it.
        case LoginMode::ChangeAccount:
            StartRoutine(OnTryLogin(data->acc, data->pass, 0, SavedLogin::kByPassword, false));
            break;
        case LoginMode::FstLogin:
        case LoginMode::Null:
            break;
    }
    if (mode != LoginMode::OtherArea) API().StartRoutine(API().NetMgr->ReConnect());
}

void LoginView::OnHideParams(const ViewParams& /*vp*/) {
    if (platformReloginView) {
        platformReloginView->ClearData();
        platformReloginView->SetShow(false);
    }
    API().NotifyMgr->UnReg(NotifyKeys::OnLoginViewShowLoginPanel, {this, &LoginView::OnShowLoginPanel});
}

void LoginView::OnStartLogin() {
    const SavedLogin saved = SavedLogin::Read();
    if (saved.Account.empty()) return loginAccountView->Init(LoginAccountView::kByCode);
    // Where the device keeps no secrets, the player is asked again for the rest.
    if (saved.Secret.empty() && saved.LoginType != SavedLogin::kByOutside) {
        changePasswordView->SetShow(false);
        return loginAccountView->AskAgain(saved.LoginType, saved.Account);
    }
    if (saved.IsFresh(DateTime::Now())) {
        StartRoutine(OnTryLogin(saved.Account, saved.Secret, saved.AccType, saved.LoginType, true));
        return;
    }
    SavedLogin::Forget();
    SetLoginPanelByPwdType();
}

void LoginView::SetLoginPanelByPwdType() {
    changePasswordView->SetShow(false);
    loginAccountView->Init(LoginAccountView::kByPassword);
}

void LoginView::DoReCheckUserBindAcc() {
    GameLog("#### 重新发送检测账号消息");
    OnStartLogin();
}

void LoginView::ClickLoginWithAccount(std::string acc, std::string pwd, int accType, int loginType) {
    StartRoutine(OnTryLogin(std::move(acc), std::move(pwd), accType, loginType, false));
}

Routine LoginView::OnTryLogin(std::string acc, std::string pwd, int accType, int loginType, bool isFastLogin) {
    API().SendSvrTips("TryLogin");
    if (!CheckSetLock(kTryLoginLock)) {
        GameLog("### OnTryLogin锁定中返回！！ 消息名： OnUserLogin");
        co_return;
    }
    GameLog("### OnTryLogin 准备发送 OnUserLogin 登录游戏");
    StartRoutine(SendLoginWithAccount(std::move(acc), std::move(pwd), accType, loginType, isFastLogin));
}

Routine LoginView::SendLoginWithAccount(std::string uacc, std::string upass, int accType, int loginType,
                                        bool isFastLogin) {
    struct Unlock {
        LoginView* view;
        ~Unlock() {
            view->ReleaseLock(kTryLoginLock);
            view->EndLogin();
        }
    } unlock{this};
    BeginLogin();
    int result = 0;
    int errNo = 0;
    // Before the game has begun nothing else brings back a link that is lost, by a cut under the login's own call
    // say: the login asks for it again itself, once the connection that may be under way has had its time. A link
    // that does not come back ends the attempt as a call without a reply does, in the retries and then the box that
    // offers the next one, rather than behind the waiting view for ever.
    for (int polls = 1; !API().NetMgr->IsConnected() && polls <= kLinkWaitPolls; ++polls) {
        GameLog("### OnTryLogin 准备发送 OnUserLogin 登录游戏  GlobalAPI.Ins.NetMgr.IsConnected 没有连接！！！");
        if (polls % kReconnectEveryPolls == 0) API().StartRoutine(API().NetMgr->ReConnect());
        co_await Seconds{kLinkPollSeconds};
    }
    using Login = Calls::OnUserLogin;
    Login::Reply read;
    const auto onReply = [&](const GNetMessage& reply) {
        result = reply.Result();
        errNo = reply.ErrNo();
        read = Calls::ReplyOf<Login>(reply);
    };
    if (API().NetMgr->IsConnected()) {
        co_await Ask(Login{.User = GlobalAPI::GetDevInfo(),
                           .Acc = uacc,
                           .Pass = upass,
                           .AccType = accType,
                           .LoginType = loginType,
                           .IsFastLogin = isFastLogin ? 1 : 0,
                           .Age = API().GetCurrentAge()},
                     onReply);
    }
    API().SendSvrTips("###  222 TryLogin Result:" + std::to_string(result));
    GameLog("### OnUserLogin Result: {}  ErrNo: {}", result, errNo);

    if (result == 1) {
        // An outside account text is the whole credential and no name that the player knows: the record holds the
        // name bound to it, if any.
        const std::string acc = loginType == SavedLogin::kByOutside ? read.BindAcc.Value : uacc;
        API().Account->SetUserByLogin(read.User, read.BindType, acc, upass, read.NetKey);
        API().SysMessage_Green("登录成功");
        API().StartRoutine(API().LoginMgr->OnLoginAfter(read.Roles));
        SavedLogin{.Account = uacc, .Secret = upass, .LoginType = loginType, .AccType = accType}.Write(DateTime::Now());
        loginReconnectCount = 0;
        co_return;
    }
    // The errors that end an attempt with their message; any other goes to the retry.
    if (const std::string_view text = Login::kErrors.Text(errNo); !text.empty()) {
        API().SysMessage_Red(std::string(text));
        // A saved login that is refused leaves the player to log in by hand.
        if (isFastLogin) SetLoginPanelByPwdType();
        co_return;
    }
    if (errNo == Login::kAccountDeleted) co_return ShowAccountDeleteTip();
    ShowLoginFailTip(std::move(uacc), std::move(upass), accType, loginType);
}

void LoginView::BeginLogin() {
    if (loginsUnderWay++ == 0) mWaitingView = StartRoutine(ShowWaitingView());
}

void LoginView::EndLogin() {
    if (--loginsUnderWay > 0) return;
    mWaitingView.Stop();
    // A login that the end of the game stops finds no screens left to close.
    if (std::exchange(mShowsWaitingView, false) && GlobalAPI::Exists() && API().ViewMgr) {
        API().ViewMgr->Close(ViewList::ConnectNetView);
    }
}

// Without a time limit of its own, which would take the player from this screen to itself: the login ends in its
// own time, and its failures lead on.
Routine LoginView::ShowWaitingView() {
    co_await Seconds{NetManager::kWaitingViewDelay};
    mShowsWaitingView = true;
    API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher());
}

void LoginView::ShowLoginFailTip(std::string uacc, std::string upass, int accType, int loginType) {
    if (loginReconnectCount < loginReconnectMaxCount) {
        ReleaseLock(kTryLoginLock);
        ++loginReconnectCount;
        GameLog("#### 登录失败 自动重连     重连次数：{}", loginReconnectCount);
        GameLog("#### 重新登录账号：{}", Shown(uacc, loginType));
        StartRoutine(SendLoginWithAccount(std::move(uacc), std::move(upass), accType, loginType, false));
        return;
    }
    GameLog("#### 登录失败  自动重连达到 {} 次依然没有连接上,  弹窗提示", loginReconnectMaxCount);
    const auto retry = [this, uacc, upass, accType, loginType](int) {
        GameLog("#### 重新登录账号：{}", Shown(uacc, loginType));
        StartRoutine(SendLoginWithAccount(uacc, upass, accType, loginType, false));
    };
    API().SysMessageTips("登录失败，请检查网络或重新登录", "登录提示", "重新连接", {this, retry});
}

void LoginView::ShowAccountDeleteTip() {
    API().SysMessageTips("该账号已注销", "提示", "确认",
                         {API().MainObj.Get(), [](int) { GlobalAPI::ExitApplication(); }});
}

void LoginView::ShowAccountFromPassword() {
    loginAccountView->Init(LoginAccountView::kByPassword);
    changePasswordView->SetShow(false);
}

void LoginView::OpenChangePasswordUI() {
    loginAccountView->SetShow(false);
    changePasswordView->SetShow(true);
    changePasswordView->ShowUI(1);
}

void LoginView::OnLoginOtherArea() {
    const std::string sid = API().LoginMgr->WillLoginSvr;
    const std::string address = API().LoginMgr->GetServerAddress(sid);
    if (address.empty()) {
        return GameLogError("没有获取到服务器 {}的物理地址，请检查对应服务器gamedb文件夹下的svrctrl.qzd数据库配置",
                            sid);
    }
    const auto parts = Split(address, ":");
    const auto port = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
    if (!port) {
        return GameLogError("服务器 {}的物理地址配置有误，请检查对应服务器gamedb文件夹下的svrctrl.qzd数据库配置", sid);
    }
    API().MainObj->ServerIP = parts[0];
    API().MainObj->ServerPort = *port;
    API().MainObj->StartInitLoading(LoginMode::OtherArea);
}

void LoginView::ClickAgeTipBtn() {
    ageTipIsOpen = !ageTipIsOpen;
    tipAgeContent->SetActive(ageTipIsOpen);
}

void LoginView::Uix_ExitApp() {
    GameLog("点击退出游戏");
    GlobalAPI::ExitApplication();
}

void LoginView::Uix_ShowIPPortChg() { SetChildActive("MainPanel/IPPort", true); }

void LoginView::Uix_HideIPPortChg() { SetChildActive("MainPanel/IPPort", false); }

void LoginView::Uix_ChangeIPPort() {
    const std::string ip = GetInputField("MainPanel/IPPort/InputIP");
    const int port = ParseInt(GetInputField("MainPanel/IPPort/InputPort")).value_or(0);
    StartRoutine(ReLink(ip, port));
    Uix_HideIPPortChg();
}

Routine LoginView::ReLink(std::string ip, int port) { co_await API().NetMgr->CheckIPPort(std::move(ip), port); }

}  // namespace QZ::Game
