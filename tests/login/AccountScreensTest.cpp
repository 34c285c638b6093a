// The account screens against a scripted server: the binding form, the bound face, its award, and deletion.
#include "login/AccountScreens.h"

#include <filesystem>
#include <regex>

#include <gmock/gmock.h>

#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "login/OutsideSignIn.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/device/Storage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "protocol/Account.h"
#include "protocol/Login.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AccountScreens : public PlayerTest {
protected:
    static bool Shown(const SceneObject& object) { return object.IsActiveInTree(); }
};

TEST_F(AccountScreens, TheBindingFormRefusesWhatTheServerWouldAndBindsTheRest) {
    Script<Calls::OnUserBindAcc>(Server::Ok());
    Script<Calls::OnCheckBindAccAward>(Server::Ok(Calls::OnCheckBindAccAward::Reply{.State = 0}));
    User().Acc.clear();
    const auto view = Open<BindAccView>(ViewList::BindAccView);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(*view->mBindPanel));
    Tap("BindOwn");
    struct Case {
        std::string_view Account, Password, Again, Message;
    };
    // The first failing rule speaks: a short password comes before a long account.
    const Case refused[] = {
        {"abcde", "abc123", "abc123", "账号长度不足6位"},
        {"abcdefghijklm", "abc12", "abc12", "密码长度不足6位"},
        {"abcdefghijklm", "abc123", "abc123", "账号长度不能超过12位"},
        {"abcdef", "abcdefghijklm", "abcdefghijklm", "密码长度不能超过12位"},
        {"abc_def", "abc123", "abc123", "只能输入字母和数字"},
        {"abcdef", "abc123", "abc124", "两次密码不一样"},
    };
    for (const Case& c : refused) {
        Type("OwnAccountPanel/Account", c.Account);
        Type("OwnAccountPanel/Password", c.Password);
        Type("OwnAccountPanel/PasswordAgain", c.Again);
        Tap("OwnAccountPanel/Bind");
        RunFrames();
        EXPECT_THAT(TakeMessages(), ElementsAre(c.Message)) << c.Account;
    }
    EXPECT_FALSE(LastRequest<Calls::OnUserBindAcc>());

    Type("OwnAccountPanel/PasswordAgain", "abc123");
    Tap("OwnAccountPanel/Bind");
    RunSeconds(1);
    const auto sent = LastRequest<Calls::OnUserBindAcc>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent->Acc, "abcdef");
    EXPECT_EQ(*sent->Token, "");
    // The screen turns to its bound face, which keeps the password hidden until asked.
    EXPECT_TRUE(Shown(*view->mExitPanel));
    EXPECT_EQ(view->mAcc->GetText(), "abcdef");
    EXPECT_EQ(view->mPass->GetText(), "******");
    Tap("ExitPanel/PasswordRow/ShowPass");
    EXPECT_EQ(view->mPass->GetText(), "abc123");
    EXPECT_TRUE(Shown(*view->RTFExitRoot));
}

TEST_F(AccountScreens, AnAppleAccountHidesItsPasswordAndTheAwardFliesByItsSize) {
    Script<Calls::OnCheckBindAccAward>(Server::Ok(Calls::OnCheckBindAccAward::Reply{.State = 0}));
    Script<Calls::OnGetBindAccAward>(Server::Ok());
    User().Acc = "user001234abcdef";
    User().BindType = BindAccView::kAppleAccount;
    std::vector<int> flown;
    API().NotifyMgr->Reg(
        NotifyKeys::OnMainUIBarViewGetAward,
        {this, [&](const NotifyParams& args) { flown.push_back(args.GetParams<int>("count").value_or(0)); }});
    const auto view = Open<BindAccView>(ViewList::BindAccView);
    EXPECT_FALSE(Shown(view->mPass->Object()));
    EXPECT_FALSE(Shown(view->showPassBtn->Object()));
    EXPECT_TRUE(Shown(*view->bindTypeImageArr[2]));
    EXPECT_FALSE(Shown(*view->bindTypeImageArr[0]));

    for (const int count : {10, 11}) {
        view->mAwardCount = count;
        view->RTFExitRoot->SetActive(true);
        Finish(view->TryOnGetBindAccAward());
    }
    EXPECT_THAT(flown, ElementsAre(1, 5));
    EXPECT_FALSE(Shown(*view->RTFExitRoot));

    // Switching into the account that is logged in asks nothing.
    Script<Calls::PlatformAccountBindState>(Server::Ok(Calls::PlatformAccountBindState::Reply{.BindState = 1}));
    Finish(CheckChangeAccountLogin(User().User, 2, User().Acc));
    EXPECT_THAT(TakeMessages(), ElementsAre("当前账号已登录"));
    EXPECT_FALSE(LastRequest<Calls::PlatformAccountBindState>());
}

TEST_F(AccountScreens, TheDeletionAsksTwiceAndACancelOpensNoPage) {
    User().Acc = "13812345678";
    User().BindType = BindAccView::kOwnAccount;
    const auto manager = Open<AccountManagerView>(ViewList::AccountManagerView);
    EXPECT_EQ(manager->accountText->GetText(), "138****5678");
    Tap("AccountManagerView/Dialog/Panel/Body/Row/Delete");
    RunSeconds(1);
    const auto deletion = API().ViewMgr->TryGetView<DeleteAccountTipView>(ViewList::DeleteAccountTipView);
    ASSERT_TRUE(deletion && deletion->IsShow);
    Tap("DeleteAccountTipView/Dialog/Panel/Body/Row/Confirm");
    RunSeconds(1);
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SysMessageBox));
    Tap("SysMessageBox/CancelBtnObj");
    RunSeconds(1);
    EXPECT_TRUE(deletion->IsShow);
    EXPECT_FALSE(deletion->ObjWebBox->IsActive());
}

// A page of the site named for a language, as the deletion's page and the login card's links are opened in the
// player's, says what it says in that language alone: no Chinese on an English page, no English sentence on a Chinese
// one. The privacy page is the one Chinese page with both, as the first start opens it in every language.
TEST(SitePages, APageNamedForALanguageSaysItInThatLanguageAlone) {
    const std::regex tag("<[^>]*>");
    const std::regex sentence("[A-Za-z']+ [A-Za-z']+ [A-Za-z']+");
    int looked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::PackagedContentFolder() / "site/terms")) {
        const std::string name = entry.path().filename().string();
        const std::string text = std::regex_replace(platform::ReadTextFile(entry.path()).value_or(""), tag, " ");
        if (name.ends_with("_en.html")) {
            EXPECT_FALSE(std::ranges::any_of(platform::ToUtf32(text), [](char32_t c) {
                return c >= 0x4E00 && c <= 0x9FFF;
            })) << name;
        } else if (!name.starts_with("privacy_")) {
            EXPECT_FALSE(std::regex_search(text, sentence)) << name;
        }
        ++looked;
    }
    EXPECT_GE(looked, 9);
}

}  // namespace
}  // namespace QZ::Game
