// The screens of the account behind the game: the account screen (binding, its award, the switch and the exit),
// the account panel of the function buttons, and the deletion of the account.
#pragma once

#include <string>
#include <vector>

#include "ui/views/BaseView.h"

namespace platform {
class InputField;
class Toggle;
class Text;
class WebView;
}  // namespace platform

namespace QZ::Game {

class BindAccView : public BaseView {
public:
    // Kinds of account, as the record's `BindType` gives them.
    static constexpr int kOwnAccount = 0;
    static constexpr int kAppleAccount = 2;

    void ShowPanel();
    void SetAward(const Ref<SceneObject>& root);
    Routine TryBindAcc(int type, std::string account, std::string password, std::string token);
    Routine TryOnCheckBindAccAward(Ref<SceneObject> parent);
    Routine TryOnGetBindAccAward();
    void OpenAppleAuthLoginView();
    void SetBindBtnState();
    static void ShowAppleLogData();

    void Declare(Fields& fields) override;

    Ref<SceneObject> mBindPanel;
    Ref<SceneObject> mExitPanel;
    Ref<SceneObject> mAllBindPanel;
    Ref<SceneObject> bindOfficialBtn;
    Ref<SceneObject> bindGoogleBtn;
    Ref<SceneObject> bindIosBtn;
    Ref<SceneObject> bindFaceBookBtn;
    Ref<SceneObject> mSwitchAccountPanel;
    Ref<SceneObject> mOwnAccountPanel;
    Ref<platform::InputField> mAccInput;
    Ref<platform::InputField> mAccPass;
    Ref<platform::InputField> mAccPassDouble;
    Ref<SceneObject> RTFBindRoot;
    Ref<SceneObject> RTFExitRoot;
    Ref<SceneObject> mNickNamePanel;
    Ref<platform::Text> mUserNick;
    Ref<SceneObject> mSwitchInfoPanel;
    Ref<platform::Text> mAcc;
    Ref<platform::Text> mPass;
    Ref<SceneObject> passTextTitle;
    Ref<platform::Toggle> showPassBtn;
    Ref<platform::Text> mTitle;
    Ref<platform::Text> bindTypeTitleText;
    std::vector<Ref<SceneObject>> bindTypeImageArr;
    // What a successful Apple sign-in is for: a binding, or else a switch of account.
    bool platformAuthIsBindAccount = true;
    int mAwardCount = 0;

protected:
    void OnViewActive() override;

private:
    void Uix_OpenAllBindAccountPanel();
    void Uix_OpenOwnAccountPanel();
    void Uix_BindAcc();
    void Uix_OnShowPass(bool show);
    void Uix_OnClickGetAward();
    void Uix_OpenChangeAccountPanel();
    void Uix_OnExitGame();
    void Uix_ClickDeleteAccount();
    void Uix_BindAppleAccount();
    void Uix_OnClickIOSLogin();
    void Uix_OnClickDeviceLogin() {}
    // No service for binding Google or Facebook accounts is to be had.
    void Uix_OnClickUnopened();
};

class AccountManagerView : public BaseView {
public:
    // The first three characters, four stars and the four from the eighth on; a short name hides all but its first
    // and last character.
    static std::string MaskAccount(std::string_view account);

    void Declare(Fields& fields) override;

    std::vector<Ref<SceneObject>> accTypeImgArr;
    Ref<platform::Text> accountText;
    Ref<SceneObject> accountTitleObj;

protected:
    void OnParams(const ViewParams& vp) override;

private:
    void Uix_OnClickSwitchAccount();
    void Uix_ClickDeleteAccount();
    // The settings' way to the account screen, which the main screen's user button also opens.
    void Uix_OnOpenBindAcc();
};

class DeleteAccountTipView : public BaseView {
public:
    // Deletes the account at once; no control of the screen does.
    Routine DeleteAcc(std::string account);
    void DeleteTipCallBack(int result);
    Routine DelayOpenWebView(std::string url);

    void Declare(Fields& fields) override;

    Ref<platform::Text> contentText;
    Ref<SceneObject> contentRect;
    Ref<SceneObject> ObjWebBox;
    Ref<SceneObject> ObjWeb;
    Ref<platform::WebView> mWeb;

protected:
    void OnWake() override;
    void OnParams(const ViewParams& vp) override;

private:
    void Uix_ClickConfrim();
    void Uix_OnCloseWebView();
    void Uix_ClickClose();
};

}  // namespace QZ::Game
