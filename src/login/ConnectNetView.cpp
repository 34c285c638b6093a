/*
 * Gets a broken link going again, either in place during play or from over the login screen. Both
 * screens start a poll that asks for a reconnect at intervals and watches IsConnected. On success
 * ConnectNetView acts by GlobalAPI::NetStep and may log the role in again, while ReConnectNetView
 * opens the login screen for an automatic login. ConnectNetView also runs a clock in OnUpdate, and
 * on timeout or a refused role login ReturnToMainAreaView ends the attempt. As the polls and the
 * role login can outlast a screen, their handles must be stopped explicitly.
 */
#include "login/ConnectNetView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/LoginManager.h"
#include "login/RoleLogin.h"
#include "network/calls/NetManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/messages/SysMessageView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// A frame of 0.02 s turns the circle by 5.4 degrees.
constexpr float kSpinDegreesPerSecond = 270;
constexpr float kPollSeconds = 0.5f;
// Counted in polls: 10 polls of 0.5 s make about 5 s between two attempts.
constexpr int kReconnectEvery = 10;

// The polls run on the application object and outlive their screens; a new one replaces the one before.
RoutineHandle gConnectPoll;
RoutineHandle gReConnectPoll;

}  // namespace

REGISTER_COMPONENT(ConnectNetView);
REGISTER_COMPONENT(ReConnectNetView);

void ConnectNetView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(tfCircleImage);
}

void ConnectNetView::OnParams(const ViewParams& vp) {
    DestroyOnHide = true;
    const auto* params = vp.GetData<ConnectNetViewParamsData>();
    // Without parameters no clock is started: on a new screen reconnectStartTime stays 0, and
    // OnUpdate sets no limit.
    if (!params) return;
    isReconnect = params->reconnect;
    reconnectStartTime = Time::Real();
    if (isReconnect) OnReConnectServer();
}

void ConnectNetView::OnUpdate() {
    BaseView::OnUpdate();
    Vec3 angles = tfCircleImage->LocalRotation();
    // Unscaled time keeps the circle turning at the same speed when game time is slowed or paused.
    angles.z -= kSpinDegreesPerSecond * Time::UnscaledDelta();
    tfCircleImage->SetLocalRotation(angles);

    // Zero means that no clock is running.
    if (reconnectStartTime == 0) return;
    if (Time::Real() - reconnectStartTime <= TimeLimit()) return;
    isReconnect = false;
    // Cleared before leaving, so that a further update cannot time out a second time.
    reconnectStartTime = 0;
    GameLog("### 消息超时 返回登录界面");
    ReturnToMainAreaView();
}

// A call that asked for a longer wait gets all of it.
float ConnectNetView::TimeLimit() const {
    // With a pending wait of 20 s the limit is 20, with 3 s it stays 6. A reconnect ignores
    // pending waits.
    return isReconnect ? outTimeCheck : std::max(outTimeCheck, API().NetMgr->LongestPendingWait());
}

void ConnectNetView::OnReConnectServer() {
    NetManager& net = *API().NetMgr;
    // The old links are closed before the poll starts, because CheckSvrLink takes IsConnected as
    // the sign that the reconnect worked.
    net.CloseAll();
    net.ReleaseNetCallWithNetBreak();
    GlobalAPI::ClearByNetBreak();
    // Two polls side by side would each log the role in again on success.
    gConnectPoll.Stop();
    gConnectPoll = API().StartRoutine(CheckSvrLink());
}

Routine ConnectNetView::CheckSvrLink() {
    for (int count = 0;; ++count) {
        if (API().NetMgr->IsConnected()) {
            CheckRoleReLogin();
            co_return;
        }
        // Count 0 tries at once, then 10, 20 and so on. The attempt is started and not awaited, so
        // polling goes on while it runs.
        if (count % kReconnectEvery == 0) API().StartRoutine(API().NetMgr->ReConnect());
        co_await Seconds{kPollSeconds};
    }
}

void ConnectNetView::CheckRoleReLogin() {
    switch (GlobalAPI::NetStep) {
        case GameNetStep::WithLogin:
            API().ViewMgr->Close(ViewList::ConnectNetView);
            return;
        case GameNetStep::WithUserCount:
            OnReLoginRole();
            return;
        // The screen stays open here, with its clock still running, until the limit in OnUpdate
        // leads back to the login.
        case GameNetStep::WithDown:
            return;
    }
}

// Started through the login manager so that StopRoleLogin can end it when ReturnToMainAreaView
// gives up.
void ConnectNetView::OnReLoginRole() { API().LoginMgr->StartRoleLogin(OnSelRoleToLogin(API().Account->UID)); }

// Runs on the application object, and so may outlive this screen: it reaches the screen by its key only.
Routine ConnectNetView::OnSelRoleToLogin(int uid) {
    co_await Seconds{0.1f};
    // Copied before the request, so that Enter gets the server this login began with even if the
    // account changes during the wait.
    const std::string sid = API().Account->SID;
    // Shared, so that the reply's storage does not depend on which of the two routines ends first.
    const auto answer = std::make_shared<RoleLoginReply>();
    co_await RoleLogin::SendRoleLogin(uid, answer);
    const RoleLoginReply& reply = *answer;
    if (reply.Result != 1) {
        if (const auto view = API().ViewMgr->TryGetView<ConnectNetView>(ViewList::ConnectNetView)) {
            view->ReturnToMainAreaView();
        }
        co_return;
    }
    if (!reply.HasKeys()) {
        GameLogError("连接UserCount失败:{}", uid);
        API().SysMessage_Red("登录错误");
        co_return;
    }
    RoleLogin::Enter(uid, sid, reply);
    co_await TryLoginToRole();
}

Routine ConnectNetView::TryLoginToRole() {
    // The outcome comes back through this flag; it starts as false, so an attempt that ends
    // without setting it counts as failed.
    const auto entered = std::make_shared<bool>(false);
    co_await RoleLogin::TryLoginToRole(1, [](const std::string& tip) { API().SysMessage_Red(tip); }, entered);
    if (*entered) {
        GameLog("（游戏内）重新连接成功 。关闭界面：ConnectNetView !!!!!!");
        API().ViewMgr->Close(ViewList::ConnectNetView);
        co_return;
    }
    if (const auto view = API().ViewMgr->TryGetView<ConnectNetView>(ViewList::ConnectNetView)) {
        view->ReturnToMainAreaView();
    }
}

void ConnectNetView::ReturnToMainAreaView() {
    API().ViewMgr->Close(ViewList::ConnectNetView);
    GlobalAPI::CheckCloseLockScreen();
    LoginManager& login = *API().LoginMgr;
    login.isEnterAreaView = !login.isAntiAddictioning;
    // Given up: nothing of the role login may fire during a later one.
    login.StopRoleLogin();
    // The poll does not end with the screen; left running, it would start a role login after the
    // player has gone back.
    gConnectPoll.Stop();
    API().NetMgr->ClearMsgRoutineDic();
    API().ViewMgr->Open(ViewList::LoginView,
                        ViewParams::CloseOther(LoginViewParamsData{.loginMode = LoginMode::NetBreak}));
}

void ReConnectNetView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(LinkProText);
}

void ReConnectNetView::OnParams(const ViewParams&) {
    DestroyOnHide = true;
    // Floating tips are off while this screen is up; both ways of closing it below turn them on
    // again.
    SysMessageView::CanShowTips = false;
    API().NetMgr->ReleaseNetCallWithNetBreak();
    GlobalAPI::ClearByNetBreak();
    GameLog("重启链接 ReConnectNet");
    gReConnectPoll.Stop();
    gReConnectPoll = API().StartRoutine(CheckSvrLink());
}

void ReConnectNetView::OnViewDestroy() { SysMessageView::CanShowTips = true; }

void ReConnectNetView::OnDestroy() {
    SysMessageView::CanShowTips = true;
    BaseView::OnDestroy();
}

Routine ReConnectNetView::CheckSvrLink() {
    co_await Seconds{0.1f};
    // Translated once, ahead of the loop, as only the dots change.
    const std::string progress = Lan::Translated("正在尝试重新连接");
    for (int count = 0;; ++count) {
        if (API().NetMgr->IsConnected()) {
            GameLog("重新连接成功");
            if (const auto view = API().ViewMgr->TryGetView<ReConnectNetView>(ViewList::ReConnectNetView)) {
                view->ReLinkOk();
            }
            co_return;
        }
        if (count % kReconnectEvery == 0) API().StartRoutine(API().NetMgr->ReConnect());
        // Looked up anew in each round, since the screen may have gone during the wait. Without it
        // only the text is skipped and reconnecting goes on.
        if (const auto view = API().ViewMgr->TryGetView<ReConnectNetView>(ViewList::ReConnectNetView);
            view && view->LinkProText) {
            // Counts 0, 1, 2 show one, two and three dots, and count 3 starts again with one.
            view->LinkProText->SetText(progress + std::string(count % 3 + 1, '.'));
        }
        co_await Seconds{kPollSeconds};
    }
}

void ReConnectNetView::ReLinkOk() {
    GameLog("进行重新登陆");
    gReConnectPoll.Stop();
    // A waiting ConnectNetView may be open as well, so both are closed before the login screen
    // opens.
    API().ViewMgr->Close(ViewList::ConnectNetView);
    API().ViewMgr->Close(ViewList::ReConnectNetView);
    LoginManager& login = *API().LoginMgr;
    login.isEnterAreaView = !login.isAntiAddictioning;
    GlobalAPI::CheckCloseLockScreen();
    API().ViewMgr->Open(ViewList::LoginView,
                        ViewParams::CloseOther(LoginViewParamsData{.loginMode = LoginMode::AutoLogin}));
}

}  // namespace QZ::Game
