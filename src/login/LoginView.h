// The login screen: where every run starts its login, and where log-out, a lost link, an account switch and a move
// to another server come back to. Its panels are the account panel, the password change, the re-authorisation and
// the age tip.
#pragma once

#include <string>

#include "app/LoginMode.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class ChangePasswordView;
class LoginAccountView;
class PlatformReloginView;

class LoginView : public BaseView {
public:
    static constexpr int loginReconnectMaxCount = 3;

    // The saved login of the device, or the account panel.
    void OnStartLogin();
    void SetLoginPanelByPwdType();
    void DoReCheckUserBindAcc();
    // What the player asked for on the account panel.
    void ClickLoginWithAccount(std::string acc, std::string pwd, int accType, int loginType);
    Routine OnTryLogin(std::string acc, std::string pwd, int accType, int loginType, bool isFastLogin);
    Routine SendLoginWithAccount(std::string uacc, std::string upass, int accType, int loginType, bool isFastLogin);
    void ShowLoginFailTip(std::string uacc, std::string upass, int accType, int loginType);
    static void ShowAccountDeleteTip();
    // From the password change, when it is left.
    void ShowAccountFromPassword();
    void OpenChangePasswordUI();
    void OnLoginOtherArea();
    void ClickAgeTipBtn();

    void Declare(Fields& fields) override;

    Ref<SceneObject> PanelMain;
    Ref<SceneObject> PanelLogin;
    Ref<PlatformReloginView> platformReloginView;
    Ref<LoginAccountView> loginAccountView;
    Ref<ChangePasswordView> changePasswordView;
    Ref<SceneObject> tipAgeContent;
    bool ageTipIsOpen = false;
    int loginReconnectCount = 0;
    // Attempts under way, a retry counted before the attempt that started it has ended.
    int loginsUnderWay = 0;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnWake() override;
    void OnStart() override;

private:
    void Uix_ExitApp();
    void Uix_ShowIPPortChg();
    void Uix_HideIPPortChg();
    void Uix_ChangeIPPort();
    Routine ReLink(std::string ip, int port);
    void OnShowLoginPanel() { OnStartLogin(); }
    // A login under way shows the waiting view once it has taken a while, as a slow call does, and until the last
    // attempt has ended.
    void BeginLogin();
    void EndLogin();
    Routine ShowWaitingView();

    RoutineHandle mWaitingView;
    bool mShowsWaitingView = false;
};

}  // namespace QZ::Game
