/*
 * Checks what a role receives as it enters, that its data and its key stay apart from another
 * role's, and how an operator reaches it while it is online. The pushes of the latest login are
 * kept in mEntry, which the tests read by function name; later pushes are collected from the
 * client itself.
 */
#include "player/records/GameUserFullInfo.h"
#include "protocol/Heroes.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Game::ActorAttr;

class RoleEntry : public PlayerServer {};

TEST_F(RoleEntry, SendsTheRoleItsRecordsInOrder) {
    const int uid = MakeRole("晨星");
    // Given before the login, so the gold must arrive in the entry records and not as a push of
    // its own.
    Command(fmt::format("grant {} gold 500", uid));
    LogIn(uid);
    // The match is exact: a push that is missing, added or moved fails the test.
    EXPECT_THAT(Names(mEntry), ElementsAre("OnCountry", "OnEventInit", "OnLadder", "OnEmail", "OnGuideList",
                                           "OnUserBaseInfo", "OnUserBag", "OnUserSkill", "OnAAttr", "OnPetHelperAttr",
                                           "OnCollectionList", "OnGetConstellation", "OnInitUserTask"));

    const auto info = Named(mEntry, "OnUserBaseInfo").at(0).Find<Game::GameUserFullInfo>("UInfo").value();
    EXPECT_EQ(info.UID, uid);
    EXPECT_EQ(info.Nick, "晨星");
    EXPECT_EQ(info.Work, kWarrior);
    EXPECT_EQ(info.Gold, 500);
    EXPECT_EQ(info.Physical, 200);
    EXPECT_EQ(info.GCUKey, "key of " + std::to_string(uid));
    EXPECT_EQ(Named(mEntry, "OnUserBaseInfo").at(0).Get<int>("TransKind"), Key("角色_战士"));
    EXPECT_THAT(Keys(Named(mEntry, "OnUserBag").at(0)),
                ElementsAre("DynSuits", "EBag", "EEquip", "HBag", "HEquip", "IBag", "MCBag", "MWBag", "PBag", "PHEquip",
                            "RBag", "SSBag", "SSEList", "WBag"));

    // Level 1: 2 strength, which gives 3 attack, and 600 life. Power: (600 / 30 + 3 × 0.5) × ((0.1 + 0 + 2) × 2.5).
    ActorAttr attr;
    attr.FromBytesArr(Named(mEntry, "OnAAttr").at(0).Get<platform::Bytes>("AAttr"));
    EXPECT_EQ(SlotsOf(attr), (Game::Slots{{1, 2}, {6, 600}, {8, 3}}));
    // Worked out: 600 / 30 is 20 and 3 × 0.5 is 1.5, together 21.5; 2.1 × 2.5 is 5.25; the product
    // is 112.875, sent without its fraction.
    EXPECT_EQ(Named(mEntry, "OnAAttr").at(0).Get<int>("Power"), 112);
}

TEST_F(RoleEntry, ASecondRoleSeesNothingOfTheFirst) {
    const int first = MakeRole("晨星");
    const int second = MakeRole("暮云");
    // Both roles must be online before the grants, or the second one's silence would prove
    // nothing.
    TestClient& other = LogIn(second);
    TestClient& own = LogIn(first);
    Command(fmt::format("grant {} gold 700", first));
    Command(fmt::format("grant {} exp 10", first));
    EXPECT_THAT(Names(Settle(own)), ElementsAre("OnMoney", "OnLvExp"));
    EXPECT_THAT(Settle(other), IsEmpty());

    // Enters again to get a fresh set of records, since mEntry now holds those of the first role.
    LogIn(second);
    EXPECT_EQ(Named(mEntry, "OnUserBaseInfo").at(0).Find<Game::GameUserFullInfo>("UInfo")->Gold, 0);
    EXPECT_EQ(Saved(second).Gold, 0);
    // The keys of one role do not open the other's cell, nor does a guessed key open its own.
    own.UID = second;
    EXPECT_EQ(Result(own.CellCall(Calls::OnTestSetSkills{})), 0);
    // Puts the own UID back, so that the key is the only thing wrong in the next call.
    own.UID = first;
    own.GCUKey = "guess";
    EXPECT_EQ(Result(own.CellCall(Calls::OnTestSetSkills{})), 0);
}

TEST_F(RoleEntry, TheOperatorTalksToAnOnlineRoleAndEndsItsLogin) {
    const int uid = MakeRole("晨星");
    EXPECT_EQ(mServer.Command(fmt::format("tell {} hello", uid)), fmt::format("error: role {} is not online", uid));
    TestClient& client = LogIn(uid);
    Command(fmt::format("tell {} 维护将在十分钟后开始", uid));
    Command(fmt::format("kick {} 108", uid));
    // The link may be seen to close before the last push has been handed over.
    std::vector<Message> pushes;
    // Pushes are gathered over several tries because each try takes away what has arrived. The
    // wait ends only when both have come and the link is closed.
    EXPECT_TRUE(Eventually([&] {
        for (Message& push : client.TakePushes()) pushes.push_back(std::move(push));
        return pushes.size() >= 2 && !client.Link().Connected();
    }));
    ASSERT_THAT(Names(pushes), ElementsAre("OnNetTips", "OnRoleQuit"));
    EXPECT_EQ(pushes[0].Get<std::string>("Tips"), "维护将在十分钟后开始");
    // The number given to the kick command reaches the client unchanged.
    EXPECT_EQ(pushes[1].Get<int>("Type"), 108);
}

}  // namespace
}  // namespace QZ::Server
