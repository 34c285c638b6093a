/*
 * Checks what a player sees of others in the shared world: the duels shown there, the looks of
 * those who fight them, and the fights of an empire war. The duels are fetched as a list, and the
 * looks of each fighter are then asked for by its UID. War fights reach a client that has entered
 * the war world, as a list on entering and as pushes when they start and end; the test drives them
 * by moving the clock.
 */
#include <set>

#include "battle/others/PlayerDataKey.h"
#include "network/calls/MSGCFG.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/WorldRecords.h"
#include "protocol/Empires.h"
#include "protocol/Profile.h"
#include "server/handlers/Wars.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Game::CountryWarFightGroup;
using Game::MMOUserFightLog;
using testing::Contains;
using testing::Gt;
using testing::SizeIs;

constexpr char kCountry[] = "GAMESERVER_COUNTRY";

class World : public PlayerServer {
protected:
    World() {
        // The only two monsters offered, so a drawn target must be one of them.
        Parameter("默认场景随机怪组", "STRINGLIST", "slime|wolf");
        for (const char* empire : {"帝国_翠叶同盟", "帝国_金沙王国"}) Row(Game::TableDef::Country, empire);
        mUID = MakeRole("晨光", 3);
        mClient = &LogIn(mUID);
    }

    // The request carries a key taken from the settings as well as the UID; without that key it is
    // refused, even for the role itself.
    Message Looks(int uid) {
        return mClient->Call(Game::MSGCFG::GAMESERVER_LADDER, "OnMMOUser",
                             {{"OUID", uid}, {"ILKey", Game::PlayerDataKey::FromSetting().value()}});
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

// Every player met in the list must have looks that can be shown, whether it attacks or is the
// target of a duel.
TEST_F(World, ThePlayersOfTheWorldDuelMonstersOrEachOtherAndShowTheirLooks) {
    EXPECT_THAT(Calls::ReplyOf<Calls::OnLoadBaseMMOInfo>(mClient->CellCall(Calls::OnLoadBaseMMOInfo{}))
                    .MMODB->value()
                    .TargetNPCID,
                testing::AnyOf(Key("slime"), Key("wolf")));

    const auto fights = Calls::ReplyOf<Calls::OnGetMMOList>(mClient->CellCall(Calls::OnGetMMOList{}))
                            .DList->ToIMSList<MMOUserFightLog>();
    ASSERT_THAT(fights, SizeIs(Gt(6)));
    std::vector<int> players;
    std::set<int> duellists;
    for (const auto& fight : fights) {
        ASSERT_TRUE(fight);
        players.push_back(fight->UID);
        // A target is either another player or one of the two monsters.
        EXPECT_TRUE(fight->TargetUID > 0 || fight->TargetNPCID == Key("slime") || fight->TargetNPCID == Key("wolf"));
        // Nobody stands in two duels, which would show one name twice.
        EXPECT_TRUE(duellists.insert(fight->UID).second) << fight->UID;
        if (fight->TargetUID > 0) EXPECT_TRUE(duellists.insert(fight->TargetUID).second) << fight->TargetUID;
    }
    // Adds the attacked players, so that the looks below are asked for on both sides of a duel.
    for (const auto& fight : fights) {
        if (fight->TargetUID > 0) players.push_back(fight->TargetUID);
    }
    for (const int uid : players) {
        const Message looks = Looks(uid);
        EXPECT_EQ(Result(looks), 1);
        EXPECT_FALSE(looks.Get<std::string>("Nick").empty());
        // Greater than 0 and less than 6, so 1 to 5.
        EXPECT_THAT(looks.Get<int>("Work"), testing::AllOf(Gt(0), testing::Lt(6)));
        EXPECT_THAT(looks.Get<std::vector<int>>("Skills"), testing::Not(testing::IsEmpty()));
    }

    const Message own = Looks(mUID);
    EXPECT_EQ(own.Get<std::string>("Nick"), "晨光");
    // The 3 given to MakeRole in the fixture comes back here.
    EXPECT_EQ(own.Get<int>("Work"), 3);
    // An unknown UID is refused rather than answered with empty looks.
    EXPECT_NE(Result(Looks(424242)), 1);
    EXPECT_NE(Result(mClient->Call(Game::MSGCFG::GAMESERVER_LADDER, "OnMMOUser", {{"OUID", mUID}})), 1);
}

// Enters the war world before there is a war and follows one fight from its start to the score,
// then leaves and expects no more news.
TEST_F(World, TheWarWorldShowsTheWarsFightsAsTheyStartAndEndAndTheirEndsScore) {
    // Entering does two things: it returns the fights in progress and makes this client one that
    // the later pushes reach.
    const auto watch = [this] {
        return mClient->Call(kCountry, "OnEnterWorld")
            .Find<QZBase::MemoryStreamIntDic>("List")
            ->ToIMSList<CountryWarFightGroup>();
    };
    EXPECT_THAT(watch(), testing::IsEmpty());
    // Nothing is fought while no war is.
    Command("clock +1m");
    EXPECT_THAT(Names(Settle(*mClient)), testing::Not(Contains("OnNewCountryWarFight")));

    // Readies the war and takes it straight to the fighting; if the first step fails, the second
    // is not tried.
    ASSERT_TRUE(mServer.With([this](LocalServer& server) { return ReadyWar(server, mUID) && FightWar(server); }));
    const auto sides = mServer.With([](LocalServer& server) { return FoughtWar(server).value(); });
    Command("clock +10s");
    auto started = Named(Settle(*mClient), "OnNewCountryWarFight");
    ASSERT_THAT(started, SizeIs(1));
    const auto fight = started[0].Find<CountryWarFightGroup>("Fight").value();
    EXPECT_NE(fight.Attacker.UID, fight.Defender.UID);
    // Each side fights for one of the two empires at war.
    const std::set<int> empires{fight.Attacker.CountryID, fight.Defender.CountryID};
    // Compared as sets, because either empire may be the attacker.
    EXPECT_EQ(empires, (std::set{sides.first, sides.second}));

    // Whoever enters later is given the fights in progress.
    EXPECT_THAT(watch(), SizeIs(1));
    Command("clock +1m");
    const auto over = Named(Settle(*mClient), "OnCountryWarFightOver");
    ASSERT_THAT(over, SizeIs(1));
    // The key ties this end to the start seen before.
    EXPECT_EQ(over[0].Get<int>("FightKey"), fight.FightKey);
    EXPECT_THAT(over[0].Get<int>("WinUID"), testing::AnyOf(fight.Attacker.UID, fight.Defender.UID));
    const auto war = Calls::ReplyOf<Calls::GWarScore>(CountryCall(mUID, Calls::GWarScore{})).War->value();
    EXPECT_GT(war.ScoreA + war.ScoreB, 0) << "the fight's end scored for the winner's empire";

    mClient->Call(kCountry, "OnQuitWorld");
    // Time enough for further fights, yet a client that has left must hear of none.
    Command("clock +5m");
    EXPECT_THAT(Names(Settle(*mClient)), testing::Not(Contains("OnNewCountryWarFight")));
}

}  // namespace
}  // namespace QZ::Server
