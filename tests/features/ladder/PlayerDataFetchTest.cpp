/*
 * Checks how the ladder manager fetches other players' data and tracks the player's own best
 * power. Each fetch test scripts a server answer, runs the request routine to its end, and then
 * looks at the callback, the request sent and the messages shown. A success reaches the callback;
 * a failure never does, and only the fight profile tells the player about it.
 */
#include <cstdlib>

#include "battle/others/OtherFightUsers.h"
#include "battle/others/PlayerDataKey.h"
#include "features/ladder/LadderManager.h"
#include "protocol/Ladder.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;

using PlayerDataFetchTest = PlayerTest;

LadderManager& Ladder() { return *API().LadderMgr; }

TEST_F(PlayerDataFetchTest, AFightProfileIsHandedOnOnlyWhenTheServiceHasIt) {
    ActorAttr attr;
    // The attributes travel as bytes, so reading 321 back covers both the packing here and the
    // unpacking in InitFromMSG.
    attr.Set(ALLAttrDef::物攻, 321);
    FightPetItem pet{.PItem = PetItem{.PetID = 4}};
    Script<Calls::OnLFData>(Ok({{"Level", 30}, {"Nick", "Kit"}, {"AAttr", attr.ToBytesArr()}, {"Pet2", pet}}));
    std::vector<DungeonLadderUser> users;
    Finish(Ladder().OnLoadLadderFightData(900003,
                                          [&](const GNetMessage& reply) { users.emplace_back().InitFromMSG(reply); }));
    ASSERT_EQ(users.size(), 1U);
    EXPECT_EQ(std::tie(users[0].Level, users[0].Nick), std::tuple(30, "Kit"));
    EXPECT_EQ(users[0].MainAttr[ALLAttrDef::物攻], 321);
    // The reply names only Pet2, so the first slot must stay empty rather than take a default pet.
    EXPECT_FALSE(users[0].Pet1.has_value());
    EXPECT_EQ(users[0].Pet2->PItem->PetID, 4);
    const auto sent = LastRequest<Calls::OnLFData>().value();
    EXPECT_EQ(sent.OUID.Value, 900003);
    EXPECT_EQ(sent.ILKey.Value, PlayerDataKey::FromSetting().value());
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // The callback would add a second user, so a size still at 1 shows it was not called. The
    // message ends with the service's code, here 2.
    Script<Calls::OnLFData>(Fail(2));
    Finish(Ladder().OnLoadLadderFightData(900003, [&](const GNetMessage&) { users.emplace_back(); }));
    EXPECT_EQ(users.size(), 1U);
    EXPECT_THAT(TakeMessages(), ElementsAre("无法获取对手数据:2"));
}

TEST_F(PlayerDataFetchTest, APlayerByPowerComesSilentlyOrNotAtAll) {
    std::vector<int> found;
    // Shared by the success and the failure, so that found gathers the ids from both and a single
    // entry shows the second fetch handed on nothing.
    const auto fetch = [&] {
        Finish(Ladder().OnLoadPlayerByPower(
            {100, 900}, {kUID, 5}, [&](const GNetMessage& reply) { found.push_back(reply.Get<int>("OUID")); }));
    };
    Script<Calls::OnPowerPlayerData>(Ok({{"OUID", 900010}}));
    fetch();
    EXPECT_EQ(LastRequest<Calls::OnPowerPlayerData>()->PowerRange.Value, (std::vector<int>{100, 900}));
    EXPECT_EQ(LastRequest<Calls::OnPowerPlayerData>()->Exclude.Value, (std::vector<int>{kUID, 5}));
    Script<Calls::OnPowerPlayerData>(Fail(2));
    RunSeconds(0.1f);
    fetch();
    EXPECT_THAT(found, ElementsAre(900010));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(PlayerDataFetchTest, TheBestPowerOnlyRises) {
    Push("OnAAttr", {{"Power", 5000}});
    EXPECT_EQ(Ladder().LadderMaxPower, 5000);
    Push("OnAAttr", {{"Power", 4200}});
    EXPECT_EQ(Ladder().LadderMaxPower, 5000);
}

}  // namespace
}  // namespace QZ::Game
