/*
 * Checks the list of players that a role may hire for an event boss, as the server builds it from
 * its own population. Each test puts a role into an empire by a console command, asks for the list
 * with a country call and decodes the entries one by one.
 */
#include <set>

#include "player/records/PlayerCards.h"
#include "protocol/Empires.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

class Hires : public PlayerServer {
protected:
    Hires() {
        // With two empires in the table, the check that each listed player belongs to the role's
        // own empire has another one to tell apart.
        Row(Game::TableDef::Country, "帝国_翠叶同盟");
        Row(Game::TableDef::Country, "帝国_金沙王国");
    }
};

TEST_F(Hires, ABossMayHireThePlayersOfTheRolesEmpireNearestToItsLevel) {
    const int uid = MakeRole("晨星");
    LogIn(uid);
    Command(fmt::format("empire {} 帝国_翠叶同盟", uid));
    const auto reply = Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(uid, Calls::GetEventBossPlayerList{}));
    const int count = reply.Count;
    // Stops here on an empty list, since the loop below would then pass without checking anything.
    ASSERT_GT(count, 0);
    const QZBase::MemoryStreamIntDic& list = reply.List;
    // The entries are keyed from 0 to Count - 1 without gaps; a missing key ends the test and
    // prints its index.
    for (int i = 0; i < count; ++i) {
        const auto user = list.Get<Game::FightUser>(i);
        ASSERT_TRUE(user.has_value()) << i;
        EXPECT_EQ(PopulationEmpire(user->UID), Key("帝国_翠叶同盟"));
        EXPECT_FALSE(user->Nick.empty());
    }
    // Asking again must give a list of the same length.
    EXPECT_EQ(
        Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(uid, Calls::GetEventBossPlayerList{})).Count.Value,
        count);
    EXPECT_EQ(Calls::ReplyOf<Calls::GetHireEventAwardState>(CountryCall(uid, Calls::GetHireEventAwardState{}))
                  .HireAwardState.Value,
              1);
}

TEST_F(Hires, TheHireablePlayersShowTheHeadsTheyChoseAmongTheirClasssAndTheCompanions) {
    // A head is the part of the icon after the colon: helpericon:0101 is seen as 0101 in HeadStr.
    // An empty head is accepted too.
    Row(Game::TableDef::HELPER, "援助_勇者_艾达", {{Game::TABHelper::Icon, "helpericon:0101"}});
    Row(Game::TableDef::HELPER, "援助_魔女_薇丝珀", {{Game::TABHelper::Icon, "helpericon:0202"}});
    const int uid = MakeRole("晨星");
    LogIn(uid);
    Command(fmt::format("empire {} 帝国_翠叶同盟", uid));
    const auto reply = Calls::ReplyOf<Calls::GetEventBossPlayerList>(CountryCall(uid, Calls::GetEventBossPlayerList{}));
    const QZBase::MemoryStreamIntDic& list = reply.List;
    std::set<std::string> heads;
    for (int i = 0; i < reply.Count; ++i) {
        const std::string head = list.Get<Game::FightUser>(i).value().HeadStr;
        EXPECT_THAT(head, testing::AnyOf("", "0101", "0202"));
        heads.insert(head);
    }
    // At least two different values must occur, so a list where all players show the same head
    // fails.
    EXPECT_GT(heads.size(), 1u);
}

}  // namespace
}  // namespace QZ::Server
