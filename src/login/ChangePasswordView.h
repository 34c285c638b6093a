// The login screen's panel for a forgotten password: the phone number and a text-message code, the new password
// twice, and done. The server takes the new password only from the link that has just passed the code's check.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/base/Math.h"

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace QZ::Game {

class LoginView;

class ChangePasswordView : public QZVelk {
public:
    // The purpose of the code that this panel asks for.
    static constexpr int kCodeType = 1;

    void ShowUI(int step);
    void OnClearData();
    void ResetSendCodeState();
    Routine SendPhoneMessage(std::string phone, int type);
    Routine CheckPhoneMessage(int type, std::string phone, std::string code);
    Routine ChangeAccountPassword(std::string phone, std::string newPassword);

    void Declare(Fields& fields) override;

    // Set by the login screen.
    Ref<LoginView> loginView;
    Ref<platform::Text> stepTitleText_1;
    Ref<platform::Text> stepTitleText_2;
    Ref<platform::Text> stepTitleText_3;
    Ref<SceneObject> stepUIObj_1;
    Ref<SceneObject> stepUIObj_2;
    Ref<SceneObject> stepUIObj_3;
    Ref<platform::InputField> accountInput;
    Ref<platform::InputField> verificationCodeInput;
    Ref<platform::InputField> passwordInput1;
    Ref<platform::InputField> passwordInput2;
    Ref<SceneObject> sendCodeBg0;
    Ref<SceneObject> sendCodeBg1;
    Ref<SceneObject> passwordStateIcon_1_0;
    Ref<SceneObject> passwordStateIcon_1_1;
    Ref<SceneObject> passwordStateIcon_2_0;
    Ref<SceneObject> passwordStateIcon_2_1;
    Ref<platform::Text> sendCodeText;
    Ref<platform::Text> nextBtnText;

    int curStep = 1;
    bool haveSendCode = false;
    float tempTime = 0;
    bool isShowPassword1 = false;
    bool isShowPassword2 = false;
    bool couldClickNext = true;

    static constexpr Color titleSelectColor = Color::FromBytes(255, 224, 142);
    // Lighter than the brown of old, which the dark panel swallowed.
    static constexpr Color titleUnSelectColor = Color::FromBytes(167, 159, 201);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Ixu_OnClickSendVerificationCode();
    void Ixu_OnClickNextBtn();
    void Ixu_OnClickPasswordStateBtn1();
    void Ixu_OnClickPasswordStateBtn2();
    void Ixu_OnClickReturnBtn();
    void FlipPassword(bool& shown, platform::InputField& field, SceneObject& hiddenIcon, SceneObject& shownIcon);

    RoutineHandle mChange;
    RoutineHandle mCheck;
};

}  // namespace QZ::Game
