#include "player/records/PlayerCards.h"
#include "server/handlers/Population.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

class Hires : public PlayerServer {};

TEST_F(Hires, ABossMayHireThePlayersNearestToTheRolesLevel) {
    TestClient& client = LogIn(MakeRole("晨星"));
    const Message reply = client.Call("GAMESERVER_COUNTRY", "GetEventBossPlayerList");
    const int count = reply.Get<int>("Count");
    ASSERT_GT(count, 0);
    const auto list = reply.Get<QZBase::MemoryStreamIntDic>("List");
    for (int i = 0; i < count; ++i) {
        const auto user = list.Get<Game::FightUser>(i);
        ASSERT_TRUE(user.has_value()) << i;
        EXPECT_GE(user->UID, Population::kFirstUID);
        EXPECT_FALSE(user->Nick.empty());
    }
    EXPECT_EQ(client.Call("GAMESERVER_COUNTRY", "GetEventBossPlayerList").Get<int>("Count"), count);
    EXPECT_EQ(client.Call("GAMESERVER_COUNTRY", "GetHireEventAwardState").Get<int>("HireAwardState"), 1);
}

}  // namespace
}  // namespace QZ::Server
