// The event manager's bounty-team calls against the local server's own handlers, with the packaged tables.
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyKeys.h"
#include "network/calls/NetManager.h"
#include "server/handlers/Population.h"
#include "server/state/Accounts.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tests/support/Eventually.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

class TeamsAgainstTheServer : public PlayerTest {
protected:
    TeamsAgainstTheServer() {
        mUID = mServer.With([](Server::LocalServer& server) {
            server.InstallFeatures();
            // As the program does before its first player comes: the opponents' first draw would otherwise work out
            // the whole population inside its call, which a busy machine does in longer than the game waits.
            server.State<Server::Population>().Prepare();
            const Server::Account account = server.State<Server::Accounts>().Create("13800000001", "password");
            const int uid = server.State<Server::Roles>().Create(account.Id, "1", "Ada", 1).UID;
            for (Server::Session* session : server.Sessions()) session->UID = uid;
            return uid;
        });
        User().SetFromCreateRole(mUID, "1", "cell key", "db key", "Ada", UserWork::战士, "1", 0, "", 10);
        Watch({NotifyKeys::OnGameEventChgPVPTeam});
    }

    static GameEventManager& Events() { return *API().GameEventMgr; }

    int mUID = 0;
};

TEST_F(TeamsAgainstTheServer, AStakedTeamGetsOpponentsAndMayNotLeaveAtOnce) {
    std::optional<GameEventPVPTeam> created;
    Finish(Events().OnCreatePVPTeam("团战PVP基础门票_2档", 1, [&](const auto& team) { created = team; }));
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("金币不足"));
    EXPECT_FALSE(created);
    EXPECT_FALSE(Events().HasPVPTeam());

    mServer.Command(fmt::format("grant {} gold 10000", mUID));
    Finish(Events().OnCreatePVPTeam("团战PVP基础门票_2档", 1, [&](const auto& team) { created = team; }));
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("开启成功"));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsInTeam(mUID));
    EXPECT_TRUE(Events().HasPVPTeam());
    EXPECT_THAT(mEvents, testing::ElementsAre("OnGameEventChgPVPTeam"));

    // The queue fills from the server on the first request and hands out the rest without a call.
    std::vector<std::string> opponents;
    for (int i = 0; i < 2; ++i) {
        Finish(
            Events().TryGetPVPOpponentTeam([&](const auto& team) { opponents.push_back(team ? team->TeamID : ""); }));
    }
    ASSERT_EQ(opponents.size(), 2u);
    EXPECT_FALSE(opponents[0].empty());
    EXPECT_NE(opponents[0], opponents[1]);
    EXPECT_NE(opponents[0], created->TeamID);

    Finish(Events().OnQuitPVPTeam());
    // Five minutes after it opened, less the moment since.
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(testing::AnyOf("5分钟后可进行", "4分钟后可进行")));
    EXPECT_TRUE(Events().HasPVPTeam());

    bool notEntered = false;
    Finish(Events().OnTryGetEnterPVPUser([&](bool value) { notEntered = value; }));
    EXPECT_TRUE(notEntered) << "below the level of the automatic team";
}

}  // namespace
}  // namespace QZ::Game
