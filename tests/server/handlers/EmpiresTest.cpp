/*
 * Tests how roles are enrolled in empires, leave them, join another and are moved by the console.
 * Login enrols a role that has no member record and brings the key that the empire calls carry;
 * CountryCall then sends the calls for that role. Signed reads the membership back from the
 * server, so the tests compare the server's view and not their own. Further tests page through an
 * empire's members, try calls with no key or another one, and move the clock past the wait that
 * follows leaving.
 */
#include "server/handlers/Empires.h"

#include <fmt/format.h>

#include "player/records/CountryUserData.h"
#include "player/records/PlayerCards.h"
#include "protocol/Empires.h"
#include "server/core/Database.h"
#include "server/handlers/Population.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Game::CountryUserData;

class EmpiresTest : public PlayerServer {
protected:
    EmpiresTest() {
        // The wait is counted in hours: 24 gives the 86400 seconds that a join made too soon
        // reports, and one day on the clock ends it.
        Parameter("帝国_脱离冷却", "INT", "24");
        Row(Game::TableDef::Country, "帝国_翠叶同盟");
        Row(Game::TableDef::Country, "帝国_金沙王国");
    }

    // The empire that the role's own member record names.
    int Signed(int uid) {
        const Message reply = CountryCall(uid, Calls::GetSelfData{});
        EXPECT_EQ(Result(reply), 1);
        return Calls::ReplyOf<Calls::GetSelfData>(reply).Data->value().CountryID;
    }
    // Gives 0 when the reply carries no ErrNo, so 0 does not mean success: the join of an unknown
    // empire below is expected to give 0 as well.
    static int ErrNo(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }

    // The two names are sorted by key, so the tests hold whichever of them has the lower one.
    const int mFirst = std::min(Key("帝国_翠叶同盟"), Key("帝国_金沙王国"));
    const int mSecond = std::max(Key("帝国_翠叶同盟"), Key("帝国_金沙王国"));
};

TEST_F(EmpiresTest, ANewRoleJoinsTheEmptiestEmpireAndFindsPlayersThereToHire) {
    // The population fills both alike, so the first new role goes to the first by key, the next to the other.
    const int first = MakeRole("晨星");
    const int second = MakeRole("暮云");
    const int third = MakeRole("孤舟");
    // Equal empires give the first role to mFirst, which is then one ahead; the second goes to
    // mSecond and evens them, so the third meets a tie again and goes to mFirst.
    EXPECT_EQ(Signed(LogIn(first).UID), mFirst);
    EXPECT_EQ(Signed(LogIn(second).UID), mSecond);
    EXPECT_EQ(Signed(LogIn(third).UID), mFirst);

    const auto list =
        Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(second, Calls::GetEventBossPlayerList{}));
    // Without this an empty list would let the loop below pass with nothing compared.
    ASSERT_GT(list.Count.Value, 0);
    for (int i = 0; i < list.Count; ++i) {
        const auto user = list.List->Get<Game::FightUser>(i).value();
        EXPECT_EQ(PopulationEmpire(user.UID), mSecond) << user.UID;
    }
}

TEST_F(EmpiresTest, AnEmpireListsItsRolesFirstAndThenThePopulationByPages) {
    const int uid = MakeRole("晨星");
    LogIn(uid);
    const auto first = Calls::ReplyOf<Calls::GetCountryDataAndPlayer>(
        CountryCall(uid, Calls::GetCountryDataAndPlayer{.cid = mFirst, .Page = 1}));
    const Game::CountryData empire = first.Data->value();
    EXPECT_EQ(empire.CountryID, mFirst);
    // Half of the population belongs to this empire, and the role that just entered makes one
    // more.
    EXPECT_EQ(empire.CurPlayer, Population::kCount / 2 + 1);
    const Game::CountryPlayer page = first.Player->value();
    ASSERT_EQ(page.Count, 10);
    EXPECT_EQ(page.PlayerDic.Get<CountryUserData>(0)->Nick, "晨星");
    EXPECT_EQ(PopulationEmpire(page.PlayerDic.Get<CountryUserData>(1)->UID), mFirst);

    // Its own empire's pages, as far as they go.
    const int pages = (Population::kCount / 2 + 1 + 9) / 10;
    const auto pageOf = [&](int page) {
        return Calls::ReplyOf<Calls::GetCountryPlayer>(CountryCall(uid, Calls::GetCountryPlayer{.Page = page}))
            .Player->value()
            .Count;
    };
    // The last page holds the remainder. With 41 members there would be (41 + 9) / 10 = 5 pages
    // and 1 member on the fifth. A member count divisible by 10 would break this line, since the
    // last page would be full while the remainder is 0.
    EXPECT_EQ(pageOf(pages), (Population::kCount / 2 + 1) % 10);
    EXPECT_EQ(pageOf(pages + 1), 0);
    EXPECT_EQ(Result(CountryCall(uid, Calls::GetCountryData{.cid = 12345})), 0);
}

TEST_F(EmpiresTest, TheServiceAnswersOnlyTheKeyOfTheRolesSignOn) {
    const int uid = MakeRole("晨星");
    TestClient& client = LogIn(uid);
    const std::vector<Message> signOn = Named(mEntry, "OnCountry");
    ASSERT_EQ(signOn.size(), 1u);
    EXPECT_NE(signOn[0].Get<int>("NKey"), 0);
    const CountryUserData member =
        Calls::ReplyOf<Calls::GetSelfData>(CountryCall(uid, Calls::GetSelfData{})).Data->value();
    EXPECT_EQ(std::tuple(member.UID, member.Nick, member.JoinLv, member.Online), std::tuple(uid, "晨星", 1, 1));

    // These calls go straight through the client and not through CountryCall, so they carry no
    // key, or one that is sure to differ because it is the right one plus 1.
    EXPECT_EQ(ErrNo(client.Call("GAMESERVER_COUNTRY", "GetSelfData")), 10002) << "no key";
    EXPECT_EQ(ErrNo(client.Call(Calls::GetEventBossPlayerList{.UID = uid, .NKey = signOn[0].Get<int>("NKey") + 1})),
              10002)
        << "another key";
}

TEST_F(EmpiresTest, ARoleThatLeftStaysOutAndMayJoinAnotherOnceTheWaitIsOver) {
    const int uid = MakeRole("晨星");
    TestClient& client = LogIn(uid);
    EXPECT_EQ(ErrNo(CountryCall(uid, Calls::TryJoinCountry{.cid = mSecond})), 15) << "already in one";
    EXPECT_EQ(Result(CountryCall(uid, Calls::OutCountry{.cid = mSecond})), 0) << "not its empire";

    ASSERT_EQ(Result(CountryCall(uid, Calls::OutCountry{.cid = mFirst})), 1);
    const std::vector<Message> told = client.TakePushes();
    ASSERT_THAT(Names(told), ElementsAre("QuitCountry", "RefCountryUser"));
    // Type 1 marks a leave that the role asked for; the console's leave in the last test sends 0.
    EXPECT_EQ(told[0].Get<int>("Type"), 1);
    EXPECT_EQ(told[1].Get<CountryUserData>("Data")->CountryID, 0);
    EXPECT_EQ(
        Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(uid, Calls::GetEventBossPlayerList{})).Count.Value,
        0);

    const Message soon = CountryCall(uid, Calls::TryJoinCountry{.cid = mSecond});
    EXPECT_EQ(ErrNo(soon), 11);
    // The tolerance of 60 seconds is for the server's clock, which runs on between the leave and
    // this attempt.
    EXPECT_NEAR(Calls::ReplyOf<Calls::TryJoinCountry>(soon).Sec.Value, 24 * 3600, 60);
    // Another entry does not enrol it again.
    EXPECT_EQ(Signed(LogIn(uid).UID), 0);

    Command("clock +1d");
    EXPECT_EQ(Result(CountryCall(uid, Calls::TryJoinCountry{.cid = mSecond})), 1);
    EXPECT_EQ(Signed(uid), mSecond);
    // The role is in an empire again, yet the answer is not the 15 for that, so an unknown empire
    // is turned down before the membership is judged.
    EXPECT_EQ(ErrNo(CountryCall(uid, Calls::TryJoinCountry{.cid = 12345})), 0) << "no such empire";
}

TEST_F(EmpiresTest, ARoleSavedWithoutAnEmpireIsEnrolledAtItsNextEntryAndTheConsoleStillMovesIt) {
    const int uid = MakeRole("晨星");
    // With its row deleted the role looks like one saved before it had an empire. A role that left
    // is not enrolled again at login, as the test above shows; a role with no row is.
    mServer.With([](LocalServer& server) {
        server.State<Database>().Run("DELETE FROM empire_members");
        return 0;
    });
    EXPECT_EQ(Signed(LogIn(uid).UID), mFirst);

    Command(fmt::format("empire {} 帝国_金沙王国", uid));
    EXPECT_EQ(Signed(uid), Key("帝国_金沙王国"));
    Command(fmt::format("empire {}", uid));
    EXPECT_EQ(Signed(uid), 0);
    const std::vector<Message> told = mClients.at(uid)->TakePushes();
    EXPECT_EQ(Named(told, "QuitCountry").at(0).Get<int>("Type"), 0);
    // The console's leave has no wait.
    EXPECT_EQ(Result(CountryCall(uid, Calls::TryJoinCountry{.cid = mSecond})), 1);
}

}  // namespace
}  // namespace QZ::Server
