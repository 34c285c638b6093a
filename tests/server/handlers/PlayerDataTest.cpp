/*
 * Asks the server for the data of other players and checks that the users parsed from the replies
 * match what the server holds. The targets are the server's own Population and a role made by the
 * test. Expected values are read from the server's state through With, and requests go out through
 * Ask, with the access number added by each test.
 */
#include <utility>

#include <gtest/gtest.h>

#include "battle/others/OtherFightUsers.h"
#include "battle/others/PlayerDataKey.h"
#include "network/calls/MSGCFG.h"
#include "server/handlers/Population.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace MSGCFG = Game::MSGCFG;

class PlayerDataTest : public PlayerServer {
protected:
    PlayerDataTest() : mClient(LogIn(MakeRole("Ada"))) {}

    TestClient::Message Ask(const std::string& function, QZBase::KeyValues values) {
        return mClient.Call(MSGCFG::GAMESERVER_LADDER, function, values);
    }

    TestClient& mClient;
    // If no number is set, value() throws and the fixture fails before any request.
    const int mKey = Game::PlayerDataKey::FromSetting().value();
};

TEST_F(PlayerDataTest, AProfileIsGivenOnlyWithTheAccessNumber) {
    // The pointer is used outside With, so the tests rely on the population staying as it is
    // meanwhile; as_const keeps them from changing it.
    const Population& population =
        *mServer.With([](LocalServer& server) { return &std::as_const(server.State<Population>()); });
    const OtherPlayer& known = *population.Find(Population::kFirstUID + 3);
    const auto reply = Ask("OnLFData", {{"OUID", known.UID}, {"ILKey", mKey}});
    ASSERT_EQ(reply.Get<int>("Result"), 1);
    Game::DungeonLadderUser user;
    user.InitFromMSG(reply);
    EXPECT_EQ(std::tie(user.Level, user.Work, user.Nick), std::tie(known.Level, known.Work, known.Nick));
    EXPECT_EQ(user.MainAttr, known.Attr);
    EXPECT_FALSE(user.UseSkill.empty());

    // Refused are a missing number, a wrong one, and the right one with a UID that nobody has.
    for (const auto& values : {QZBase::KeyValues{{"OUID", known.UID}},
                               {{"OUID", known.UID}, {"ILKey", mKey + 1}},
                               {{"OUID", 5}, {"ILKey", mKey}}}) {
        EXPECT_EQ(Ask("OnLFData", values).Get<int>("Result"), 0);
    }
}

TEST_F(PlayerDataTest, TheSeasonedFightWithTheirPets) {
    const Population& population =
        *mServer.With([](LocalServer& server) { return &std::as_const(server.State<Population>()); });
    // Both ends are included, so 41 players are asked for. The first pet is expected from level 20
    // on, the second from level 50.
    for (int uid = Population::kFirstUID; uid <= Population::kFirstUID + 40; ++uid) {
        const OtherPlayer& player = *population.Find(uid);
        Game::DungeonLadderUser user;
        user.InitFromMSG(Ask("OnLFData", {{"OUID", uid}, {"ILKey", mKey}}));
        EXPECT_EQ(user.Pet1.has_value(), player.Level >= 20) << player.Level;
        EXPECT_EQ(user.Pet2.has_value(), player.Level >= 50) << player.Level;
        if (user.Pet1) EXPECT_EQ(user.Pet1->PItem->PetID, player.Pet1);
    }
}

TEST_F(PlayerDataTest, ARoleIsFoughtAsTheServerSeesIt) {
    const int uid = MakeRole("Bo", 2);
    const auto reply = Ask("OnLFData", {{"OUID", uid}, {"ILKey", mKey}});
    ASSERT_EQ(reply.Get<int>("Result"), 1);
    Game::DungeonCountryUser user;
    user.InitFromMSG(reply);
    EXPECT_EQ(std::tie(user.Nick, user.Work), std::tuple("Bo", 2));
    // The attributes are worked out by the server itself, so the test holds no figures of its own.
    EXPECT_EQ(user.MainAttr,
              mServer.With([uid](LocalServer& server) { return server.State<Players>().Attributes(uid)->Role; }));
}

TEST_F(PlayerDataTest, APlayerByPowerLiesInTheRangeAndIsNeverExcluded) {
    const Population& population =
        *mServer.With([](LocalServer& server) { return &std::as_const(server.State<Population>()); });
    const OtherPlayer& known = *population.Find(Population::kFirstUID);
    // With both ends equal, only players of exactly this power match. Several may have it, so the
    // power of the one found is compared and not the UID.
    const std::vector<int> range{known.Power, known.Power};
    const auto reply =
        Ask("OnPowerPlayerData", {{"PowerRange", range}, {"Exclude", std::vector<int>()}, {"ILKey", mKey}});
    ASSERT_EQ(reply.Get<int>("Result"), 1);
    const OtherPlayer* found = population.Find(reply.Get<int>("OUID"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Power, known.Power);

    // Excluding all players of that power leaves nobody in the range, which is answered with
    // Result 0.
    std::vector<int> excludes;
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        if (population.Find(uid)->Power == known.Power) excludes.push_back(uid);
    }
    EXPECT_EQ(
        Ask("OnPowerPlayerData", {{"PowerRange", range}, {"Exclude", excludes}, {"ILKey", mKey}}).Get<int>("Result"),
        0);
    // A range of one number is refused; this request also leaves out Exclude.
    EXPECT_EQ(Ask("OnPowerPlayerData", {{"PowerRange", std::vector<int>{1}}, {"ILKey", mKey}}).Get<int>("Result"), 0);
}

}  // namespace
}  // namespace QZ::Server
