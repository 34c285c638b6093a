/*
 * Walks the player through three pages, with curStep as the current one. The next button checks
 * the input of its page and starts a request, and only that request's successful reply calls
 * ShowUI for the following page. Two flags guard the buttons: couldClickNext blocks a second
 * request while one is under way, and haveSendCode blocks another code while OnUpdate counts
 * tempTime down. OnClearData brings this state back to the start, and leaving through the return
 * button runs it first.
 */
#include "login/ChangePasswordView.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/LoginAccountView.h"
#include "login/LoginView.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr char kLoginMusic[] = "背景音乐_主体界面_01登录";

}  // namespace

REGISTER_COMPONENT(ChangePasswordView);

void ChangePasswordView::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(stepTitleText_1, stepTitleText_2, stepTitleText_3, stepUIObj_1, stepUIObj_2, stepUIObj_3, accountInput,
           verificationCodeInput, passwordInput1, passwordInput2, sendCodeBg0, sendCodeBg1, passwordStateIcon_1_0,
           passwordStateIcon_1_1, passwordStateIcon_2_0, passwordStateIcon_2_1, sendCodeText, nextBtnText);
    HANDLERS(Ixu_OnClickSendVerificationCode, Ixu_OnClickNextBtn, Ixu_OnClickPasswordStateBtn1,
             Ixu_OnClickPasswordStateBtn2, Ixu_OnClickReturnBtn);
}

void ChangePasswordView::OnEnable() { API().AudioMgr->PlayBackGround(kLoginMusic); }

void ChangePasswordView::OnUpdate() {
    if (!haveSendCode) return;
    // CountCodeDown returning true ends the wait, and the reset makes the send button usable
    // again.
    if (AccountRules::CountCodeDown(tempTime, Time::Delta(), *sendCodeText)) ResetSendCodeState();
}

void ChangePasswordView::ShowUI(int step) {
    curStep = step;
    // Ends the countdown once the code has done its work, as OnUpdate does nothing without this
    // flag.
    if (step == 2) haveSendCode = false;
    const Ref<Text> titles[] = {stepTitleText_1, stepTitleText_2, stepTitleText_3};
    const Ref<SceneObject> pages[] = {stepUIObj_1, stepUIObj_2, stepUIObj_3};
    for (int i = 0; i < 3; ++i) {
        // Steps count from 1 and the arrays from 0: step 2 shows pages[1] and hides the other two.
        pages[i]->SetActive(i + 1 == step);
        titles[i]->SetColor(i + 1 == step ? titleSelectColor : titleUnSelectColor);
    }
    Lan::Show(nextBtnText, step == 3 ? "完成" : "下一步");
}

// Resets fields and flags but not the visible page, which changes with the next ShowUI.
void ChangePasswordView::OnClearData() {
    for (const auto& field : {accountInput, verificationCodeInput, passwordInput1, passwordInput2}) field->SetText("");
    curStep = 1;
    haveSendCode = false;
    isShowPassword1 = false;
    isShowPassword2 = false;
    // Set by hand because the requests stopped below would otherwise set it in their callbacks;
    // left false, the next button would stay blocked.
    couldClickNext = true;
    mChange.Stop();
    mCheck.Stop();
}

void ChangePasswordView::ResetSendCodeState() {
    haveSendCode = false;
    // Refilled so that the next countdown starts from the full time.
    tempTime = AccountRules::sendLimitTime;
    AccountRules::ShowCodeReady(*sendCodeBg0, *sendCodeBg1, *sendCodeText);
}

void ChangePasswordView::Ixu_OnClickSendVerificationCode() {
    if (haveSendCode) return;
    const std::string phone = accountInput->GetText();
    // CheckPhoneNumber returns true for a number that it refuses, the reverse of IsCodeShaped and
    // CheckPassword.
    if (AccountRules::CheckPhoneNumber(phone)) return API().SysMessage_Red("手机号有误");
    StartRoutine(SendPhoneMessage(phone, kCodeType));
    AccountRules::ShowCodeSent(*sendCodeBg0, *sendCodeBg1, *sendCodeText);
    // The wait begins with the click and not with the reply, so repeated clicks send nothing more
    // until it ends.
    haveSendCode = true;
    tempTime = AccountRules::sendLimitTime;
}

Routine ChangePasswordView::SendPhoneMessage(std::string phone, int type) {
    co_await API().Account->SendPhoneMessage(phone, type, {this, [this](int result) {
                                                               // Only result 1001 ends the wait early, so that the
                                                               // player can ask again at once; other results let
                                                               // the countdown run on.
                                                               if (result == 1001) ResetSendCodeState();
                                                               if (result == 0) GameLog("短信验证码发送完毕");
                                                           }});
}

Routine ChangePasswordView::CheckPhoneMessage(int type, std::string phone, std::string code) {
    co_await API().Account->CheckPhoneMessage(type, phone, code, {this, [this](int result) {
                                                                      // Unlocked before the result is tested, so that
                                                                      // after a wrong code the player can try again on the
                                                                      // same page.
                                                                      couldClickNext = true;
                                                                      if (result != 0) return;
                                                                      GameLog("验证码通过检测，跳到下一步");
                                                                      ShowUI(curStep + 1);
                                                                  }});
}

Routine ChangePasswordView::ChangeAccountPassword(std::string phone, std::string newPassword) {
    co_await API().Account->OnChangeAccPassword(phone, newPassword, {this, [this](bool success) {
                                                                         // Unlocked on failure too, which leaves the player
                                                                         // on the password page; success leads from step 2 to
                                                                         // step 3.
                                                                         couldClickNext = true;
                                                                         if (success) ShowUI(curStep + 1);
                                                                     }});
}

void ChangePasswordView::Ixu_OnClickNextBtn() {
    // On the last page the button only leaves. This comes before the lock test, as no request is
    // involved.
    if (curStep == 3) return Ixu_OnClickReturnBtn();
    if (!couldClickNext) return GameLog("不可以连续点击");
    // Both steps read the number from the same field, which keeps its text until OnClearData, so
    // the password request on step 2 still has the number entered on step 1.
    const std::string phone = accountInput->GetText();
    if (curStep == 1) {
        const std::string code = verificationCodeInput->GetText();
        if (AccountRules::CheckPhoneNumber(phone)) return API().SysMessage_Red("手机号有误");
        if (!AccountRules::IsCodeShaped(code)) return API().SysMessage_Red("验证码有误");
        // Locked before the routine starts, so that an unlock from its callback cannot be
        // overwritten here.
        couldClickNext = false;
        // The handle is kept so that OnClearData can stop the request when the player leaves.
        mCheck = API().StartRoutine(CheckPhoneMessage(kCodeType, phone, code));
        return;
    }
    const std::string first = passwordInput1->GetText();
    // Both entries must meet the rule before they are compared, so a short password is reported as
    // such even when the two also differ.
    if (!AccountRules::CheckPassword(first) || !AccountRules::CheckPassword(passwordInput2->GetText()))
        return API().SysMessage_Red("密码要求8~16位，包含字母及数字");
    if (first != passwordInput2->GetText()) return API().SysMessage_Red("两次输入密码不一致");
    couldClickNext = false;
    mChange = API().StartRoutine(ChangeAccountPassword(phone, first));
}

// The flag comes by reference, so one helper serves both fields while each keeps its own state.
// Flag, icons and field kind change together; changing one elsewhere would let the icon contradict
// the field.
void ChangePasswordView::FlipPassword(bool& shown, platform::InputField& field, SceneObject& hiddenIcon,
                                      SceneObject& shownIcon) {
    shown = !shown;
    shownIcon.SetActive(shown);
    hiddenIcon.SetActive(!shown);
    field.SetKind(shown ? platform::InputField::Kind::Text : platform::InputField::Kind::Password);
}

void ChangePasswordView::Ixu_OnClickPasswordStateBtn1() {
    FlipPassword(isShowPassword1, *passwordInput1, *passwordStateIcon_1_0, *passwordStateIcon_1_1);
}

void ChangePasswordView::Ixu_OnClickPasswordStateBtn2() {
    FlipPassword(isShowPassword2, *passwordInput2, *passwordStateIcon_2_0, *passwordStateIcon_2_1);
}

void ChangePasswordView::Ixu_OnClickReturnBtn() {
    // Clears the passwords and stops pending requests before the login screen takes over.
    OnClearData();
    loginView->ShowAccountFromPassword();
}

}  // namespace QZ::Game
