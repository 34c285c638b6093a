// The account login as a player goes through it, against the real local server: a password reset by a text-message
// code, a restart that logs in by itself, and no secret left behind in the log, the preferences or the server's saves.
#include <regex>

#include <gmock/gmock.h>

#include "app/LoginMode.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccountView.h"
#include "login/LoginView.h"
#include "login/SavedLogin.h"
#include "platform/device/Preferences.h"
#include "protocol/Login.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/StartupTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kPhone[] = "13800000007";

class AccountJourney : public StartupTest {
protected:
    ~AccountJourney() override { SavedLogin::Forget(); }

    // The code that the server printed last, once it differs from `before`.
    std::string AwaitCode(const std::string& before) {
        std::string code = before;
        EXPECT_TRUE(RunUntil(
            [&] {
                for (const std::string& line : mServer->Output()) {
                    std::smatch found;
                    if (std::regex_search(line, found, std::regex("code is (\\d{6})"))) code = found[1];
                }
                return code != before;
            },
            10));
        mSecrets.push_back(code);
        return code;
    }
    static bool IsOpen(std::string_view view) { return API().ViewMgr->IsViewOpen(view); }
    bool AwaitOpen(std::string_view view) {
        return RunUntil([view] { return IsOpen(view); }, 30);
    }
    void LogInByPassword(const std::string& password) {
        Tap("AccountPanel/Card/PasswordTab");
        Type("AccountPanel/Card/Account", kPhone);
        Type("AccountPanel/Card/Password", password);
        Tap("AccountPanel/Card/Login");
        mSecrets.push_back(password);
    }

    std::vector<std::string> mSecrets;
};

TEST_F(AccountJourney, AResetPasswordReplacesTheOldOneAndNoSecretIsLeftBehind) {
    LogManager::Ins().SetLogOpen(true);
    const CapturedLog log;
    ASSERT_TRUE(mServer->Command(std::string("account ") + kPhone + " old1pass").Succeeded);
    ASSERT_EQ(Start(), "");
    ASSERT_TRUE(AwaitOpen(ViewList::LoginView));
    RunSeconds(1);
    LogInByPassword("old1pass");
    ASSERT_TRUE(AwaitOpen(ViewList::SvrAreaView));

    // Forgotten: a code proves the phone, and the new password replaces the old.
    API().ExitGame(LoginMode::LoginOut);
    ASSERT_TRUE(AwaitOpen(ViewList::LoginView));
    RunSeconds(1);
    Tap("AccountPanel/Card/Forget/ForgetText");
    Type("PasswordPanel/Card/PhonePage/Account", kPhone);
    Tap("PasswordPanel/Card/PhonePage/SendCode");
    const std::string code = AwaitCode("");
    Type("PasswordPanel/Card/PhonePage/Code", code);
    Tap("PasswordPanel/Card/Next");
    Expect("请输入新密码");
    Type("PasswordPanel/Card/PasswordPage/Password1", "new1pass");
    Type("PasswordPanel/Card/PasswordPage/Password2", "new1pass");
    Tap("PasswordPanel/Card/Next");
    Expect("密码修改成功，请用新密码登录");
    Tap("PasswordPanel/Card/Next");

    LogInByPassword("old1pass");
    Expect("手机号或密码有误");
    LogInByPassword("new1pass");
    // The area screen has been seen this run, so the role screen follows.
    ASSERT_TRUE(AwaitOpen(ViewList::SvrListView));

    // The next start logs in by itself with what the device keeps.
    ASSERT_EQ(Start(), "");
    EXPECT_TRUE(AwaitOpen(ViewList::SvrAreaView));

    const std::string database = std::string(AsText(ReadFile(mServerData.Path() / "server.db").value_or(Bytes())));
    for (const std::string& secret : mSecrets) {
        EXPECT_THAT(log.Text(), Not(HasSubstr(secret))) << secret;
        EXPECT_THAT(database, Not(HasSubstr(secret))) << secret;
        for (const char* key : {"LoginAccountKey", "LoginPasswordKey", "LoginTypeKey", "LoginLastTime"})
            EXPECT_THAT(Preferences::GetString(key), Not(HasSubstr(secret))) << key;
    }
    EXPECT_EQ(SavedLogin::Read().Secret, "new1pass");
}

}  // namespace
}  // namespace QZ::Game
