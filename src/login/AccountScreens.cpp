/*
 * Drives the account screens: showing and binding an account, collecting the binding award,
 * switching account and leading to the deletion page. BindAccView::ShowPanel draws everything from
 * the shared LoginAccount, and a successful binding calls it again, so the record and not the view
 * holds the state. Server work runs in routines that wait on LoginAccount's requests, which show
 * their own error messages; the views only act on the result. AccountManagerView is a smaller
 * panel over the same record. DeleteAccountTipView goes from its text to a confirmation box and
 * then to a web page, whose view is made on demand and dropped on closing.
 */
#include "login/AccountScreens.h"

#include <regex>

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "login/LoginAccount.h"
#include "login/LoginAccountView.h"
#include "login/LoginManager.h"
#include "login/LoginView.h"
#include "login/OutsideSignIn.h"
#include "login/PlatformLoginManager.h"
#include "platform/base/Strings.h"
#include "platform/media/WebView.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/messages/SysMessageBox.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// A fixed six stars whatever the password, so the mask does not give away its length.
constexpr char kHiddenPassword[] = "******";
constexpr char kAwardParameter[] = "绑定账号奖励钻石数量";
constexpr char kDiamond[] = "特殊物品_钻石";
// In the language played, as the login card's links are.
constexpr char kDeletionPage[] = "/terms/account_deletion_language.html";
constexpr char kDeletionText[] =
    "<color=#fa6e12>请注意，注销账号期间并不能新建角色，且注销期间该设备将无法登录本游戏。</color>以上内容明确后，"
    "请点击确定按照页面要求提交您的账号注销申请，<color=#fa6e12>我们将在收到注销申请后15日内受理并为您注销账号。</"
    "color>"
    "账号一旦注销，您将无法恢复该账号在游戏中的所有数据，也无法要求找回。";

// Shows the picture at `index` and hides the others. With three pictures, 2 shows the last, while
// 5 or -1 hides them all; the cast to int keeps a negative index from comparing as a huge unsigned
// one.
void ShowOnly(const std::vector<Ref<SceneObject>>& pictures, int index) {
    for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i]->SetActive(static_cast<int>(i) == index);
}

// `web` is the caller's own member and is emptied before the view is stopped. A second call then
// only hides the box, and DelayOpenWebView sees that it must fetch a view again.
void ClosePage(const Ref<SceneObject>& box, Ref<platform::WebView>& web) {
    if (const auto view = std::exchange(web, nullptr)) {
        view->Stop();
        view->Remove();
    }
    box->SetActive(false);
}

}  // namespace

// ---- BindAccView

REGISTER_COMPONENT(BindAccView);

void BindAccView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(mBindPanel, mExitPanel, mAllBindPanel, bindOfficialBtn, bindGoogleBtn, bindIosBtn, bindFaceBookBtn,
           mSwitchAccountPanel, mOwnAccountPanel, mAccInput, mAccPass, mAccPassDouble, RTFBindRoot, RTFExitRoot,
           mNickNamePanel, mUserNick, mSwitchInfoPanel, mAcc, mPass, passTextTitle, showPassBtn, mTitle,
           bindTypeTitleText, bindTypeImageArr);
    HANDLERS(Uix_OpenAllBindAccountPanel, Uix_OpenOwnAccountPanel, Uix_BindAcc, Uix_OnShowPass, Uix_OnClickGetAward,
             Uix_OpenChangeAccountPanel, Uix_OnExitGame, Uix_ClickDeleteAccount, Uix_BindAppleAccount,
             Uix_OnClickIOSLogin, Uix_OnClickDeviceLogin, Uix_OnClickUnopened);
}

// Redraws at every activation, so a binding made while the screen was away is picked up.
void BindAccView::OnViewActive() {
    BaseView::OnViewActive();
    ShowPanel();
}

// Puts all panels into a known state first and then opens the one that fits, so it can be called
// from any panel, as TryBindAcc does after a binding.
void BindAccView::ShowPanel() {
    const LoginAccount& user = *API().Account;
    mUserNick->SetText(Lan::Marked("角色昵称:%S", "%S", user.Nick));
    mSwitchInfoPanel->SetActive(false);
    Lan::Show(mTitle, "账号管理");
    mAllBindPanel->SetActive(false);
    mNickNamePanel->SetActive(true);
    mExitPanel->SetActive(false);
    mOwnAccountPanel->SetActive(false);
    mSwitchAccountPanel->SetActive(false);
    // An empty Acc means that nothing is bound yet. The early return leaves the exit panel and the
    // account's rows hidden.
    if (user.Acc.empty()) {
        mBindPanel->SetActive(true);
        // The award is shown here without asking the server, as OnCheckBindAccAward would answer
        // an empty Acc with a red message.
        SetAward(RTFBindRoot);
        return;
    }
    // Not waited for: the panel is filled at once, and the award's root is shown or hidden when
    // the answer arrives.
    StartRoutine(TryOnCheckBindAccAward(RTFExitRoot));
    mBindPanel->SetActive(false);
    mExitPanel->SetActive(true);
    mAcc->SetText(user.Acc);
    mPass->SetText(kHiddenPassword);
    Lan::Show(bindTypeTitleText, "绑定方式：");
    ShowOnly(bindTypeImageArr, user.BindType);
    // Only an own account has a password the player typed. For an Apple account the bound password
    // is the user id, so the text, its title and the toggle that would reveal it are all hidden.
    const bool own = user.BindType == kOwnAccount;
    mPass->Object().SetActive(own);
    passTextTitle->SetActive(own);
    showPassBtn->Object().SetActive(own);
    // Switched off without notifying, since the masked text has already been set above.
    showPassBtn->SetOn(false, Notify::No);
}

// Puts the award cell under `root` at most once, though ShowPanel calls it at each redraw. The
// count is read before the early return, so mAwardCount is fresh for TryOnGetBindAccAward even
// when no cell is added.
void BindAccView::SetAward(const Ref<SceneObject>& root) {
    mAwardCount = Tables().GetParameter<int>(kAwardParameter);
    // The number of children tells whether the cell is there: a root with two children gets the
    // cell as its third, and the next call finds three and stops.
    if (root->ChildCount() > 2) return;
    const auto cell = API().LoadMgr->Instantiate<QZBagItem>(root);
    if (!cell) return;
    cell->Object().SetAsFirstSibling();
    cell->SetDataDropResult({DropKind::Item, StringEx::ToInt(kDiamond), mAwardCount});
    cell->Object().SetActive(true);
}

// Checked at the click as well as in Uix_BindAcc, so a bound account does not even see the choice
// of services.
void BindAccView::Uix_OpenAllBindAccountPanel() {
    if (!API().Account->Acc.empty()) return API().SysMessage_Red("账号已经绑定");
    mSwitchInfoPanel->SetActive(false);
    mBindPanel->SetActive(false);
    mAllBindPanel->SetActive(true);
    SetBindBtnState();
}

// The choice is fixed and does not depend on the account or the device.
void BindAccView::SetBindBtnState() {
    bindGoogleBtn->SetActive(true);
    bindFaceBookBtn->SetActive(true);
    bindIosBtn->SetActive(false);
    bindOfficialBtn->SetActive(false);
}

void BindAccView::Uix_OpenOwnAccountPanel() {
    // The nickname panel is hidden too; ShowPanel brings it back after a successful binding.
    for (const auto& panel : {mSwitchInfoPanel, mNickNamePanel, mBindPanel, mAllBindPanel}) panel->SetActive(false);
    mOwnAccountPanel->SetActive(true);
}

// Checks the form from the cheapest rule to the last and reports the first one broken. Name and
// password must each have 6 to 12 letters or digits: 5 characters are too short, 6 and 12 pass, 13
// are too long. Because length comes first, a name of four Chinese characters is refused as too
// short, not for its characters.
void BindAccView::Uix_BindAcc() {
    GameLog("######      点击绑定官方账户 ");
    const std::string account = mAccInput->GetText();
    const std::string password = mAccPass->GetText();
    const std::string again = mAccPassDouble->GetText();
    // Static, so the pattern is compiled at the first click only.
    static const std::regex kLettersAndDigits("^[A-Za-z0-9]+$");
    const auto fits = [](const std::string& text) { return std::regex_match(text, kLettersAndDigits); };
    const auto refuse = [](std::string_view text) { API().SysMessage_Red(std::string(text)); };
    if (!API().Account->Acc.empty()) return refuse("账号已经绑定");
    if (Utf16Length(account) < 6) return refuse("账号长度不足6位");
    if (Utf16Length(password) < 6) return refuse("密码长度不足6位");
    if (Utf16Length(account) > 12) return refuse("账号长度不能超过12位");
    if (Utf16Length(password) > 12) return refuse("密码长度不能超过12位");
    if (!fits(account) || !fits(password) || !fits(again)) return refuse("只能输入字母和数字");
    if (password != again) return refuse("两次密码不一样");
    // Started on API() and not on this view, unlike the award routines.
    API().StartRoutine(TryBindAcc(kOwnAccount, account, password, ""));
}

// Shared by the own-account form, which has no token, and the Apple sign-in. A failure needs
// nothing here, as OnUserBindAcc has already shown its message.
Routine BindAccView::TryBindAcc(int type, std::string account, std::string password, std::string token) {
    co_await API().Account->OnUserBindAcc(type, account, password, token, {this, [this](bool success) {
                                                                               if (success) ShowPanel();
                                                                           }});
}

// Shows the award under `parent` only when the server answers state 0; any other state hides it.
Routine BindAccView::TryOnCheckBindAccAward(Ref<SceneObject> parent) {
    if (!parent) co_return;
    // Starts at 1 because the request may return without calling back, as it does for an unbound
    // account; the award then stays hidden.
    int state = 1;
    co_await API().Account->OnCheckBindAccAward({this, [&state](int answer) { state = answer; }});
    // Tested again because the object may have been destroyed during the wait.
    if (!parent) co_return;
    parent->SetActive(state == 0);
    if (state == 0) SetAward(parent);
}

// Claims the award, then hides it and sends the main bar what it needs to show the gain. A refusal
// has been reported by the request, so the routine just ends and the award stays in place.
Routine BindAccView::TryOnGetBindAccAward() {
    bool success = false;
    co_await API().Account->OnGetBindAccAward({this, [&success](bool answer) { success = answer; }});
    if (!success || !RTFExitRoot) co_return;
    // Taken before the object is hidden, as the notification below starts from this place.
    const Vec3 position = RTFExitRoot->Position();
    const std::string icon = TableDef::GetTableString(TableDef::ITEM, StringEx::ToInt(kDiamond), TABItem::Icon);
    RTFExitRoot->SetActive(false);
    // The count sent is not the award itself but 1 for an award of up to 10 and 5 from 11 on.
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetAward, "pos", position, "count", mAwardCount < 11 ? 1 : 5,
                            "path", icon, "startPos", Vec3(-50, 835, 0), "endPos", Vec3(50, 935, 0), "target",
                            std::string("diamond"));
}

// The password stays masked until the player asks to see it.
void BindAccView::Uix_OnShowPass(bool show) { mPass->SetText(show ? LoginAccount::Password() : kHiddenPassword); }

void BindAccView::Uix_OnClickGetAward() { StartRoutine(TryOnGetBindAccAward()); }

void BindAccView::Uix_OpenChangeAccountPanel() { API().ExitGame(LoginMode::LoginOut); }

void BindAccView::Uix_OnExitGame() { API().ViewMgr->Open(ViewList::ExitView, ViewParams::NotCloseOher()); }

void BindAccView::Uix_ClickDeleteAccount() {
    // Deletion needs a bound account, so an unbound one is stopped before the tip view opens.
    if (API().Account->Acc.empty()) return API().SysMessage_Red("请先绑定账号");
    API().ViewMgr->Open(ViewList::DeleteAccountTipView, ViewParams::NotCloseOher());
}

void BindAccView::Uix_OnClickUnopened() { API().SysMessage_Red("暂未开放"); }

void BindAccView::Uix_BindAppleAccount() {
    GameLog("######  Apple    点击绑定Apple账户 ");
    // Must be set before the sign-in opens: its answer comes later and reads this flag to choose
    // between binding and switching.
    platformAuthIsBindAccount = true;
    OpenAppleAuthLoginView();
}

void BindAccView::Uix_OnClickIOSLogin() {
    GameLog("###### 点击切换IOS账号 登录");
    platformAuthIsBindAccount = false;
    OpenAppleAuthLoginView();
}

// The user id is the bound password and the token a credential: only the kind of credential is written.
void BindAccView::ShowAppleLogData() {
    GameLog("###### 1 苹果登录结果:   appleUserId:******");
    GameLog("###### 2 苹果登录结果:   resoult: AppleIDCredential");
}

// One sign-in serves both purposes. The account name is derived from the user id in the same way
// for each, so a later switch looks for the name under which the binding was made.
void BindAccView::OpenAppleAuthLoginView() {
    OutsideSignIn::Current().SignIn(
        OutsideService::Apple, {this, [this](const OutsideAnswer& answer) {
                                    // A sign-in that was cancelled or failed ends here without a
                                    // message from this view.
                                    if (!answer.AppleSignedIn()) return;
                                    ShowAppleLogData();
                                    const std::string account = GetAppleAccByUser(answer.Id);
                                    if (platformAuthIsBindAccount) {
                                        GameLog("###### IOS 授权结束开始绑定账号");
                                        API().StartRoutine(TryBindAcc(kAppleAccount, account, answer.Id, answer.Token));
                                        return;
                                    }
                                    GameLog("###### IOS 授权结束开始检测登录  account:{}", account);
                                    StartRoutine(CheckChangeAccountLogin(API().Account->User, kAppleAccount, account));
                                }});
}

// ---- AccountManagerView

REGISTER_COMPONENT(AccountManagerView);

void AccountManagerView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(accTypeImgArr, accountText, accountTitleObj);
    HANDLERS(Uix_OnClickSwitchAccount, Uix_ClickDeleteAccount, Uix_OnOpenBindAcc);
}

// Works on whole characters, not bytes, so a name in Chinese is not cut inside a character.
// "abcdefghijk" becomes "abc****hijk", and a twelfth character would be left out altogether;
// "abcdef" becomes "a****f".
std::string AccountManagerView::MaskAccount(std::string_view account) {
    const std::u32string text = ToUtf32(account);
    if (text.size() >= 11) return ToUtf8(text.substr(0, 3)) + "****" + ToUtf8(text.substr(7, 4));
    // One or two characters are starred entirely. Without this line a two-letter name would be
    // shown in full, and for a single letter the unsigned `size() - 2` below would wrap round to a
    // huge count.
    if (text.size() <= 2) return std::string(text.size(), '*');
    return ToUtf8(text.substr(0, 1)) + std::string(text.size() - 2, '*') + ToUtf8(text.substr(text.size() - 1));
}

void AccountManagerView::OnParams(const ViewParams& /*vp*/) {
    const LoginAccount& user = *API().Account;
    ShowOnly(accTypeImgArr, user.BindType);
    // An outside account's name is derived from an id and means nothing to the player, so only its
    // type picture is shown.
    const bool own = user.BindType == BindAccView::kOwnAccount;
    accountTitleObj->SetActive(own);
    accountText->Object().SetActive(own);
    if (own) accountText->SetText(MaskAccount(user.Acc));
}

void AccountManagerView::Uix_OnClickSwitchAccount() {
    // The platform manager may be absent, hence the test; its session is ended before the game is
    // left.
    if (PlatformLoginManager::Instance) PlatformLoginManager::Instance->Logout();
    // Set before leaving, as AntiAddictionManager also does before it opens the login view in this
    // mode.
    API().LoginMgr->isEnterAreaView = true;
    API().ExitGame(LoginMode::LoginOut);
}

void AccountManagerView::Uix_ClickDeleteAccount() {
    API().ViewMgr->Open(ViewList::DeleteAccountTipView, ViewParams::NotCloseOher());
}

void AccountManagerView::Uix_OnOpenBindAcc() {
    API().ViewMgr->Open(ViewList::BindAccView, ViewParams::NotCloseOher());
    Uix_OnCloseThisView();
}

// ---- DeleteAccountTipView

REGISTER_COMPONENT(DeleteAccountTipView);

void DeleteAccountTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(contentText, contentRect, ObjWebBox, ObjWeb);
    HANDLERS(Uix_ClickConfrim, Uix_OnCloseWebView, Uix_ClickClose);
}

void DeleteAccountTipView::OnWake() {
    BaseView::OnWake();
    const std::string agreement = API().TranslateMgr->GetTabelDesByID("注销账号协议");
    // Without a translated agreement the text already in the scene is kept.
    if (!agreement.empty()) contentText->SetText(agreement);
}

void DeleteAccountTipView::OnParams(const ViewParams& /*vp*/) {
    // Each opening starts from the text, even if the page was showing when the view was last left.
    ObjWebBox->SetActive(false);
    // The agreement's length varies with the language, so the layout is brought up to date at
    // once.
    Layout::RebuildNow(*contentRect);
}

void DeleteAccountTipView::Uix_ClickConfrim() {
    GameLog("点击确定同意按钮");
    API().SysMessageBox(kDeletionText, "注销再次确认", {this, &DeleteAccountTipView::DeleteTipCallBack}, "确定", "取消",
                        true);
}

// Only result 1, the confirming button, goes on. Nothing is deleted here: the player is led to a
// page to apply.
void DeleteAccountTipView::DeleteTipCallBack(int result) {
    if (result != 1) return;
    // The word "language" in the page's path is replaced, so a language string of "en" would give
    // "/terms/account_deletion_en.html".
    StartRoutine(DelayOpenWebView(GlobalAPI::NoticeSite() +
                                  ReplaceAll(kDeletionPage, "language", LoginAccountView::GetUrlLanguageStr())));
    API().ViewMgr->Close(ViewList::SysMessageBox);
}

// Opens the page in the frame, making its view on first use.
Routine DeleteAccountTipView::DelayOpenWebView(std::string url) {
    GameLog("尝试打开内部URL:{}", url);
    ObjWebBox->SetActive(true);
    // ClosePage empties mWeb, so this branch runs again for the first page after each closing. The
    // box has been activated above, and a frame passes before the web view is put on ObjWeb.
    if (!mWeb) {
        co_await EndOfFrame{};
        // The screen may have been destroyed while the frame ended.
        if (!ObjWeb) co_return;
        mWeb = ObjWeb->GetOrAdd<platform::WebView>();
        mWeb->SetBackground(Color::FromBytes(19, 13, 8));
    }
    mWeb->Load(std::move(url));
    mWeb->Show(0.4f);
}

void DeleteAccountTipView::Uix_OnCloseWebView() {
    ClosePage(ObjWebBox, mWeb);
    API().ViewMgr->Close(ViewList::DeleteAccountTipView);
}

void DeleteAccountTipView::Uix_ClickClose() { API().ViewMgr->Close(ViewList::DeleteAccountTipView); }

// The name is captured by value, so the callback has its own copy for the log. On failure
// OnDeleteAcc has already shown the message and the screen stays as it is.
Routine DeleteAccountTipView::DeleteAcc(std::string account) {
    co_await API().Account->OnDeleteAcc(account, {this, [account](bool success) {
                                                      if (!success) return;
                                                      GameLog("账号：{} 注销成功", account);
                                                      API().ViewMgr->Close(ViewList::SysMessageBox);
                                                      LoginView::ShowAccountDeleteTip();
                                                  }});
}

}  // namespace QZ::Game
