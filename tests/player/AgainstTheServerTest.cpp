// The player's requests against the local server's own handlers, with the packaged tables: the two agree on keys,
// pushes and numbers.
#include "network/calls/NetManager.h"
#include "platform/routines/Time.h"
#include "server/state/Accounts.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

// The key as text. The server's commands take it as it stands, while the player's requests and
// lookups take the number that StringEx::ToInt makes of it, so the two forms can't be exchanged.
constexpr char kSword[] = "装备_旅人_长剑";

class AgainstTheServer : public PlayerTest {
protected:
    // Sets up both sides for one role in an order that matters: the "Synced" handler must be there
    // before the first TakeAll waits for it, the role must exist before its entry is pushed, and
    // the client takes on the role's number before those pushes arrive.
    AgainstTheServer() {
        API().NetMgr->RegNetMsg("Synced", this, [this](const GNetMessage&) { ++mSynced; });
        mUID = mServer.With([](Server::LocalServer& server) {
            server.InstallFeatures();
            const Server::Account account = server.State<Server::Accounts>().Create("13800000001", "password");
            const int uid = server.State<Server::Roles>().Create(account.Id, "1", "Ada", 1).UID;
            // No login is made here, so the sessions are given the role's number by hand;
            // SessionOf(mUID) is asked for by it from then on.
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
        // A count and not a flag, so that a marker heard by an earlier call can't end this wait.
        // The marker is pushed behind whatever the server has pushed so far, and hearing it stands
        // for having heard the rest, which holds as long as pushes arrive in order.
        const int synced = mSynced;
        mServer.With([this](Server::LocalServer& server) {
            server.SessionOf(mUID)->Push("Synced");
            return 0;
        });
        mServer.Command("help");
        // ASSERT_TRUE compiles only where the function returns void, so this helper can give no
        // result. A failure here leaves TakeAll, not the test that called it.
        ASSERT_TRUE(Eventually([&] {
            // A frame of no time: a push is heard only from the frame after the one in which it came.
            platform::Time::Advance(0);
            API().NetMgr->OnUpdate();
            return mSynced > synced;
        }));
    }
    // Reads the server's own reckoning, for comparing with what the client holds. An empty result
    // throws at value(), so a missing role can't pass for one with default numbers.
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
    // Position 1 being filled shows that both swords came, at 0 and 1. One is worn and the other
    // is left for the sale further down.
    ASSERT_TRUE(User().EquipBag.GetByPos(1));
    const int powerBefore = User().Power;

    Finish(User().OnTryWearEquip(1, 1, QZBase::StringEx::ToInt(kSword)));
    // The reply alone isn't enough: the new bag, power and attributes are compared only once the
    // pushes that follow it have been taken.
    TakeAll();
    // With the gains of the attributes, which the client reads from the server's new vector.
    const std::vector<std::string> messages = TakeMessages();
    EXPECT_THAT(messages, testing::Contains("装备成功"));
    // Matched by its start, so the test doesn't depend on how much the sword gives.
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
    // The sold sword is gone by now, so its price is taken from the worn one, which has the same
    // key.
    EXPECT_EQ(gold, User().EquipList.WornPieces().at(0)->CalcSellPrice(User().TransKind));
    // Equal to the price itself, not to a difference, because the role had no gold before the
    // sale.
    EXPECT_EQ(User().CurGold, gold);
    EXPECT_FALSE(User().EquipBag.GetByPos(0));
}

TEST_F(AgainstTheServer, TheOtherRequestsOfTheScreensToComeAreCarriedOut) {
    const int slash = QZBase::StringEx::ToInt("角色技能_战士_重斩");
    Finish(User().OnTrySetUseSkill(slash, -1));
    EXPECT_EQ(User().UseSkillList(), std::vector<int>{slash});
    // One of level 60 is refused; the client keeps its edit until the next save.
    Finish(User().OnTrySetUseSkill(QZBase::StringEx::ToInt("角色技能_战士_烬火连斩"), -1));
    // Looks at the server's stored skills, since the client's own list still holds the refused one
    // and would prove nothing.
    const auto saved = [this](Server::LocalServer& server) {
        return server.State<Server::Players>().Load(mUID)->Skills;
    };
    EXPECT_EQ(mServer.With(saved), std::vector<int>{slash});

    const int corn = QZBase::StringEx::ToInt("通用物品_体力_玉米");
    mServer.Command(fmt::format("grant {} item 通用物品_体力_玉米 2", mUID));
    mServer.Command(fmt::format("grant {} item 福袋_金币", mUID));
    mServer.Command(fmt::format("grant {} exp 1000", mUID));  // lucky bags open from level 3
    TakeAll();
    EXPECT_GE(User().Level, 3);
    // Read after the level has risen and its pushes are in, so that the difference below comes
    // from the corn alone: 2 pieces give 20, which is 10 for one.
    const int stamina = User().CurPhysical;
    Finish(User().OnAddPhysicalByItem(corn, 2));
    TakeAll();
    EXPECT_EQ(User().CurPhysical, stamina + 20);
    EXPECT_FALSE(User().ItemBag.IsHasItem(corn));

    // Starts empty, so a callback that isn't run and one that is given no award both stop the test
    // before the award is read.
    std::optional<AwardResultData> award;
    Finish(User().OnOpenLuckyBag(QZBase::StringEx::ToInt("福袋_金币"), 1,
                                 [&](const std::optional<AwardResultData>& got) { award = got; }));
    TakeAll();
    ASSERT_TRUE(award);
    EXPECT_GT(award->Gold, 0);
    // Nothing earlier in this test gave gold, so the purse holds exactly the award.
    EXPECT_EQ(User().CurGold, award->Gold);
    EXPECT_EQ(User().Power, ServersView().Power);

    Finish(User().OnGetOnHookStartTime());
    EXPECT_TRUE(QZBase::DateTime::Parse(User().OnHookStartTime));
    Finish(User().OnApplySrc());
    EXPECT_EQ(User().SrcData->Src.size(), 8u);
    Finish(User().OnTryGetOffTreasureData());
    EXPECT_EQ(User().UserOfflineTreasureData->UID, mUID);
    Finish(User().OnGetLevelActivityData());
    EXPECT_FALSE(User().LevelUpgradeActivityData->taskStateList.empty());
}

}  // namespace
}  // namespace QZ::Game
