/*
 * Shows the panel for an expired sign-in and lets the player sign in again with Apple. ShowUI
 * stores the device and bind type and must come before the sign-in, which passes both on with the
 * proved account to CheckChangeAccountLogin. That routine decides whether the account is switched.
 */
#include "login/PlatformReloginView.h"

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/OutsideSignIn.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(PlatformReloginView);

void PlatformReloginView::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(loginPlatformBtn, loginIosBtn, loginQQBtn);
    HANDLERS(Uix_OnExitGame, Uix_OnClickIOSLogin);
}

void PlatformReloginView::OnStart() {
    Lan::Show(GetChildTF<Text>("Content/Title"), "账号登录");
    Lan::Show(GetChildTF<Text>("Content/TipText"), "由于您的账号登录信息已经过期，请重新授权登录");
}

void PlatformReloginView::ShowUI(std::string device, int bindType) {
    curLoginDevice = std::move(device);
    curBindType = bindType;
    // The bind type picks one button: 2 shows the iOS one alone, and 0, the value ClearData
    // leaves, would show none. These numbers are not those of OutsideService, where Apple is 4.
    loginPlatformBtn->SetActive(bindType == 1);
    loginIosBtn->SetActive(bindType == 2);
    loginQQBtn->SetActive(bindType == 3);
    SetShow(true);
}

// Only forgets the values; the panel is neither hidden nor redrawn.
void PlatformReloginView::ClearData() {
    curBindType = 0;
    curLoginDevice.clear();
}

void PlatformReloginView::Uix_OnExitGame() { API().ViewMgr->Open(ViewList::ExitView, ViewParams::NotCloseOher()); }

void PlatformReloginView::Uix_OnClickIOSLogin() {
    GameLog("###### 点击切换IOS账号 登录");
    OpenAppleAuthLoginView();
}

void PlatformReloginView::OpenAppleAuthLoginView() {
    OutsideSignIn::Current().SignIn(OutsideService::Apple,
                                    {this, [this](const OutsideAnswer& answer) {
                                         // A failed sign-in leaves the panel as it was, so the
                                         // player can try again.
                                         if (!answer.AppleSignedIn()) return;
                                         // The user id is the password of the bound account: only the kind of
                                         // credential is written.
                                         GameLog("###### 苹果登录凭据: AppleIDCredential");
                                         const std::string account = GetAppleAccByUser(answer.Id);
                                         GameLog("###### IOS 授权结束开始检测登录  account:{}", account);
                                         // Device and type are read when the answer arrives, not
                                         // when the button is pressed, so a ClearData in between
                                         // empties them.
                                         StartRoutine(CheckChangeAccountLogin(curLoginDevice, curBindType, account));
                                     }});
}

}  // namespace QZ::Game
