#include "protocol/Login.h"

#include <algorithm>
#include <chrono>

#include <gmock/gmock.h>

#include "network/calls/AreaRecords.h"
#include "network/calls/StartupRecords.h"
#include "protocol/Profile.h"
#include "server/core/Database.h"
#include "server/core/DeclaredCalls.h"
#include "server/state/Accounts.h"
#include "server/state/LoginKeys.h"
#include "server/state/NickRules.h"
#include "tests/player/records/RecordsTest.h"
#include "tests/support/TestServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Game::AccountRole;
using Game::SvrGroup;
using testing::ElementsAre;
using testing::Field;

// Stands in for the account login, which hands out the login key.
void InstallWithAccountLogin(LocalServer& server) {
    // The real handlers are installed first, and the login below is added beside them.
    server.InstallFeatures();
    server.On("SVR_LOGIN", "TestAccountLogin", [](Call& call) {
        Accounts& accounts = call.Server.State<Accounts>();
        const std::string name = call.Get<std::string>("Acc");
        // An unknown name yields an account with Id 0, which is then created. Logging in again
        // under the same name therefore finds the same account.
        const Account account = accounts.Find(name).value_or(Account{});
        // The link itself is tied to the account, besides the key that is returned.
        call.From.Account = account.Id != 0 ? account.Id : accounts.Create(name, "password").Id;
        return Ok({{"NetKey", call.Server.State<LoginKeys>().Issue(call.From.Account)}});
    });
}

// The roles' own state reads the tables, which are empty here.
class LoginService : public Game::RecordsTest {
protected:
    // A client with its own link, plus the account name and login key it will present. Tests
    // overwrite these two to play a caller who holds the wrong ones.
    struct Player {
        explicit Player(int port) : Link(port) {}
        TestClient Link;
        std::string Acc;
        std::string NetKey;
    };

    Player& LogIn(Player& player, const std::string& acc) {
        player.Acc = acc;
        player.NetKey = player.Link.Call("SVR_LOGIN", "TestAccountLogin", {{"Acc", acc}}).Get<std::string>("NetKey");
        return player;
    }
    // Sends whatever account and key the player holds at that moment, right or wrong, so refusals
    // can be tested with the same helper.
    static TestClient::Message Create(Player& player, const std::string& sid, const std::string& nick, int work = 2) {
        return player.Link.Call(Calls::OnCreateRole{
            .Sid = sid, .Nick = nick, .Work = work, .User = "device", .Uacc = player.Acc, .NetKey = player.NetKey});
    }
    static TestClient::Message RoleLogin(Player& player, int uid) {
        return player.Link.Call(Calls::OnRoleLogin{.UID = uid, .UAcc = player.Acc, .NetKey = player.NetKey});
    }
    static void TakeKeys(Player& player, const TestClient::Message& reply) {
        // Creation and role login both return these two. Without them on the link, OnLogin is
        // refused.
        player.Link.UID = reply.Get<int>("UID");
        player.Link.GCUKey = reply.Get<std::string>("GCUKey");
    }
    static std::vector<std::string> PushNames(Player& player) {
        std::vector<std::string> names;
        for (const auto& push : player.Link.TakePushes()) names.push_back(push.InnerKV.ServerCall());
        return names;
    }

    // Must stay above mAnn: members are initialized in the order they are declared, and mAnn needs
    // the server's port. In the same way the client is destroyed before the server it is linked
    // to.
    TestServer mServer{InstallWithAccountLogin};
    Player mAnn{mServer.Port()};
};

TEST_F(LoginService, ListsTheServersAndTheAccountsRolesThenMakesAndEntersARole) {
    LogIn(mAnn, "13800000001");
    auto list = mAnn.Link.Call(Calls::GetAreaList{.Acc = mAnn.Acc});
    ASSERT_EQ(list.Get<int>("Result"), 1);
    EXPECT_EQ(list.Get<int>("RoleCount"), 0);
    const auto servers = Game::RecordsBelow<SvrGroup>(list.Get<QZBase::MemoryStreamIntDic>("Svr"), 100);
    ASSERT_EQ(servers.size(), static_cast<std::size_t>(list.Get<int>("Count")));
    for (const SvrGroup& server : servers) {
        // The identifier must be free of these separators; the next check cuts the server's name
        // at its first underscore.
        EXPECT_EQ(server.SID.find_first_of("_:|,;"), std::string::npos);
        // A name starts with its server's identifier, so for server 2 the part before the
        // underscore is "2".
        EXPECT_EQ(server.SvrName.substr(0, server.SvrName.find('_')), server.SID);
        EXPECT_THAT(server.AreaId, testing::AnyOf("一区", "绿洲", "远山"));
    }

    const auto made = Create(mAnn, "2", "晨星");
    ASSERT_EQ(made.Get<int>("Result"), 1);
    EXPECT_EQ(made.Get<std::string>("Sid"), "2");
    EXPECT_FALSE(made.Get<std::string>("GDUKey").empty());
    TakeKeys(mAnn, made);
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnLogin{.IsReConnect = 0}).Get<int>("Result"), 1);
    const auto pushes = mAnn.Link.TakePushes();
    ASSERT_FALSE(pushes.empty());
    // This push has to come last, as it tells the client that loading is complete.
    EXPECT_EQ(pushes.back().InnerKV.ServerCall(), "AllLoadOver");
    EXPECT_EQ(pushes.back().Get<int>("UID"), made.Get<int>("UID"));
    EXPECT_EQ(pushes.back().Get<int>("isReConnect"), 0);
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnAllOK{}).Get<int>("Result"), 1);

    // Asked again, since the first list was taken before the role existed.
    list = mAnn.Link.Call(Calls::GetAreaList{.Acc = mAnn.Acc});
    const auto roles = Game::RecordsBelow<AccountRole>(list.Get<QZBase::MemoryStreamIntDic>("RoleList"), 10);
    EXPECT_THAT(roles,
                ElementsAre(testing::AllOf(Field(&AccountRole::Nick, "晨星"), Field(&AccountRole::SID, "2"),
                                           Field(&AccountRole::AreaID, "一区"), Field(&AccountRole::Acc, mAnn.Acc))));
}

TEST_F(LoginService, RefusesRolesThatTheServersOrTheNamesForbid) {
    LogIn(mAnn, "13800000001");
    // Takes the name on server 1, which the first case below runs into.
    ASSERT_EQ(Create(mAnn, "1", "晨星").Get<int>("Result"), 1);
    Player bob(mServer.Port());
    LogIn(bob, "13800000002");
    // Bob's real key, put aside to be restored after the wrong ones have been tried.
    const std::string forged = bob.NetKey;
    struct Case {
        std::string Sid;
        std::string Nick;
        int Work;
        int ErrNo;
    };
    // Each row should break a single rule, so that its error number shows which one refused it.
    // The eight characters count two each, 16 in all, where 14 is the most allowed.
    for (const auto& [sid, nick, work, errNo] : std::vector<Case>{
             {"1", "晨星", 2, 2011},              // taken
             {"1", "管理员小明", 2, 2012},        // a forbidden word
             {"1", "一二三四五六七八", 2, 2012},  // 16 wide
             {"1", "", 2, 2012},
             {"1", "暮云", 3, 2014},  // no such class
             {"5", "暮云", 2, 2013},  // maintenance
             {"7", "暮云", 2, 2013},  // not yet open
             {"3", "暮云", 2, 2016},  // full
             {"9", "暮云", 2, 2013},  // no such server
         }) {
        SCOPED_TRACE(sid + " " + nick);
        EXPECT_EQ(Create(bob, sid, nick, work).Get<int>("ErrNo"), errNo);
    }
    // A key speaks only for its own account.
    bob.Acc = mAnn.Acc;
    // Bob's genuine key together with Ann's account name is refused.
    EXPECT_EQ(Create(bob, "2", "暮云").Find<int>("Result"), 0);
    bob.Acc = "13800000002";
    bob.NetKey = "guess";
    EXPECT_EQ(Create(bob, "2", "暮云").Find<int>("Result"), 0);
    bob.NetKey = forged;
    // With his own account and key the same creation succeeds, so the refusals before it left
    // nothing behind that blocks him.
    EXPECT_EQ(Create(bob, "2", "暮云").Get<int>("Result"), 1);
    // One role a server.
    EXPECT_EQ(Create(bob, "2", "晚霞").Get<int>("ErrNo"), 2015);
}

TEST_F(LoginService, ACreationAskedAgainLogsInTheRoleThatItMade) {
    LogIn(mAnn, "13800000001");
    const auto made = Create(mAnn, "2", "晨星");
    ASSERT_EQ(made.Get<int>("Result"), 1);
    // The first reply was lost on the way.
    const auto again = Create(mAnn, "2", "晨星");
    ASSERT_EQ(again.Get<int>("Result"), 1);
    // The same account, server, name and class lead back to the existing role instead of error
    // 2015.
    EXPECT_EQ(again.Get<int>("UID"), made.Get<int>("UID"));
    TakeKeys(mAnn, again);
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnLogin{.IsReConnect = 0}).Get<int>("Result"), 1);
    // Another name or class on the same server is another role, which it cannot have.
    EXPECT_EQ(Create(mAnn, "2", "暮云").Get<int>("ErrNo"), 2015);
    EXPECT_EQ(Create(mAnn, "2", "晨星", 4).Get<int>("ErrNo"), 2015);
    const auto list = mAnn.Link.Call(Calls::GetAreaList{.Acc = mAnn.Acc});
    // Three further requests after the first have not added a role.
    EXPECT_EQ(list.Get<int>("RoleCount"), 1);
}

// With the server's storage full, a creation goes to its end and is refused at the commit. It leaves no role, and the
// link is not logged in as the role that was undone, whose number the next role would take; with room again, the
// same creation goes through.
TEST_F(LoginService, ACreationThatTheStorageRefusesLeavesNoRoleNorLoginAndGoesThroughWithRoom) {
    LogIn(mAnn, "13800000001");
    // A write that only the commit refuses, as a full disk does.
    mServer.With([](LocalServer& server) {
        Database& database = server.State<Database>();
        // Temporary tables belong to the database connection, so the file's own schema stays as it
        // is.
        database.Run("CREATE TEMP TABLE owners (id INTEGER PRIMARY KEY)");
        // A deferred foreign key is checked at the commit and not at the insert. The statement
        // that breaks it succeeds, and the transaction fails at its very end.
        database.Run("CREATE TEMP TABLE dangling (owner INTEGER REFERENCES owners(id) DEFERRABLE INITIALLY DEFERRED)");
        // Each new role adds a row that points at owner 1. The owners table is empty, so the
        // reference can never be met and the commit fails.
        database.Run("CREATE TEMP TRIGGER full AFTER INSERT ON main.roles BEGIN INSERT INTO dangling VALUES (1); END");
        return true;
    });
    EXPECT_EQ(Create(mAnn, "2", "晨星").Get<int>("ErrNo"), kFailedInside);
    // This call needs a role on the link, so its refusal shows that the failed creation did not
    // log one in.
    EXPECT_EQ(mAnn.Link.Call(Calls::OnGetNoticeList{}).Find<int>("Result"), 0);
    EXPECT_EQ(mAnn.Link.Call(Calls::GetAreaList{.Acc = mAnn.Acc}).Get<int>("RoleCount"), 0);

    mServer.With([](LocalServer& server) {
        // Dropping the trigger is enough: the dangling rows were undone with their transactions,
        // so the next commit has nothing to object to.
        server.State<Database>().Run("DROP TRIGGER temp.full");
        return true;
    });
    const auto made = Create(mAnn, "2", "晨星");
    ASSERT_EQ(made.Get<int>("Result"), 1);
    TakeKeys(mAnn, made);
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnLogin{.IsReConnect = 0}).Get<int>("Result"), 1);
}

TEST_F(LoginService, ARoleLogsInWithTheRightKeysAndTakesOverFromItsOtherLink) {
    LogIn(mAnn, "13800000001");
    const int uid = Create(mAnn, "1", "晨星").Get<int>("UID");
    Player other(mServer.Port());
    LogIn(other, "13800000002");
    // A valid key of another account does not open this role.
    EXPECT_EQ(RoleLogin(other, uid).Find<int>("Result"), 0);

    // After a lost link, the login key alone brings the role back, on a new link.
    Player again(mServer.Port());
    // The new link never goes through the account login. It presents just the account name and,
    // further down, the key issued to the first link.
    again.Acc = mAnn.Acc;
    again.NetKey = "guess";
    EXPECT_EQ(RoleLogin(again, uid).Find<int>("Result"), 0);
    again.NetKey = mAnn.NetKey;
    const auto reply = RoleLogin(again, uid);
    ASSERT_EQ(reply.Get<int>("Result"), 1);
    EXPECT_EQ(reply.Get<std::string>("Nick"), "晨星");
    EXPECT_EQ(reply.Get<int>("Work"), 2);
    // The server closes the old link in its own time, so the test waits for it before looking at
    // the pushes.
    Eventually([&] { return !mAnn.Link.Link().Connected(); });
    // The old link never entered the game, so the notice that it was replaced is the single push
    // it holds.
    EXPECT_THAT(PushNames(mAnn), ElementsAre("OnRoleQuit"));

    again.Link.UID = uid;
    again.Link.GCUKey = "guess";
    // The link is logged in, but a wrong role key still keeps it from entering.
    EXPECT_EQ(again.Link.CellCall(Calls::OnLogin{.IsReConnect = 1}).Find<int>("Result"), 0);
    TakeKeys(again, reply);
    EXPECT_EQ(again.Link.CellCall(Calls::OnLogin{.IsReConnect = 1}).Get<int>("Result"), 1);
    // The last push repeats the flag the client sent, here 1 for a reconnect.
    EXPECT_EQ(again.Link.TakePushes().back().Get<int>("isReConnect"), 1);

    // A server under maintenance lets nobody in, until a tester.
    mServer.Command("server-state 1 maintenance");
    // The role and the key are still right; the state of its server decides, with one error for
    // maintenance and another for not yet open.
    EXPECT_EQ(RoleLogin(again, uid).Get<int>("ErrNo"), 1007);
    mServer.Command("server-state 1 unopened");
    EXPECT_EQ(RoleLogin(again, uid).Get<int>("ErrNo"), 10004);
    mServer.Command("tester 13800000001 on");
    EXPECT_EQ(RoleLogin(again, uid).Get<int>("Result"), 1);
    EXPECT_EQ(again.Link.Call(Calls::GetAreaList{}).Get<int>("TestUser"), 1);
}

TEST_F(LoginService, AClockSetBackKeepsTheServersThatHadOpenedOpen) {
    LogIn(mAnn, "13800000001");
    TakeKeys(mAnn, Create(mAnn, "2", "晨星"));
    // How far the server's opening is from the server's time.
    const auto opening = [&](const std::string& sid) {
        const auto list = mAnn.Link.Call(Calls::GetAreaList{.Acc = mAnn.Acc});
        const auto servers = Game::RecordsBelow<SvrGroup>(list.Get<QZBase::MemoryStreamIntDic>("Svr"), 100);
        const auto server = std::ranges::find(servers, sid, &SvrGroup::SID);
        // The command's answer may run over several lines; the first one holds the time.
        const std::string now = mServer.Command("clock");
        const auto span = QZBase::DateTime::Parse(server->OpenDate).value() -
                          QZBase::DateTime::Parse(now.substr(0, now.find('\n'))).value();
        // In seconds, negative for a server that has already opened.
        return std::chrono::duration<double>(span).count();
    };
    const auto secondBefore = opening("2");
    const auto seventhBefore = opening("7");

    // One step is relative and one absolute. The second starts from the clock that the first has
    // already moved.
    for (const std::string back : {"-3d", "2020-01-01 10:00"}) {
        SCOPED_TRACE(back);
        mServer.Command("clock " + back);
        // "2" opened two days ago, and "7" opens in three.
        EXPECT_NEAR(opening("2"), secondBefore, 2);
        EXPECT_NEAR(opening("7"), seventhBefore, 2);
        EXPECT_EQ(RoleLogin(mAnn, mAnn.Link.UID).Get<int>("Result"), 1);
        Player bob(mServer.Port());
        // The length of the step, 3 or 16, makes the account and the nicknames differ from one
        // round to the next. Otherwise the second round would meet the role made in the first.
        LogIn(bob, "1380000000" + std::to_string(back.size()));
        EXPECT_EQ(Create(bob, "2", "暮云" + std::to_string(back.size())).Get<int>("Result"), 1);
        EXPECT_EQ(Create(bob, "7", "晚霞" + std::to_string(back.size())).Get<int>("ErrNo"), 2013);
    }
}

// An operator opens a server on the hour, and the list gives each opening to the minute, as the server screen shows
// it beside "开服": one that opens later, three days on, and one opened by the console now, an hour or two back.
TEST_F(LoginService, ListsEachOpeningOnTheHourToTheMinute) {
    LogIn(mAnn, "13800000001");
    mServer.Command("server-state 1 unopened");
    mServer.Command("server-state 7 open");
    const std::string clock = mServer.Command("clock");
    const auto now = QZBase::DateTime::Parse(clock.substr(0, clock.find('\n'))).value();
    const auto list = mAnn.Link.Call(Calls::GetAreaList{.Acc = mAnn.Acc});
    const auto servers = Game::RecordsBelow<SvrGroup>(list.Get<QZBase::MemoryStreamIntDic>("Svr"), 100);
    ASSERT_EQ(servers.size(), 7u);
    for (const SvrGroup& server : servers) {
        EXPECT_THAT(server.OpenDate, testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:00")) << server.SID;
    }
    const auto hoursOff = [&](const std::string& sid) {
        const auto server = std::ranges::find(servers, sid, &SvrGroup::SID);
        // Hours as a floating-point number, so that parts of an hour are kept for the bounds
        // below.
        return std::chrono::duration<double, std::ratio<3600>>(QZBase::DateTime::Parse(server->OpenDate).value() - now)
            .count();
    };
    // Three days on, at the next full hour: at 10:20 the opening is at 11:00, 72 hours and 40
    // minutes away. At 10:00 sharp it is 73.
    EXPECT_GT(hoursOff("1"), 72);
    EXPECT_LE(hoursOff("1"), 73);
    // Opened by the console, a server counts as open since the full hour before the current one:
    // at 10:20 that is 09:00, or -1.33 hours. At least one whole hour lies behind it.
    EXPECT_LE(hoursOff("7"), -1);
    EXPECT_GT(hoursOff("7"), -2);
}

TEST_F(LoginService, RenamesFreeOnceThenForDiamondsOnceAMonth) {
    Parameter("消耗_修改昵称消耗", "INT", "100");
    LogIn(mAnn, "13800000001");
    TakeKeys(mAnn, Create(mAnn, "1", "晨星"));
    Player bob(mServer.Port());
    LogIn(bob, "13800000002");
    // Bob holds this name on the same server, so Ann's first attempt finds it taken.
    Create(bob, "1", "暮云");

    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "暮云"}).Get<int>("ErrNo"), 12121);
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "客服"}).Get<int>("ErrNo"), 12124);
    // The two refused names have not used up the free change, which succeeds although Ann has been
    // given no diamonds.
    const auto renamed = mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "晚霞", .Acc = mAnn.Acc});
    ASSERT_EQ(renamed.Get<int>("Result"), 1);
    EXPECT_EQ(renamed.Get<int>("ChangeNickCount"), 1);
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "朝露"}).Get<int>("ErrNo"), 12125);
    // One hour short of 720, which is 30 days, so the wait still holds.
    mServer.Command("clock +719h");
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "朝露"}).Get<int>("ErrNo"), 12125);
    mServer.Command("clock +1h");
    // The wait is over and the error changes to the one for missing diamonds. The earlier refusals
    // thus came from the wait, although the diamonds were missing then as well.
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "朝露"}).Get<int>("ErrNo"), 12122);
    mServer.Command(fmt::format("grant {} diamond 150", mAnn.Link.UID));
    // 150 diamonds less the price of 100 leave the 50 that the console shows next.
    EXPECT_EQ(mAnn.Link.CellCall(Calls::OnResetNick{.Nick = "朝露"}).Get<int>("ChangeNickCount"), 2);
    EXPECT_THAT(mServer.Command(fmt::format("role {}", mAnn.Link.UID)), testing::HasSubstr("diamonds 50,"));
    // Logs in once more to see the name in the role's record and not just in the reply to the
    // change.
    EXPECT_EQ(RoleLogin(mAnn, mAnn.Link.UID).Get<std::string>("Nick"), "朝露");
}

TEST(NickRules, CountWideCharactersTwiceAndRefuseForbiddenWords) {
    // Given its own short list of words, so the result does not depend on the server's.
    const NickRules rules({"客服"});
    // Seven wide characters make 14, the limit; the eight on the next line make 16.
    EXPECT_TRUE(rules.Allows("七个字的名字啊"));
    EXPECT_FALSE(rules.Allows("八个字的名字啊呀"));
    // Narrow letters count one each: 14 pass, and the 15 below do not.
    EXPECT_TRUE(rules.Allows("FourteenLetter"));
    EXPECT_FALSE(rules.Allows("FifteenLetters!"));
    // A forbidden word is found inside a longer name too, not just as the whole of it.
    EXPECT_FALSE(rules.Allows("找客服的人"));
    // A leading space is refused, and so is the tab inside the next name, though both are short
    // enough.
    EXPECT_FALSE(rules.Allows(" 空格"));
    EXPECT_FALSE(rules.Allows("tab\there"));
}

}  // namespace
}  // namespace QZ::Server
