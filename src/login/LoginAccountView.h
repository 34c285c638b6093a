// The account panel of the login screen: a phone number with a password or a text-message code, the outside
// sign-in buttons and the agreement pages. It checks the input, then hands the login to the login screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"

namespace platform {
class InputField;
class Text;
class WebView;
}  // namespace platform

namespace QZ::Game {

class LoginView;
class QZHyperLinkText;
class NotifyParams;

// What the account panel and the password change both count down and accept.
struct AccountRules {
    static constexpr float sendLimitTime = 60;
    static const std::array<std::string, 62> passwordWordArr;

    // True when the number is NOT usable: it must have 11 characters and begin with "1".
    static bool CheckPhoneNumber(std::string_view phone);
    // True when usable: 8 to 16 letters and digits, with at least one of each.
    static bool CheckPassword(std::string_view password);
    static bool IsCodeShaped(std::string_view code) { return platform::Utf16Length(code) == 6; }

    // The button that asks for a code: dimmed once a code is sent, while the seconds until another run down.
    static void ShowCodeSent(SceneObject& sentBg, SceneObject& readyBg, platform::Text& label);
    static void ShowCodeReady(SceneObject& sentBg, SceneObject& readyBg, platform::Text& label);
    // Takes `dt` off the seconds `left` and shows what remains; true once they have run out.
    static bool CountCodeDown(float& left, float dt, platform::Text& label);
};

class LoginAccountView : public QZVelk {
public:
    static constexpr int kByPassword = 1;
    static constexpr int kByCode = 2;

    void Init(int type);
    // Asks again for the login that the device could not keep the secret of: its way, with its number filled in.
    void AskAgain(int type, const std::string& account);
    void ShowUI(int type);
    Routine SendPhoneMessage(std::string acc, int type);
    void SendCodeSuccessDo();
    void OnThirdPlatformLoginResoult(const NotifyParams& args);
    void OnClickUrlText(const std::string& url, const std::string& value);
    static std::string GetUrlLanguageStr();
    Routine DelayOpenWebView(std::string url);

    void Declare(Fields& fields) override;

    // Set by the login screen.
    Ref<LoginView> loginView;
    Ref<platform::InputField> accountInput;
    Ref<platform::InputField> passwordInput;
    Ref<platform::InputField> verificationCodeInput;
    Ref<platform::Text> passwordTitleText;
    Ref<platform::Text> phoneTitleTitle;
    Ref<SceneObject> passwordTitleLineObj;
    Ref<SceneObject> phoneTitleLineObj;
    Ref<SceneObject> forgetPasswordObj;
    Ref<SceneObject> sendCodeParent;
    Ref<SceneObject> sendCodeBg0;
    Ref<SceneObject> sendCodeBg1;
    Ref<SceneObject> passwordStateObj;
    Ref<SceneObject> passwordStateIcon0;
    Ref<SceneObject> passwordStateIcon1;
    Ref<platform::Text> sendCodeText;
    Ref<platform::Text> loginBtnText;
    Ref<platform::Text> phoenTipText;
    Ref<SceneObject> thirdParent;
    Ref<SceneObject> forgetPassText;
    Ref<SceneObject> ObjWebBox;
    Ref<SceneObject> ObjWeb;
    Ref<platform::WebView> mWeb;
    Ref<QZHyperLinkText> agreementText;

    int curType = kByCode;
    bool haveSendCode = false;
    float tempTime = 0;
    bool isShowPassword = false;
    // When the panel was last hidden: the wait for the next code runs on while the player is in the game.
    double mHiddenSince = 0;

    static constexpr Color titleSelectColor = Color::FromBytes(205, 177, 100);
    // Lighter than the brown of old, which the dark panel swallowed.
    static constexpr Color titleUnSelectColor = Color::FromBytes(167, 159, 201);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Ixu_OnClickPasswordTitle();
    void Ixu_OnClickPhoneTitle();
    void Ixu_OnClickPasswordStateBtn();
    void Ixu_OnClickSendVerificationCode();
    void Ixu_OnClickLogin();
    void Ixu_OnClickForgetPassword();
    void Ixu_OnClickThird_ZonZon();
    void Ixu_OnClickThird_WeChat();
    void Ixu_OnClickThird_QQ();
    void Uix_OnCloseWebView();
    void Countdown(float dt);
};

}  // namespace QZ::Game
