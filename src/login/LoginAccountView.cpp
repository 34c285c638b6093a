/*
 * Runs the account panel of the login screen. A click handler reads the fields, puts them through
 * the `AccountRules` checks, and passes account and secret to `loginView`, which sends the login;
 * a third-party result comes in as a notification and takes the same way out. `curType` decides
 * which fields show and which secret is sent. A sent text-message code starts a countdown kept in
 * `haveSendCode` and `tempTime`, which blocks another request until it runs out. Links in the
 * agreement text open in a web view that is made for the first page and dropped on closing.
 */
#include "login/LoginAccountView.h"

#include "app/GlobalAPI.h"
#include "app/device/DeviceManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/LoginView.h"
#include "login/PlatformLoginManager.h"
#include "login/SavedLogin.h"
#include "platform/base/Numbers.h"
#include "platform/media/WebView.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"
#include "ui/text/QZHyperLinkText.h"

namespace QZ::Game {
namespace {

constexpr char kLoginMusic[] = "背景音乐_主体界面_01登录";
// Of the code button's label.
constexpr Color kCountingColor = Color::FromBytes(156, 148, 128);
// Equal to `titleSelectColor` in the header, so a ready button matches the selected title.
constexpr Color kReadyColor = Color::FromBytes(205, 177, 100);

// Builds the allowed characters as one-letter strings, in the order "0" to "9", then "a", "A",
// "b", "B" and so on. 10 digits and 2 x 26 letters fill the 62 places exactly; a further character
// needs a larger array here and in the header.
std::array<std::string, 62> MakePasswordWords() {
    std::array<std::string, 62> words;
    std::size_t next = 0;
    for (char c = '0'; c <= '9'; ++c) words[next++] = std::string(1, c);
    for (char c = 'a'; c <= 'z'; ++c) {
        words[next++] = std::string(1, c);
        words[next++] = std::string(1, static_cast<char>(c - 'a' + 'A'));
    }
    return words;
}

// Compares whole code points, not bytes, so a full-width digit or an accented letter matches
// nothing and is refused.
bool IsPasswordWord(char32_t c) {
    return std::ranges::any_of(AccountRules::passwordWordArr,
                               [c](const std::string& word) { return static_cast<unsigned char>(word[0]) == c; });
}

}  // namespace

const std::array<std::string, 62> AccountRules::passwordWordArr = MakePasswordWords();

// Mind the sense: callers show an error on true. "2345678901" has 10 characters and gives true;
// "12345678901" gives false.
bool AccountRules::CheckPhoneNumber(std::string_view phone) {
    return phone.empty() || Utf16Length(phone) != 11 || !phone.starts_with('1');
}

// Tests length, then alphabet, then the mix. "abc1" fails on length, "abcd-123" on the hyphen,
// "12345678" for want of a letter and "abcdefgh" for want of a digit; "abcdefg1" passes.
bool AccountRules::CheckPassword(std::string_view password) {
    const int length = Utf16Length(password);
    if (password.empty() || length < 8 || length > 16) return false;
    // Has to come before the tests below: it leaves only ASCII letters and digits, for which
    // `std::isdigit` is defined on a plain `char`.
    if (!std::ranges::all_of(ToUtf32(password), IsPasswordWord)) return false;
    // The digit-by-digit test catches the long runs: 16 digits are allowed by length but fit no
    // `int`.
    if (ParseInt(password).has_value() || std::ranges::all_of(password, [](char c) { return std::isdigit(c); })) {
        GameLog("<color=YellOw>不能输入纯数字</color>");
        return false;
    }
    if (std::ranges::none_of(password, [](char c) { return std::isdigit(c); })) {
        GameLog("<color=YellOw>不能输入纯字母</color>");
        return false;
    }
    return true;
}

void AccountRules::ShowCodeSent(SceneObject& sentBg, SceneObject& readyBg, Text& label) {
    label.SetColor(kCountingColor);
    sentBg.SetActive(true);
    readyBg.SetActive(false);
}

void AccountRules::ShowCodeReady(SceneObject& sentBg, SceneObject& readyBg, Text& label) {
    sentBg.SetActive(false);
    readyBg.SetActive(true);
    Lan::Show(label, "获取验证码");
    label.SetColor(kReadyColor);
}

// The cast cuts the fraction off: 59.98 shows as 59, and the whole last second shows as 0. At
// exactly 0 the count is not over yet; it ends on the first step below.
bool AccountRules::CountCodeDown(float& left, float dt, Text& label) {
    left -= dt;
    label.SetText(Lan::Translated("重新发送(") + std::to_string(static_cast<int>(left)) + "s)");
    return left < 0;
}

REGISTER_COMPONENT(LoginAccountView);

void LoginAccountView::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    // `loginView` and `mWeb` are not listed: the login screen sets the first in its `OnWake`, and
    // `DelayOpenWebView` makes the second.
    FIELDS(accountInput, passwordInput, verificationCodeInput, passwordTitleText, phoneTitleTitle, passwordTitleLineObj,
           phoneTitleLineObj, forgetPasswordObj, sendCodeParent, sendCodeBg0, sendCodeBg1, passwordStateObj,
           passwordStateIcon0, passwordStateIcon1, sendCodeText, loginBtnText, phoenTipText, thirdParent,
           forgetPassText, ObjWebBox, ObjWeb, agreementText);
    HANDLERS(Ixu_OnClickPasswordTitle, Ixu_OnClickPhoneTitle, Ixu_OnClickPasswordStateBtn,
             Ixu_OnClickSendVerificationCode, Ixu_OnClickLogin, Ixu_OnClickForgetPassword, Ixu_OnClickThird_ZonZon,
             Ixu_OnClickThird_WeChat, Ixu_OnClickThird_QQ, Uix_OnCloseWebView);
}

void LoginAccountView::OnStart() {
    // Stays registered while the panel is disabled, as `OnDisable` does not take it off;
    // `OnDestroy` does, with the same key and method.
    API().NotifyMgr->Reg(NotifyKeys::OnThirdPlatformLoginResoult,
                         {this, &LoginAccountView::OnThirdPlatformLoginResoult});
    agreementText->RegisterClickCallback({this, &LoginAccountView::OnClickUrlText}, "#F2C879");
    thirdParent->SetActive(true);
    forgetPassText->SetAnchoredPosition({396, -158});
}

void LoginAccountView::OnEnable() {
    API().AudioMgr->PlayBackGround(kLoginMusic);
    // Takes off the time spent hidden in one step. With 40 seconds left and 25 spent hidden, 15
    // remain; after 50 hidden the count falls to -10 and the button is ready at once.
    if (haveSendCode) Countdown(static_cast<float>(Time::Real() - mHiddenSince));
}

void LoginAccountView::OnDisable() { mHiddenSince = Time::Real(); }

void LoginAccountView::OnUpdate() {
    if (haveSendCode) Countdown(Time::Delta());
}

void LoginAccountView::OnDestroy() {
    // The panel may be destroyed while the game closes, when the application object or its
    // notifier is already gone.
    if (GlobalAPI::Exists() && API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnThirdPlatformLoginResoult,
                               {this, &LoginAccountView::OnThirdPlatformLoginResoult});
}

void LoginAccountView::Init(int type) {
    SetShow(true);
    curType = type;
    ShowUI(type);
}

// Any way but the code way falls back to the password. The number is filled in after `Init`,
// because `ShowUI` empties the inputs.
void LoginAccountView::AskAgain(int type, const std::string& account) {
    Init(type == kByCode ? kByCode : kByPassword);
    accountInput->SetText(account);
}

// Does not touch `curType`, so the caller sets it as well; otherwise `Ixu_OnClickLogin` would read
// a field that is not shown.
void LoginAccountView::ShowUI(int type) {
    const bool password = type == kByPassword;
    const bool code = type == kByCode;
    passwordTitleLineObj->SetActive(password);
    forgetPasswordObj->SetActive(password);
    passwordInput->Object().SetActive(password);
    passwordStateObj->SetActive(password);
    phoneTitleLineObj->SetActive(code);
    verificationCodeInput->Object().SetActive(code);
    sendCodeParent->SetActive(code);
    if (password) {
        Lan::Show(loginBtnText, "登录");
    } else {
        Lan::Show(loginBtnText, "登录/注册");
    }
    passwordTitleText->SetColor(password ? titleSelectColor : titleUnSelectColor);
    phoneTitleTitle->SetColor(code ? titleSelectColor : titleUnSelectColor);
    Lan::Show(phoenTipText, password ? "请输入账号" : "请输入手机号");
    accountInput->SetText("");
    verificationCodeInput->SetText("");
    passwordInput->SetText("");
}

void LoginAccountView::Ixu_OnClickPasswordTitle() {
    // A click on the title already selected must stop here, or `ShowUI` would wipe what the player
    // has typed.
    if (curType == kByPassword) return;
    curType = kByPassword;
    ShowUI(kByPassword);
}

void LoginAccountView::Ixu_OnClickPhoneTitle() {
    if (curType == kByCode) return;
    curType = kByCode;
    ShowUI(kByCode);
}

// The password stays masked until the player asks to see it.
void LoginAccountView::Ixu_OnClickPasswordStateBtn() {
    // `ShowUI` leaves this flag alone, so the choice lasts through a change between the two ways
    // of login.
    isShowPassword = !isShowPassword;
    passwordStateIcon0->SetActive(!isShowPassword);
    passwordStateIcon1->SetActive(isShowPassword);
    passwordInput->SetKind(isShowPassword ? platform::InputField::Kind::Text : platform::InputField::Kind::Password);
}

void LoginAccountView::Ixu_OnClickSendVerificationCode() {
    // True while the countdown runs, so no second code is asked for in that time.
    if (haveSendCode) return;
    const std::string phone = accountInput->GetText();
    if (AccountRules::CheckPhoneNumber(phone)) return API().SysMessage_Red("手机号有误");
    StartRoutine(SendPhoneMessage(phone, kByCode));
}

// Takes `acc` by value, since the coroutine can go on after the click handler and its local string
// are gone. The countdown starts only on result 0; after an error the button stays ready for
// another try.
Routine LoginAccountView::SendPhoneMessage(std::string acc, int type) {
    co_await API().Account->SendPhoneMessage(acc, type, {this, [this](int result) {
                                                             if (result != 0) return;
                                                             GameLog("短信验证码发送完毕");
                                                             SendCodeSuccessDo();
                                                         }});
}

// Only the look changes here; the label gets its seconds from the next `Countdown`.
void LoginAccountView::SendCodeSuccessDo() {
    AccountRules::ShowCodeSent(*sendCodeBg0, *sendCodeBg1, *sendCodeText);
    haveSendCode = true;
    tempTime = AccountRules::sendLimitTime;
}

// Called with a frame's time by `OnUpdate` and with the hidden time by `OnEnable`. `ShowCodeReady`
// comes last because `CountCodeDown` has just written a zero or negative number into the label,
// which it replaces.
void LoginAccountView::Countdown(float dt) {
    if (!AccountRules::CountCodeDown(tempTime, dt, *sendCodeText)) return;
    haveSendCode = false;
    tempTime = AccountRules::sendLimitTime;
    AccountRules::ShowCodeReady(*sendCodeBg0, *sendCodeBg1, *sendCodeText);
}

void LoginAccountView::Ixu_OnClickLogin() {
    const std::string phone = accountInput->GetText();
    if (curType == kByPassword) {
        const std::string password = passwordInput->GetText();
        // The two checks have opposite senses: the first is true for a bad number, the second for
        // a good password.
        if (AccountRules::CheckPhoneNumber(phone) || !AccountRules::CheckPassword(password))
            return API().SysMessage_Red("手机号或密码有误");
        return loginView->ClickLoginWithAccount(phone, password, 0, SavedLogin::kByPassword);
    }
    const std::string code = verificationCodeInput->GetText();
    if (AccountRules::CheckPhoneNumber(phone)) return API().SysMessage_Red("手机号有误");
    if (!AccountRules::IsCodeShaped(code)) return API().SysMessage_Red("验证码有误");
    // The code travels in the place of the password; the login type tells the two apart.
    loginView->ClickLoginWithAccount(phone, code, 0, SavedLogin::kByCode);
}

void LoginAccountView::Ixu_OnClickForgetPassword() { loginView->OpenChangePasswordUI(); }

void LoginAccountView::Ixu_OnClickThird_ZonZon() {
    if (PlatformLoginManager::Instance) PlatformLoginManager::Instance->StartZonZonSDKLogin();
}

void LoginAccountView::Ixu_OnClickThird_WeChat() {
    GameLog("点击微信登录");
    // `OnThirdPlatformLoginResoult` knows this service by the same 2, and the one below by 3; keep
    // the numbers in step.
    DeviceManager::Ins().SDKLogin(2);
}

void LoginAccountView::Ixu_OnClickThird_QQ() {
    GameLog("点击QQ登录");
    DeviceManager::Ins().SDKLogin(3);
}

void LoginAccountView::OnThirdPlatformLoginResoult(const NotifyParams& args) {
    const auto platform = args.GetParams<int>("ThirdPlatform");
    const auto openId = args.GetParams<std::string>("Resoult");
    // Both arguments must be present with the right type; a present but empty open id is handled
    // below.
    if (!platform || !openId) return;
    // The open id is the whole of the login: only whether it came is written.
    GameLog("第3方登录成功返回 platform： {}  resoult: {}", *platform, openId->empty() ? "" : "******");
    if (openId->empty()) return GameLog("第3方登录成功返回的 resoult 为空 不执行登录操作");
    // The prefix keeps equal ids of two services apart: "abc" becomes "WeChat-abc" for platform 2
    // and "QQ-abc" for 3, and stays "abc" for any other.
    const std::string account = *platform == 2 ? "WeChat-" + *openId : *platform == 3 ? "QQ-" + *openId : *openId;
    // The service's token proves the open id to the server.
    const std::string token = args.GetParams<std::string>("Token").value_or("");
    loginView->ClickLoginWithAccount(account, token, *platform, SavedLogin::kByOutside);
}

std::string LoginAccountView::GetUrlLanguageStr() {
    const Language language = Lan::GetCurUseLanguage();
    if (language == Language::Chinese || language == Language::ChineseSimplified) return "cn";
    return language == Language::ChineseTraditional ? "cnhk" : "en";
}

void LoginAccountView::OnClickUrlText(const std::string& url, const std::string& /*value*/) {
    if (url.empty()) return;
    GameLog("######  点击了链接： {}", url);
    // Done before the site is put in front, so that only the link's own text is changed. With
    // simplified Chinese, "/language/a.html" becomes "/cn/a.html", and the leading slash then gets
    // the notice site.
    std::string page = ReplaceAll(url, "language", GetUrlLanguageStr());
    if (page.starts_with('/')) page = GlobalAPI::NoticeSite() + page;
    GameLog("###### 处理后多语言后的 真正链接： {}", page);
    // Runs on the application object and not on the panel, so it can outlive the panel.
    API().StartRoutine(DelayOpenWebView(page));
}

Routine LoginAccountView::DelayOpenWebView(std::string url) {
    GameLog("尝试打开内部URL:{}", url);
    ObjWebBox->SetActive(true);
    if (!mWeb) {
        co_await EndOfFrame{};
        // The panel may have been destroyed during the wait; its members must not be touched then.
        if (!IsAlive()) co_return;
        mWeb = ObjWeb->GetOrAdd<platform::WebView>();
        mWeb->SetBackground(Color::FromBytes(19, 13, 8));
    }
    mWeb->Load(std::move(url));
    mWeb->Show(0.4f);
}

void LoginAccountView::Uix_OnCloseWebView() {
    // Emptying `mWeb` is what makes the next link build and colour a new web view. With no page
    // open, only the box is hidden.
    if (const auto web = std::exchange(mWeb, nullptr)) {
        web->Stop();
        web->Remove();
    }
    ObjWebBox->SetActive(false);
}

}  // namespace QZ::Game
