// The player's requests against the local server's own handlers, with the packaged tables: the two agree on keys,
// pushes and numbers.
#include "network/calls/NetManager.h"
#include "server/state/Accounts.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

constexpr char kSword[] = "装备_旅人_长剑";

class AgainstTheServer : public PlayerTest {
protected:
    AgainstTheServer() {
        API().NetMgr->RegNetMsg("Synced", this, [this](const GNetMessage&) { ++mSynced; });
        mUID = mServer.With([](Server::LocalServer& server) {
            server.InstallFeatures();
            const Server::Account account = server.State<Server::Accounts>().Create("13800000001", "password");
            const int uid = server.State<Server::Roles>().Create(account.Id, "1", "Ada", 1).UID;
            for (Server::Session* session : server.Sessions()) session->UID = uid;
            return uid;
        });
        User().SetFromCreateRole(mUID, "1", "cell key", "db key", "Ada", UserWork::战士, "1", 0, "", 10);
        mServer.With([this](Server::LocalServer& server) {
            server.State<Server::Roles>().PushEntry(*server.SessionOf(mUID), mUID);
            return 0;
        });
        TakeAll();
    }

    // Returns when the game has taken all that the server has pushed.
    void TakeAll() {
        const int synced = mSynced;
        mServer.With([this](Server::LocalServer& server) {
            server.SessionOf(mUID)->Push("Synced");
            return 0;
        });
        mServer.Command("help");
        ASSERT_TRUE(Eventually([&] {
            API().NetMgr->OnUpdate();
            return mSynced > synced;
        }));
    }
    Server::RoleAttributes ServersView() {
        return mServer
            .With([this](Server::LocalServer& server) { return server.State<Server::Players>().Attributes(mUID); })
            .value();
    }

    int mUID = 0;
    int mSynced = 0;
};

TEST_F(AgainstTheServer, WearingASwordChangesWhatBothSidesReckon) {
    EXPECT_EQ(User().Level, 1);
    EXPECT_EQ(User().Power, ServersView().Power);
    const int lifeBefore = User().AAttr[6];
    EXPECT_GT(lifeBefore, 0);

    mServer.Command(fmt::format("grant {} equip {} 2", mUID, kSword));
    TakeAll();
    ASSERT_TRUE(User().EquipBag.GetByPos(1));
    const int powerBefore = User().Power;

    Finish(User().OnTryWearEquip(1, 1, QZBase::StringEx::ToInt(kSword)));
    TakeAll();
    // With the gains of the attributes, which the client reads from the server's new vector.
    const std::vector<std::string> messages = TakeMessages();
    EXPECT_THAT(messages, testing::Contains("装备成功"));
    EXPECT_THAT(messages, testing::Contains(testing::StartsWith("物攻+")));
    const auto worn = User().GetEquipAndPosByID(QZBase::StringEx::ToInt(kSword));
    EXPECT_LT(worn.Pos, 0);  // a worn piece
    EXPECT_TRUE(User().EquipBag.GetByPos(0));
    EXPECT_FALSE(User().EquipBag.GetByPos(1));
    EXPECT_GT(User().Power, powerBefore);
    EXPECT_EQ(User().Power, ServersView().Power);
    EXPECT_EQ(User().AAttr, ServersView().Role);

    int gold = 0;
    Finish(User().SellItem("EBag", 0, QZBase::StringEx::ToInt(kSword), 1, [&](int money) { gold = money; }));
    TakeAll();
    EXPECT_EQ(gold, User().EquipList.WornPieces().at(0)->CalcSellPrice(User().TransKind));
    EXPECT_EQ(User().CurGold, gold);
    EXPECT_FALSE(User().EquipBag.GetByPos(0));
}

}  // namespace
}  // namespace QZ::Game
