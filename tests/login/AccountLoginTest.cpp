// The login screen's own logic, the account panel's rules, the saved login and the account requests, against a
// scripted server.
#include <gmock/gmock.h>

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "login/AccountScreens.h"
#include "login/LoginAccountView.h"
#include "login/LoginView.h"
#include "login/OutsideSignIn.h"
#include "login/SavedLogin.h"
#include "network/calls/NetManager.h"
#include "platform/device/Credentials.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "protocol/Account.h"
#include "protocol/Login.h"
#include "shell/GameStart.h"
#include "shell/device/DeviceInteract.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PlayerTest.h"
#include "tools/playtest/player/Sight.h"
#include "ui/text/QZHyperLinkText.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(AccountRules, AcceptWhatThePanelsAccept) {
    struct Case {
        std::string_view Text;
        bool PhoneRefused;
        bool PasswordAccepted;
        bool CodeShaped;
    };
    const Case cases[] = {
        {"13800000001", false, false, false},    {"1380000000a", false, true, false},
        {"1380000000", true, false, false},      {"138000000011", true, false, false},
        {"23800000001", true, false, false},     {"abcdefg1", true, true, false},
        {"abcdefgh", true, false, false},        {"12345678", true, false, false},
        {"abcdefghijklmno1", true, true, false}, {"abcdefghijklmnop1", true, false, false},
        {"abc-efg1", true, false, false},        {"abcdé fg1", true, false, false},
        {"a1b2c3", true, false, true},           {"", true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountRules::CheckPhoneNumber(c.Text), c.PhoneRefused) << c.Text;
        EXPECT_EQ(AccountRules::CheckPassword(c.Text), c.PasswordAccepted) << c.Text;
        EXPECT_EQ(AccountRules::IsCodeShaped(c.Text), c.CodeShaped) << c.Text;
    }
}

TEST(AccountNames, AreMaskedAndMadeFromAppleIdsSafely) {
    EXPECT_EQ(AccountManagerView::MaskAccount("13812345678"), "138****5678");
    // A bound name may be as short as six characters, or shorter still.
    EXPECT_EQ(AccountManagerView::MaskAccount("abcdef"), "a****f");
    EXPECT_EQ(AccountManagerView::MaskAccount("ab"), "**");
    EXPECT_EQ(AccountManagerView::MaskAccount(""), "");

    EXPECT_EQ(GetAppleAccByUser("001234.0a1b2c3d4e5f.0987"), "user0012340a1b2c");
    EXPECT_EQ(GetAppleAccByUser("001234.0a1b.0987"), "user0012340a1b");
    EXPECT_EQ(GetAppleAccByUser("abcdefghijklmnop"), "userabcdefghijkl");
    EXPECT_EQ(GetAppleAccByUser("short"), "usershort");
}

class AccountLogin : public PlayerTest {
protected:
    AccountLogin() {
        Script<Calls::GetAreaList>(Server::Fail());
        platform::Preferences::DeleteAll();
        SavedLogin::Forget();
    }
    ~AccountLogin() override { SavedLogin::Forget(); }

    Ref<LoginView> OpenLogin(LoginViewParamsData data) {
        API().ViewMgr->Open(ViewList::LoginView, ViewParams::CloseOther(std::move(data)));
        RunFrames(2);
        return API().ViewMgr->TryGetView<LoginView>(ViewList::LoginView);
    }
    static Server::Message LoggedIn(const std::string& user = "42") {
        return Server::Ok({{"User", user}, {"Roles", ""}, {"NetKey", "key"}, {"BindType", 0}});
    }
    // The login screen of a device with a saved login, whose first call will have its link cut before the reply, as
    // it stands before the game has begun, when no call offers the reconnect. Its own reconnect at its opening is over.
    Ref<LoginView> OpenLoginWhoseFirstCallIsCut() {
        GlobalAPI::IsGameRunning = false;
        SavedLogin{.Account = "13800000001", .Secret = "pass1word", .LoginType = 1}.Write(DateTime::Now());
        Script<Calls::OnUserLogin>(LoggedIn());
        EXPECT_EQ(mServer.Command("fault OnUserLogin 1 cut"), "ok");
        const auto view = OpenLogin({.loginMode = LoginMode::FstLogin});
        RunSeconds(1);
        return view;
    }
};

TEST_F(AccountLogin, ASavedLoginIsSentAsAFastLoginAndARefusalShowsThePasswordPanel) {
    SavedLogin{.Account = "13800000001", .Secret = "123456", .LoginType = SavedLogin::kByCode}.Write(
        DateTime::Now() - std::chrono::seconds(SavedLogin::kLastsSeconds - 60));
    Script<Calls::OnUserLogin>(Server::Fail(1004));
    const auto view = OpenLogin({.loginMode = LoginMode::FstLogin});
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->loginAccountView->Object().IsActive());
    API().NotifyMgr->Notify(NotifyKeys::OnLoginViewShowLoginPanel);
    RunSeconds(1);

    const auto sent = LastRequest<Calls::OnUserLogin>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Acc.Value, "13800000001");
    EXPECT_EQ(sent->Pass.Value, "123456");
    EXPECT_EQ(sent->IsFastLogin.Value, 1);
    EXPECT_EQ(sent->LoginType.Value, 2);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("验证码有误"));
    ASSERT_TRUE(view->loginAccountView->Object().IsActive());
    EXPECT_EQ(view->loginAccountView->curType, LoginAccountView::kByPassword);
}

TEST_F(AccountLogin, AnExpiredOrSecretlessSavedLoginAsksAgainAndNoneOffersTheCode) {
    SavedLogin{.Account = "13800000001", .Secret = "pass1word", .LoginType = 1}.Write(
        DateTime::Now() - std::chrono::seconds(SavedLogin::kLastsSeconds + 2));
    const auto view = OpenLogin({.loginMode = LoginMode::CreateNew});
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::OnUserLogin>());
    EXPECT_EQ(view->loginAccountView->curType, LoginAccountView::kByPassword);
    EXPECT_EQ(SavedLogin::Read().Account, "");
    EXPECT_EQ(SavedLogin::Read().Secret, "");

    view->OnStartLogin();
    EXPECT_EQ(view->loginAccountView->curType, LoginAccountView::kByCode);

    // A device without a key ring kept the account but not its secret: it asks again, the way the player logged in
    // last, with the number, which is no secret, filled in.
    for (const int type : {SavedLogin::kByPassword, SavedLogin::kByCode}) {
        SavedLogin{.Account = "13800000001", .LoginType = type}.Write(DateTime::Now());
        view->OnStartLogin();
        RunSeconds(1);
        EXPECT_FALSE(LastRequest<Calls::OnUserLogin>());
        EXPECT_EQ(view->loginAccountView->curType, type);
        EXPECT_EQ(view->loginAccountView->accountInput->GetText(), "13800000001");
    }

    // Both ends of the fortnight count; a time that does not parse is long past.
    const DateTime then(2026, 3, 1, 12);
    const SavedLogin saved{.Account = "a", .LastTime = then.ToString()};
    EXPECT_TRUE(saved.IsFresh(then + std::chrono::seconds(SavedLogin::kLastsSeconds)));
    EXPECT_FALSE(saved.IsFresh(then + std::chrono::seconds(SavedLogin::kLastsSeconds + 1)));
    const SavedLogin unreadable{.Account = "a", .LastTime = "soon"};
    EXPECT_FALSE(unreadable.IsFresh(then));
}

// Nothing else brings back a link lost at the login screen: the login that lost it asks for it again and goes on. The
// saved login shows no panel, and until it is through the waiting view stands over the bare screen.
TEST_F(AccountLogin, ASavedLoginWhoseLinkIsCutBeforeItsReplyLogsInOnceTheLinkIsBack) {
    const auto view = OpenLoginWhoseFirstCallIsCut();
    ASSERT_TRUE(view);
    view->OnStartLogin();
    RunSeconds(1);
    int looks = 0;
    int bare = 0;
    for (; User().Acc != "13800000001" && looks < 120; ++looks) {
        bare += !API().ViewMgr->IsViewOpen(ViewList::ConnectNetView);
        RunSeconds(0.5f);
    }
    EXPECT_EQ(User().Acc, "13800000001");
    EXPECT_EQ(bare, 0) << "of " << looks << " looks";
    EXPECT_TRUE(API().NetMgr->IsConnected());
    EXPECT_THAT(TakeMessages(), testing::Contains("登录成功"));
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
}

// A link that does not come back ends each attempt as a call without a reply does: after the retries, the box offers
// the next attempt, and nothing stands in front of it.
TEST_F(AccountLogin, ASavedLoginWhoseLinkDoesNotComeBackEndsInTheBoxThatOffersTheNextAttempt) {
    const auto view = OpenLoginWhoseFirstCallIsCut();
    ASSERT_TRUE(view);
    // Nothing listens there.
    API().MainObj->ServerPort = 1;
    view->OnStartLogin();
    EXPECT_TRUE(RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::SysMessageTips); }, 120));
    RunFrames();
    EXPECT_TRUE(Sees("登录失败，请检查网络或重新登录"));
    EXPECT_TRUE(Sees("重新连接"));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
    EXPECT_EQ(User().Acc, "");
}

TEST_F(AccountLogin, ASwitchLogsInWithTheAccountThatItCarries) {
    SavedLogin{.Account = "13800000001", .Secret = "old1pass", .LoginType = 1}.Write(DateTime::Now());
    Script<Calls::OnUserLogin>(LoggedIn());
    OpenLogin({.loginMode = LoginMode::ChangeAccount, .acc = "user001234abcdef", .pass = "001234.abcdef.0987"});
    RunSeconds(1);
    const auto sent = LastRequest<Calls::OnUserLogin>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Acc.Value, "user001234abcdef");
    EXPECT_EQ(sent->Pass.Value, "001234.abcdef.0987");
    EXPECT_EQ(sent->LoginType.Value, 1);
    EXPECT_EQ(sent->IsFastLogin.Value, 0);
    EXPECT_EQ(User().Acc, "user001234abcdef");
    EXPECT_EQ(SavedLogin::Read().Account, "user001234abcdef");
}

// An outside service's open id is the whole of its login: it must not reach the log or the preferences.
TEST_F(AccountLogin, AnOutsideLoginLeavesItsIdAndTokenOnlyInTheCredentialStore) {
    constexpr char kOpenId[] = "9f3a1c0d5e7b2a4f6c8d0e1f2a3b";
    constexpr char kToken[] = "token-5e7b2a4f6c8d";
    Script<Calls::OnUserLogin>(LoggedIn());
    const auto view = OpenLogin({.loginMode = LoginMode::LoginOut});
    CapturedLog log;
    API().NotifyMgr->Notify(NotifyKeys::OnThirdPlatformLoginResoult, "ThirdPlatform", 3, "Resoult",
                            std::string(kOpenId), "Token", std::string(kToken));
    RunSeconds(1);
    const auto sent = LastRequest<Calls::OnUserLogin>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Acc.Value, std::string("QQ-") + kOpenId);
    EXPECT_EQ(sent->Pass.Value, kToken);
    EXPECT_EQ(sent->AccType.Value, 3);
    EXPECT_EQ(sent->LoginType.Value, 3);

    EXPECT_EQ(SavedLogin::Read().Account, std::string("QQ-") + kOpenId);
    EXPECT_THAT(log.Text(), Not(HasSubstr(kOpenId)));
    EXPECT_THAT(log.Text(), Not(HasSubstr(kToken)));
    EXPECT_EQ(platform::Preferences::GetString("LoginAccountKey"), "");
    EXPECT_THAT(NoticeTimeKey(std::string("QQ-") + kOpenId), Not(HasSubstr(kOpenId)));
    EXPECT_NE(NoticeTimeKey("a"), NoticeTimeKey("b"));
}

// What the stand-ins answer, without their dialog.
class AnsweringSignIn : public OutsideSignIn {
public:
    explicit AnsweringSignIn(OutsideAnswer answer) : mAnswer(std::move(answer)) {}
    void SignIn(OutsideService service, Handler<const OutsideAnswer&> answer) override {
        Asked.push_back(service);
        answer(mAnswer);
    }
    std::vector<OutsideService> Asked;

private:
    OutsideAnswer mAnswer;
};

TEST_F(AccountLogin, EachOutsideServiceEndsInALoginOrInItsMessage) {
    const auto answers = std::make_shared<AnsweringSignIn>(
        OutsideAnswer{.Result = OutsideAnswer::Outcome::Signed, .Id = "open-id-1", .Token = "qq-token"});
    OutsideSignIn::Use(answers);
    Script<Calls::OnUserLogin>(Server::Fail(1009));
    Script<Calls::OnGetTokenFromThirdPlatfrom>(
        Server::Ok(Calls::OnGetTokenFromThirdPlatfrom::Reply{.OpenID = "wx-id", .Token = "wx-token"}));
    // The device bridge, as start-up makes it.
    SceneObject::Create(DeviceInteract::kObjectName)->Add<DeviceInteract>()->InitSDK();
    OpenLogin({.loginMode = LoginMode::LoginOut});

    // QQ answers through the device bridge, with its token.
    Tap("Third/QQ");
    RunSeconds(1);
    auto sent = LastRequest<Calls::OnUserLogin>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Acc.Value, "QQ-open-id-1");
    EXPECT_EQ(sent->Pass.Value, "qq-token");
    // WeChat's code is exchanged by the game's server first.
    Tap("Third/WeChat");
    RunSeconds(1);
    EXPECT_EQ(LastRequest<Calls::OnGetTokenFromThirdPlatfrom>()->Code.Value, "open-id-1");
    sent = LastRequest<Calls::OnUserLogin>();
    EXPECT_EQ(sent->Acc.Value, "WeChat-wx-id");
    EXPECT_EQ(sent->Pass.Value, "wx-token");
    EXPECT_EQ(sent->AccType.Value, 2);
    TakeMessages();

    OutsideSignIn::Use(std::make_shared<AnsweringSignIn>(OutsideAnswer{.Result = OutsideAnswer::Outcome::Cancelled}));
    const std::pair<const char*, const char*> cancelled[] = {
        {"Third/WeChat", "您取消了授权"}, {"Third/QQ", "登录失败：-1"}, {"Third/Platform", "您取消了授权"}};
    for (const auto& [service, message] : cancelled) {
        Tap(service);
        RunSeconds(0.5f);
        EXPECT_THAT(TakeMessages(), testing::ElementsAre(message)) << service;
    }
    OutsideSignIn::Use(std::make_shared<AnsweringSignIn>(OutsideAnswer{.Result = OutsideAnswer::Outcome::Refused}));
    Tap("Third/WeChat");
    RunSeconds(1);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("您拒绝了授权"));
    OutsideSignIn::Use({});
}

TEST_F(AccountLogin, APasswordChangeForgetsTheSavedLoginOfTheChangedAccount) {
    Script<Calls::OnChangeAccPassword>(Server::Ok());
    // On the login screen the record holds no account; what counts is the one that was changed.
    User().Acc.clear();
    SavedLogin{.Account = "13800000001", .Secret = "old1pass", .LoginType = 1}.Write(DateTime::Now());
    bool changed = false;
    Finish(User().OnChangeAccPassword("13800000002", "new1pass", {this, [&](bool ok) { changed = ok; }}));
    EXPECT_TRUE(changed);
    EXPECT_EQ(SavedLogin::Read().Secret, "old1pass");
    Finish(User().OnChangeAccPassword("13800000001", "new1pass", {this, [&](bool ok) { changed = ok; }}));
    EXPECT_EQ(SavedLogin::Read().Account, "");
    EXPECT_EQ(SavedLogin::Read().Secret, "");
}

TEST_F(AccountLogin, ACodeRequestReportsSuccessOnlyWhenTheServerSaysSo) {
    std::vector<int> answers;
    const auto send = [&] {
        Finish(User().SendPhoneMessage("13800000001", 2, {this, [&](int result) { answers.push_back(result); }}));
    };
    Script<Calls::OnSendPhoneMessage>(Server::Fail());
    send();
    Script<Calls::OnSendPhoneMessage>(Server::Fail(1001));
    send();
    Script<Calls::OnSendPhoneMessage>(Server::Ok());
    send();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_NE(answers[0], 0);
    EXPECT_EQ(answers[1], 1001);
    EXPECT_EQ(answers[2], 0);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("发送验证码失败", "账号不存在"));
}

// The agreement page lies over the whole login screen, the corner buttons drawn after the account panel too, so that a
// tap meant for the page never quits the game or opens the address box under it.
TEST_F(AccountLogin, TheAgreementPageFromTheLinkCoversTheWholeLoginScreenUntilItCloses) {
    const auto view = OpenLogin({.loginMode = LoginMode::CreateNew});
    RunSeconds(1);
    const auto& account = *view->loginAccountView;
    ASSERT_TRUE(account.Object().IsActive());
    QZHyperLinkText& link = *account.agreementText;
    TapAt(platform::LocalToScreen(link.Object(), link.Links().at(0).BoxList.at(0).Center()));
    RunSeconds(1);
    ASSERT_TRUE(account.ObjWebBox->IsActive());
    const auto reached = [&](std::string_view corner) {
        SceneObject& button = *view->Object().Find(corner);
        return playtest::ReachesAt(platform::ScreenRectOf(button).Center(), button);
    };
    const std::array corners = {"MainPanel/Exit", "MainPanel/Address", "MainPanel/AgeTip"};
    for (const std::string_view corner : corners) EXPECT_FALSE(reached(corner)) << corner;
    // The marquee runs over the login screen too, once a message has opened its overlay: the page's close button stands
    // under its strip on every shape.
    API().SysMessage_Green("你好");
    for (const float height : {1920.0f, 2400.0f}) {
        platform::Screen::SetSize(1080, height);
        RunFrames();
        const auto strip = platform::Stage::Root().FindDescendant("SysMessageView")->FindDescendant("Broadcast");
        const SceneObject& close = *account.ObjWebBox->FindDescendant("Close");
        EXPECT_TRUE(platform::ScreenRectOf(*strip).Intersection(platform::ScreenRectOf(close)).IsEmpty()) << height;
    }
    Tap("WebBox/Close");
    EXPECT_FALSE(account.ObjWebBox->IsActive());
    for (const std::string_view corner : corners) EXPECT_TRUE(reached(corner)) << corner;
}

}  // namespace
}  // namespace QZ::Game
