/*
 * Runs account calls against a local server over client links and checks the error numbers and
 * fields that come back: logins by password, texted code and outside token, then binding,
 * deletion, the console's listing and the limits on tries. A texted code is read from what the
 * server prints to standard output, so the server has to print in this process. Time moves by the
 * console's clock command, which makes the order of steps matter: a code asked too soon after
 * another for the same phone is refused. Proofs and roles belong to a link, so several tests open
 * a second one to show what does not carry over.
 */
#include <future>
#include <regex>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "protocol/Account.h"
#include "protocol/Broadcasts.h"
#include "protocol/Login.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Roles.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Message = KQNetwork::KQTCPMessage;

constexpr char kPhone[] = "13800000007";

// Enters a role of the account logged in on the link, made the first time, as the role screens would.
void AddRoleEntry(LocalServer& server) {
    // Needs a login on the link first, because the role is looked up and made under the link's
    // account. A second call finds the role already there and gives the same UID. The key set here
    // has to equal the one the fixture puts in its client.
    server.On("TEST", "EnterRole", [](Call& call) {
        Roles& roles = call.Server.State<Roles>();
        const auto own = roles.OfAccount(call.From.Account);
        call.From.UID = own.empty() ? roles.Create(call.From.Account, "1", "晨星", 1).UID : own.front().UID;
        call.From.GCUKey = "key";
        return Ok({{"UID", call.From.UID}});
    });
}

// What the server prints while `action` runs: the text messages go there and nowhere else.
std::string Printed(const auto& action) {
    // The swap covers the whole process, so whatever another thread prints meanwhile is caught
    // too. The action has to wait for the server's answer, or the text could come after the old
    // buffer is back. The old buffer goes back before this stream is destroyed, as std::cout would
    // otherwise write into a dead one.
    std::stringstream printed;
    std::streambuf* const before = std::cout.rdbuf(printed.rdbuf());
    action();
    std::cout.rdbuf(before);
    return printed.str();
}

class AccountCalls : public PlayerServer {
protected:
    AccountCalls() {
        mServer.With([](LocalServer& server) {
            AddRoleEntry(server);
            return 0;
        });
    }

    // Asks for a code and expects the sending to succeed, so a test that wants a refusal makes the
    // call itself. Purpose 2 is a login code and purpose 1 a password code.
    std::string AskCode(TestClient& client, int purpose, const std::string& phone = kPhone) {
        const std::string printed = Printed([&] {
            EXPECT_EQ(client.Call(Calls::OnSendPhoneMessage{.Phone = phone, .Type = purpose}).Get<int>("Result"), 1);
        });
        // The match points into the printed text, which is why that text is held in a named string
        // that outlives it.
        std::smatch code;
        // An EXPECT, because googletest's ASSERT macros return nothing and cannot stand in a
        // function that returns a value. If no code was printed, the match is empty and so is the
        // returned string.
        EXPECT_TRUE(std::regex_search(printed, code, std::regex("code is (\\d{6})")));
        mSecrets.push_back(code[1]);
        return code[1];
    }
    // The tests use login type 1 for a password, 2 for a texted code and 3 for an outside token.
    // With type 3 the account type names the service: 2 for WeChat, 3 for QQ. Every call sends the
    // same User, so two links look like one device, which the fast login relies on.
    Message LogIn(TestClient& client, const std::string& acc, const std::string& pass, int type, int accType = 0,
                  int fast = 0) {
        return client.Call(Calls::OnUserLogin{.User = "device",
                                              .Acc = acc,
                                              .Pass = pass,
                                              .AccType = accType,
                                              .LoginType = type,
                                              .IsFastLogin = fast,
                                              .Age = 18});
    }
    // Copies into the client what the server now holds for its link. Each test that makes a
    // CellCall does this first, after a login on the same link.
    void EnterRole(TestClient& client) {
        client.UID = client.Call("TEST", "EnterRole").Get<int>("UID");
        client.GCUKey = "key";
    }
    // Tries a code without logging in. A pass leaves a proof on this link, which making an account
    // for the phone needs; a wrong code counts towards the code's five tries.
    Message Check(TestClient& client, const std::string& code, int purpose = 2) {
        return client.Call(Calls::OnClientCheckPhoneCode{.Phone = kPhone, .Code = code, .Type = purpose});
    }
    Message Create(TestClient& client, const std::string& name, const std::string& pass, int type) {
        return client.Call(Calls::OnCreateAccount{.User = "device", .Type = type, .Acc = name, .Pass = pass});
    }
    // Gives the raw bytes of the database file, so a plain search finds a secret wherever it was
    // stored unhashed, whatever table it is in.
    std::string Database() {
        const platform::Path folder = mServer.With([](LocalServer& server) { return server.DataFolder(); });
        return std::string(platform::AsText(platform::ReadFile(folder / "server.db").value()));
    }

    // The base class has its server up before this member is built, so the port is known. The link
    // is open before the constructor's body adds the role entry, which is early enough because the
    // entry is called only later.
    TestClient mClient{mServer.Port()};
    // Each code AskCode reads, and the passwords a test adds, to be looked for in the database.
    std::vector<std::string> mSecrets;
};

TEST_F(AccountCalls, ACodeOpensAnAccountAndTheDeviceMayUseItAgainOnlyAsAFastLogin) {
    // No code has been sent yet, and the answer is the same 1004 that a wrong code gets.
    EXPECT_EQ(LogIn(mClient, kPhone, "123456", 2).Get<int>("ErrNo"), 1004);
    const std::string code = AskCode(mClient, 2);
    const Message first = LogIn(mClient, kPhone, code, 2);
    ASSERT_EQ(first.Get<int>("Result"), 1);
    EXPECT_FALSE(first.Get<std::string>("NetKey").empty());
    EXPECT_EQ(first.Get<std::string>("Roles"), "");

    // The code is used up, but the device that used it logs in with it again after the enter, on a new link.
    TestClient next(mServer.Port());
    // Without the fast flag a used code is as good as a wrong one. With it the same account opens,
    // but under a fresh NetKey.
    EXPECT_EQ(LogIn(next, kPhone, code, 2).Get<int>("ErrNo"), 1004);
    const Message fast = LogIn(next, kPhone, code, 2, 0, 1);
    EXPECT_EQ(fast.Get<int>("Result"), 1);
    EXPECT_EQ(fast.Get<std::string>("User"), first.Get<std::string>("User"));
    EXPECT_NE(fast.Get<std::string>("NetKey"), first.Get<std::string>("NetKey"));

    // Another phone, since the first had its code less than a minute ago. Six minutes on, the
    // right code gives 1005 for being too old, not the 1004 of a wrong one.
    const std::string late = AskCode(mClient, 2, "13800000008");
    mServer.Command("clock +6m");
    EXPECT_EQ(LogIn(mClient, "13800000008", late, 2).Get<int>("ErrNo"), 1005);
    // An outside login with an account type of no accepted service is told apart from a login type
    // that does not exist.
    EXPECT_EQ(LogIn(mClient, "13800000008", "x", 3, 1).Get<int>("ErrNo"), 1009);
    EXPECT_EQ(LogIn(mClient, "13800000008", "x", 9).Get<int>("ErrNo"), 1006);
}

TEST_F(AccountCalls, APasswordIsResetOnlyOnTheLinkThatPassedTheCheckAndOnlyOnce) {
    // A password code is refused with 1001 while the phone has no account; the console then makes
    // one.
    EXPECT_EQ(mClient.Call(Calls::OnSendPhoneMessage{.Phone = kPhone, .Type = 1}).Get<int>("ErrNo"), 1001);
    mServer.Command(std::string("account ") + kPhone + " old1pass");
    ASSERT_EQ(LogIn(mClient, kPhone, "old1pass", 1).Get<int>("Result"), 1);
    EXPECT_EQ(LogIn(mClient, kPhone, "wrong1pass", 1).Get<int>("ErrNo"), 1002);
    // An unknown name answers 1000 and a wrong password 1002.
    EXPECT_EQ(LogIn(mClient, "13899999999", "old1pass", 1).Get<int>("ErrNo"), 1000);

    const auto change = [&](TestClient& client, const std::string& password) {
        return client.Call(Calls::OnChangeAccPassword{.Acc = kPhone, .Pass = password});
    };
    // Naming the account is not enough.
    EXPECT_EQ(change(mClient, "new1pass").Get<int>("Result"), 0);
    const std::string code = AskCode(mClient, 1);
    const auto check = [&](TestClient& client, const std::string& tried) {
        return client.Call(Calls::OnClientCheckPhoneCode{.Phone = kPhone, .Code = tried, .Type = 1});
    };
    // The guess is chosen to differ from the real code: if that happens to be 000000, 111111 is
    // tried instead.
    EXPECT_EQ(check(mClient, code == "000000" ? "111111" : "000000").Get<int>("ErrNo"), 1004);
    // A login code proves nothing for a password.
    ASSERT_EQ(check(mClient, code).Get<int>("Result"), 1);
    // The proof stays with the link that passed the check. The refused change from here does not
    // spend it, so the first link can still change the password once, and its second change fails.
    TestClient other(mServer.Port());
    EXPECT_EQ(change(other, "evil1pass").Get<int>("Result"), 0);
    EXPECT_EQ(change(mClient, "new1pass").Get<int>("Result"), 1);
    EXPECT_EQ(change(mClient, "again1pass").Get<int>("Result"), 0);

    EXPECT_EQ(LogIn(mClient, kPhone, "old1pass", 1).Get<int>("ErrNo"), 1002);
    EXPECT_EQ(LogIn(mClient, kPhone, "new1pass", 1).Get<int>("Result"), 1);
    // The code is already in the list from AskCode; both passwords join it, so the old one must
    // have left no readable trace either.
    mSecrets.insert(mSecrets.end(), {"old1pass", "new1pass"});
    for (const std::string& secret : mSecrets) EXPECT_EQ(Database().find(secret), std::string::npos) << secret;
}

TEST_F(AccountCalls, AnOutsideLoginNeedsTheTokenOfItsServiceAndTheBindStateGivesNoSecretUnproved) {
    const Message signIn = mClient.Call(Calls::OnOutsideSignIn{.Service = 3, .Name = "旅人"});
    const auto openId = signIn.Get<std::string>("OpenID");
    const auto token = signIn.Get<std::string>("Token");
    ASSERT_FALSE(openId.empty());
    // Four ways to fail before the one that works: no token, an altered token, a good token under
    // another service's prefix and type, and a good token with no prefix, which alone gives 1011.
    EXPECT_EQ(LogIn(mClient, "QQ-" + openId, "", 3, 3).Get<int>("ErrNo"), 1009);
    EXPECT_EQ(LogIn(mClient, "QQ-" + openId, token + "0", 3, 3).Get<int>("ErrNo"), 1009);
    EXPECT_EQ(LogIn(mClient, "WeChat-" + openId, token, 3, 2).Get<int>("ErrNo"), 1009);
    EXPECT_EQ(LogIn(mClient, openId, token, 3, 3).Get<int>("ErrNo"), 1011);
    const Message login = LogIn(mClient, "QQ-" + openId, token, 3, 3);
    ASSERT_EQ(login.Get<int>("Result"), 1);
    EXPECT_EQ(login.Get<int>("BindType"), 3);

    // WeChat's code is good once.
    const auto code = mClient.Call(Calls::OnOutsideSignIn{.Service = 2, .Name = "旅人"}).Get<std::string>("Code");
    // Trades the sign-in code for an OpenID and a token. Kept as a lambda so that the same code
    // can be offered again below, where it must fail.
    const auto exchange = [&] { return mClient.Call(Calls::OnGetTokenFromThirdPlatfrom{.Platform = 2, .Code = code}); };
    const Message wechat = exchange();
    ASSERT_EQ(wechat.Get<int>("Result"), 1);
    EXPECT_EQ(LogIn(mClient, "WeChat-" + wechat.Get<std::string>("OpenID"), wechat.Get<std::string>("Token"), 3, 2)
                  .Get<int>("Result"),
              1);
    EXPECT_EQ(exchange().Get<int>("Result"), 0);

    // Bind an Apple account to the QQ account, then ask for it from two links.
    EnterRole(mClient);
    const Message apple = mClient.Call(Calls::OnOutsideSignIn{.Service = 4, .Name = "夜行者"});
    const auto user = apple.Get<std::string>("OpenID");
    // An ASSERT, because the cuts below count on this shape, and substr throws if it starts past
    // the end of a shorter string.
    ASSERT_THAT(user, testing::MatchesRegex("[0-9]{6}\\.[0-9a-f]{32}\\.[0-9]{4}"));
    // Six digits, then six characters from after the dot at index 6: 001234.89abcdef… becomes
    // user00123489abcd. The whole OpenID serves as the password of that name.
    const std::string name = "user" + user.substr(0, 6) + user.substr(7, 6);
    const auto bind = [&](const std::string& token) {
        return mClient.CellCall(
            Calls::OnUserBindAcc{.Type = 2, .User = "1", .Acc = name, .Pass = user, .Token = token});
    };
    // The forged token goes first, so the success after it shows that the refusal bound nothing.
    // Binding again with the good token then gives 11003.
    EXPECT_EQ(bind("forged").Get<int>("ErrNo"), 50004);
    ASSERT_EQ(bind(apple.Get<std::string>("Token")).Get<int>("Result"), 1);
    EXPECT_EQ(bind(apple.Get<std::string>("Token")).Get<int>("ErrNo"), 11003);

    const auto bindState = [&](TestClient& client) {
        return client.Call(Calls::PlatformAccountBindState{.User = "x", .Type = 2, .Acc = name});
    };
    // Anyone may learn that the name is bound, but the password comes only on the link that proved
    // the Apple token, and after ten minutes not even there.
    TestClient stranger(mServer.Port());
    const Message asked = bindState(stranger);
    EXPECT_EQ(asked.Get<int>("BindState"), 1);
    EXPECT_EQ(asked.Get<std::string>("Pass"), "");
    EXPECT_EQ(bindState(mClient).Get<std::string>("Pass"), user);
    mServer.Command("clock +10m");
    EXPECT_EQ(bindState(mClient).Get<std::string>("Pass"), "");
    // Only the showing of the password has lapsed. The name and password still log in, even on the
    // link that was told nothing.
    EXPECT_EQ(LogIn(stranger, name, user, 1).Get<int>("Result"), 1);

    // The OpenID counts as a secret because it is also the password of the bound name.
    for (const std::string& secret : {token, user, wechat.Get<std::string>("Token")})
        EXPECT_EQ(Database().find(secret), std::string::npos);
}

TEST_F(AccountCalls, ABoundNameLogsInAndDeletionTakesTheAccount) {
    const std::string code = AskCode(mClient, 2);
    ASSERT_EQ(LogIn(mClient, kPhone, code, 2).Get<int>("Result"), 1);
    EnterRole(mClient);
    // Asked before any name is bound, this call fails; after the binding it succeeds with state 0.
    EXPECT_EQ(mClient.CellCall(Calls::OnCheckBindAccAward{}).Get<int>("ErrNo"), 10011);
    const auto bind = [&](const std::string& name, const std::string& password) {
        return mClient.CellCall(
            Calls::OnUserBindAcc{.Type = 0, .User = "1", .Acc = name, .Pass = password, .Token = ""});
    };
    // Refused in turn: an empty name, a name with an underscore, and a phone number, the last even
    // though it is the account's own.
    EXPECT_EQ(bind("", "abc123").Get<int>("ErrNo"), 10012);
    EXPECT_EQ(bind("ab_cd12", "abc123").Get<int>("ErrNo"), 10011);
    EXPECT_EQ(bind(kPhone, "abc123").Get<int>("ErrNo"), 11002);
    ASSERT_EQ(bind("wanderer1", "abc123").Get<int>("Result"), 1);
    EXPECT_EQ(*Calls::ReplyOf<Calls::OnCheckBindAccAward>(mClient.CellCall(Calls::OnCheckBindAccAward{})).State, 0);

    TestClient other(mServer.Port());
    ASSERT_EQ(LogIn(other, "wanderer1", "abc123", 1).Get<int>("Result"), 1);
    // The name given must belong to the link's own account. The bound name will do in place of the
    // phone.
    EXPECT_EQ(mClient.CellCall(Calls::OnDeleteAccount{.Acc = "somebody"}).Get<int>("ErrNo"), 100062);
    EXPECT_EQ(mClient.CellCall(Calls::OnDeleteAccount{.Acc = "wanderer1"}).Get<int>("Result"), 1);
    // For the deletion period every way in, by the bound name too, meets the deleted-account tip, and a new code does
    // not open the account again.
    EXPECT_EQ(LogIn(other, "wanderer1", "abc123", 1).Get<int>("ErrNo"), 100064);
    EXPECT_EQ(LogIn(other, kPhone, code, 2, 0, 1).Get<int>("ErrNo"), 100064);
    // The minute is needed only so that another code can be sent to the phone. The sending
    // succeeds and the login with the code is what gets refused.
    mServer.Command("clock +1m");
    EXPECT_EQ(LogIn(other, kPhone, AskCode(other, 2), 2).Get<int>("ErrNo"), 100064);

    // The operator deletes what the deletion page applies for.
    mServer.Command("account 13800000009 abc12345");
    EXPECT_THAT(mServer.Command("delete-account 13800000009"), testing::EndsWith("ok"));
    EXPECT_EQ(LogIn(other, "13800000009", "abc12345", 1).Get<int>("ErrNo"), 100064);
    EXPECT_THAT(mServer.Command("delete-account 13800000009"), testing::HasSubstr("error: no such account"));

    // Afterwards the phone is a stranger again, and a code opens a new account.
    mServer.Command("clock +15d");
    EXPECT_EQ(LogIn(other, "wanderer1", "abc123", 1).Get<int>("ErrNo"), 1000);
    EXPECT_EQ(LogIn(other, kPhone, AskCode(other, 2), 2).Get<std::string>("Roles"), "");
}

// A login that makes an account acknowledges it before any role is made, so the console shows those too: what a check
// after a crash holds against the saved data.
TEST_F(AccountCalls, TheConsoleShowsEveryAccountThoseWithoutARoleToo) {
    const auto shown = [this](const std::string& line) {
        const std::string text = mServer.Command(line);
        EXPECT_THAT(text, testing::EndsWith("ok")) << line;
        // Cuts the closing ok, so what is left is just the listing. An empty listing therefore
        // compares equal to an empty string.
        return text.substr(0, text.rfind("ok"));
    };
    EXPECT_EQ(shown("accounts all"), "");
    // A fixed start makes the stamps predictable. Beginning at second 01 leaves the test until
    // second 09 to make the account and still match the pattern.
    mServer.Command("clock 2026-12-31 18:00:01");
    const Message made = LogIn(mClient, kPhone, AskCode(mClient, 2), 2);
    ASSERT_EQ(made.Get<int>("Result"), 1);
    const std::string phone = "account " + made.Get<std::string>("User") + ": " + kPhone;
    // The clock goes on from where it was set.
    EXPECT_THAT(shown("accounts all"), testing::MatchesRegex(phone + ", made 2026-12-31 18:00:0[1-9]\n"));

    // Puts the second account a minute later, so its stamp starts at 18:01 and the two lines
    // cannot be mixed up.
    mServer.Command("clock +1m");
    mServer.Command("account 13800000009 abc12345");
    EnterRole(mClient);
    ASSERT_EQ(
        mClient
            .CellCall(Calls::OnUserBindAcc{.Type = 0, .User = "1", .Acc = "wanderer1", .Pass = "abc123", .Token = ""})
            .Get<int>("Result"),
        1);
    const std::string all = shown("accounts all");
    EXPECT_THAT(all, testing::MatchesRegex(phone + ", bound wanderer1, made 2026-12-31 18:00:0[1-9]\n"
                                                   "account [0-9]+: 13800000009, made 2026-12-31 18:01:0[1-9]\n"));
    // Asking by account number gives the very line of the full listing, cut here up to and
    // including its newline.
    EXPECT_EQ(shown("accounts " + made.Get<std::string>("User")), all.substr(0, all.find('\n') + 1));

    // Deletion by the bound name takes the whole account from the listing at once, with no wait
    // for the deletion period to end.
    mServer.Command("delete-account wanderer1");
    EXPECT_THAT(shown("accounts all"), testing::MatchesRegex("account [0-9]+: 13800000009, made [-0-9: ]+\n"));
    EXPECT_THAT(mServer.Command("accounts " + made.Get<std::string>("User")),
                testing::HasSubstr("error: there is no account"));
    for (const std::string line : {"accounts", "accounts someone"})
        EXPECT_THAT(mServer.Command(line), testing::HasSubstr("usage: ")) << line;
}

// Six digits are a million guesses: a code takes five wrong tries, however they come, and a phone few codes.
TEST_F(AccountCalls, ACodeDiesAfterFiveWrongTriesAndAPhoneIsSentFewCodes) {
    const std::string code = AskCode(mClient, 2);
    const std::string wrong = code == "000000" ? "111111" : "000000";
    TestClient other(mServer.Port());
    // Three wrong tries by check over two links and two by login, one of them fast, make five. The
    // right code is then refused with 1004 like any wrong one.
    for (TestClient* client : {&mClient, &other, &mClient}) EXPECT_EQ(Check(*client, wrong).Get<int>("ErrNo"), 1004);
    for (int fast : {0, 1}) EXPECT_EQ(LogIn(other, kPhone, wrong, 2, 0, fast).Get<int>("ErrNo"), 1004);
    EXPECT_EQ(LogIn(mClient, kPhone, code, 2).Get<int>("ErrNo"), 1004);

    const auto send = [&] { return mClient.Call(Calls::OnSendPhoneMessage{.Phone = kPhone, .Type = 2}); };
    // Once a minute, for either purpose, and five times an hour.
    EXPECT_EQ(send().Get<int>("Result"), 0);
    mServer.Command("clock +1m");
    const std::string next = AskCode(mClient, 2);
    ASSERT_EQ(LogIn(mClient, kPhone, next, 2).Get<int>("Result"), 1);
    EXPECT_EQ(mClient.Call(Calls::OnSendPhoneMessage{.Phone = kPhone, .Type = 1}).Get<int>("Result"), 0);
    // Two codes have gone to this phone, and the refused sendings do not count. The loop sends the
    // third, fourth and fifth with purposes 1, 2 and 1, so the sixth is refused although a minute
    // has passed. Purpose 1 works because the login above made the account.
    for (int sent = 2; sent < 5; ++sent) {
        mServer.Command("clock +1m");
        AskCode(mClient, sent % 2 + 1);
    }
    mServer.Command("clock +1m");
    EXPECT_EQ(send().Get<int>("Result"), 0);
    EXPECT_EQ(AskCode(mClient, 2, "13800000008").size(), 6);
    mServer.Command("clock +1h");
    AskCode(mClient, 2);
}

// Ten wrong tries at a name, or thirty from one address, and its tries are refused for a while, the right one too.
TEST_F(AccountCalls, ABurstOfWrongTriesIsRefusedForAWhileByNameAndByAddress) {
    mServer.Command("account 13800000009 abc12345");
    // Nine, one short of the limit. If the right password did not clear the count, the first wrong
    // try of the next loop would already be the tenth.
    for (int tried = 0; tried < 9; ++tried)
        EXPECT_EQ(LogIn(mClient, "13800000009", fmt::format("wrong{}pass", tried), 1).Get<int>("ErrNo"), 1002);
    // A right try begins the count again.
    ASSERT_EQ(LogIn(mClient, "13800000009", "abc12345", 1).Get<int>("Result"), 1);
    for (int tried = 0; tried < 10; ++tried) LogIn(mClient, "13800000009", "wrong1pass", 1);
    EXPECT_EQ(LogIn(mClient, "13800000009", "abc12345", 1).Get<int>("ErrNo"), 1009);
    // A new link is refused as well, so the count follows the name and not the link.
    TestClient other(mServer.Port());
    EXPECT_EQ(LogIn(other, "13800000009", "abc12345", 1).Get<int>("ErrNo"), 1009);
    mServer.Command("clock +16m");
    ASSERT_EQ(LogIn(other, "13800000009", "abc12345", 1).Get<int>("Result"), 1);

    // Codes and passwords at many names from one address, by links that come and go.
    const std::string code = AskCode(mClient, 2);
    // Thirty names from 13900000000 to 13900000029, each tried once, so no name comes near its own
    // limit. Each link closes at the end of its turn, which leaves only the address in common.
    // Passwords and fast code logins alternate and share one count.
    for (int tried = 0; tried < 30; ++tried) {
        TestClient guesser(mServer.Port());
        const std::string phone = fmt::format("139000000{:02}", tried);
        EXPECT_NE(tried % 2 == 0 ? LogIn(guesser, phone, "wrong1pass", 1).Get<int>("Result")
                                 : LogIn(guesser, phone, "123456", 2, 0, 1).Get<int>("Result"),
                  1);
    }
    EXPECT_EQ(LogIn(other, "13800000009", "abc12345", 1).Get<int>("ErrNo"), 1009);
    EXPECT_EQ(LogIn(other, kPhone, code, 2).Get<int>("ErrNo"), 1009);
    // The check of a code is held back too, but it answers with the number for a wrong code
    // instead of 1009.
    EXPECT_EQ(Check(other, code).Get<int>("ErrNo"), 1004);
    // Four minutes are not enough; with the twelve below it is sixteen, and the address may try
    // again.
    mServer.Command("clock +4m");
    EXPECT_EQ(LogIn(other, "13800000009", "abc12345", 1).Get<int>("ErrNo"), 1009);
    mServer.Command("clock +12m");
    EXPECT_EQ(LogIn(other, "13800000009", "abc12345", 1).Get<int>("Result"), 1);
}

// Before its owner makes it, nobody else makes the account of a phone or of an outside sign-in, nor binds the number.
TEST_F(AccountCalls, ALinkMakesAnAccountOnlyWithTheProofOfItsName) {
    TestClient attacker(mServer.Port());
    const Message wechat = mClient.Call(Calls::OnGetTokenFromThirdPlatfrom{
        .Platform = 2,
        .Code = Calls::Read<Calls::OnOutsideSignIn::CodeReply>(
                    mClient.Call(Calls::OnOutsideSignIn{.Service = 2, .Name = "旅人"}))
                    .Code});
    const std::string weChatName = "WeChat-" + wechat.Get<std::string>("OpenID");
    // A password chosen by the caller is no proof, neither for a phone nor for an outside name.
    // Giving the outside name type 0, as if it were a plain one, does not get round the token.
    for (const auto& [name, type] :
         std::vector<std::pair<std::string, int>>{{kPhone, 0}, {weChatName, 2}, {weChatName, 0}})
        EXPECT_EQ(Create(attacker, name, "evil1pass", type).Get<int>("Result"), 0) << name;
    EXPECT_EQ(Create(attacker, weChatName, "forged", 2).Get<int>("ErrNo"), 10844);
    EXPECT_EQ(Create(attacker, "wanderer1", "evil1pass", 0).Get<int>("ErrNo"), 10842);
    // Another link's proof is not the attacker's.
    ASSERT_EQ(Check(mClient, AskCode(mClient, 2)).Get<int>("Result"), 1);
    EXPECT_EQ(Create(attacker, kPhone, "evil1pass", 0).Get<int>("ErrNo"), 10844);

    // The victims log in, each into an account of his own, which the attacker's password does not open.
    mServer.Command("clock +1m");
    const Message victim = LogIn(mClient, kPhone, AskCode(mClient, 2), 2);
    ASSERT_EQ(victim.Get<int>("Result"), 1);
    const Message outside = LogIn(mClient, weChatName, wechat.Get<std::string>("Token"), 3, 2);
    ASSERT_EQ(outside.Get<int>("Result"), 1);
    EXPECT_NE(outside.Get<std::string>("User"), victim.Get<std::string>("User"));
    // The answer is 1002 and not 1000: the accounts now exist, and the password offered earlier
    // was not kept for them.
    for (const std::string& name : {std::string(kPhone), weChatName})
        EXPECT_EQ(LogIn(attacker, name, "evil1pass", 1).Get<int>("ErrNo"), 1002) << name;

    // With the proof, a link makes the account, once: a phone's code checked on it, or an outside service's token.
    const std::string own = "13800000008";
    const std::string code = AskCode(attacker, 2, own);
    ASSERT_EQ(attacker.Call(Calls::OnClientCheckPhoneCode{.Phone = own, .Code = code, .Type = 2}).Get<int>("Result"),
              1);
    const Message made = Create(attacker, own, "own1pass", 0);
    ASSERT_EQ(made.Get<int>("Result"), 1);
    // The login gives the same User as the making did, so it opened that account and made no
    // second one.
    EXPECT_EQ(LogIn(attacker, own, "own1pass", 1).Get<std::string>("User"), made.Get<std::string>("User"));
    EXPECT_EQ(Create(attacker, own, "own1pass", 0).Get<int>("ErrNo"), 10846);
    const Message qq = attacker.Call(Calls::OnOutsideSignIn{.Service = 3, .Name = "夜行者"});
    const std::string qqName = "QQ-" + qq.Get<std::string>("OpenID");
    const Message outsideMade = Create(attacker, qqName, qq.Get<std::string>("Token"), 3);
    ASSERT_EQ(outsideMade.Get<int>("Result"), 1);
    EXPECT_EQ(LogIn(attacker, qqName, qq.Get<std::string>("Token"), 3, 3).Get<std::string>("User"),
              outsideMade.Get<std::string>("User"));

    // Nor is a phone's number bound as a name, which its account's deletion would then lock for a fortnight.
    EnterRole(attacker);
    EXPECT_EQ(
        attacker
            .CellCall(Calls::OnUserBindAcc{.Type = 0, .User = "1", .Acc = "13800000006", .Pass = "abc123", .Token = ""})
            .Get<int>("ErrNo"),
        11002);
}

// Another player's cheapest call is not kept waiting while wrong passwords are checked: while the checks of eight
// links are under way, it is answered many times over, where a loop that checked them itself would answer it about once
// a check.
TEST_F(AccountCalls, WrongPasswordsAreCheckedWithoutHoldingUpTheOthers) {
    constexpr int kLinks = 8;
    // Three tries a name stay below the ten allowed, and 8 * 3 = 24 in all below the thirty an
    // address has. Higher numbers would bring 1009 refusals in place of real password checks, and
    // the counts below would fail.
    constexpr int kTries = 3;
    // Declared before the futures and so destroyed after them. A future from std::async waits for
    // its task when destroyed, so no task outlives the client it refers to.
    std::vector<std::unique_ptr<TestClient>> attackers;
    std::vector<std::future<int>> refused;
    for (int link = 0; link < kLinks; ++link) {
        attackers.push_back(std::make_unique<TestClient>(mServer.Port()));
        mServer.Command(fmt::format("account 1380000010{} abc12345", link));
    }
    TestClient player(mServer.Port());
    for (int link = 0; link < kLinks; ++link) {
        TestClient& attacker = *attackers[link];
        std::vector<std::shared_ptr<TestClient::SentCall>> sent;
        // Sends without waiting, so that the tries of all links can be under way together.
        for (int tried = 0; tried < kTries; ++tried)
            sent.push_back(attacker.Send(Calls::OnUserLogin{.User = "device",
                                                            .Acc = fmt::format("1380000010{}", link),
                                                            .Pass = fmt::format("wrong{}pass", tried),
                                                            .AccType = 0,
                                                            .LoginType = 1,
                                                            .IsFastLogin = 0,
                                                            .Age = 18}));
        // The async policy matters: a deferred task would never be reported ready by wait_for, and
        // the loop below would not end. The list of sent calls is copied in because it goes out of
        // scope with this turn.
        refused.push_back(std::async(std::launch::async, [&attacker, sent] {
            int count = 0;
            for (const auto& call : sent) count += attacker.Await(*call).Get<int>("ErrNo") == 1002;
            return count;
        }));
    }
    int answered = 0;
    // A zero wait only asks whether a task is done, so the player's calls follow one another until
    // the last refusal is in.
    while (std::ranges::any_of(refused, [](const auto& done) {
        return done.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    })) {
        EXPECT_EQ(player.Call(Calls::OnGetBroadcast{}).Get<int>("Result"), 1);
        ++answered;
    }
    for (auto& done : refused) EXPECT_EQ(done.get(), kTries);
    // More than 48 answers against 24 checks. A loop that did the checks itself would manage about
    // 24.
    EXPECT_GT(answered, 2 * kLinks * kTries);
}

}  // namespace
}  // namespace QZ::Server
