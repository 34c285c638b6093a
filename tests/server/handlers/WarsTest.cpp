/*
 * Plays empire wars as a logged-in role: signing up, challenging an enemy, scoring, and collecting
 * the award. A war is readied directly on the server and then moves by the clock, with 10 minutes
 * of sign-up (WarStep 0) and 30 of fighting (WarStep 1), after which it is over. Questions about
 * the war and the sign-up go through the empire's calls, while challenges, battle reports and the
 * award go through the role's own client. Gold is written into the saved record so that prices and
 * awards can be checked to the coin.
 */
#include "server/handlers/Wars.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "protocol/Developer.h"
#include "protocol/Empires.h"
#include "protocol/Rewards.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
using testing::ElementsAre;

// Base of the war tests. Its parameters fix the war's two spans and its item groups the 500 gold
// for signing up and the 2000 of the award, on which the tests' numbers rest.
class WarsTest : public PlayerServer {
protected:
    WarsTest() {
        Parameter("帝国_战争_报名时间", "INT", "10");
        Parameter("帝国_战争_持续时间", "INT", "30");
        Row(Game::TableDef::PARAMETER, "鞽20vbg3",
            {{Game::TABParameter::DBType, "INT"}, {Game::TABParameter::Data, "0"}});
        Row(Game::TableDef::ITEM, "特殊物品_金币");
        Row(Game::TableDef::ITEM, "特殊物品_贡献");
        Row(Game::TableDef::ITEMGROUP, "帝国战_报名消耗", {{Game::TABItemGroup::Items, "1,特殊物品_金币,500"}});
        Row(Game::TableDef::ITEMGROUP, "帝国战_战争奖励", {{Game::TABItemGroup::Items, "1,特殊物品_金币,2000"}});
        // A war needs two sides, so two empires are the least that the table can hold.
        for (const char* empire : {"帝国_翠叶同盟", "帝国_金沙王国"}) Row(Game::TableDef::Country, empire);
        mUid = MakeRole("晨星");
        LogIn(mUid);
    }

    // Sends through the empire's route and Cell through the role's client. Both overwrite mErrNo,
    // with 0 when the reply names no error, so check it before the next call.
    int Call(const auto& declared) {
        const Message reply = CountryCall(mUid, declared);
        mErrNo = reply.Find<int>("ErrNo").value_or(0);
        return Result(reply);
    }
    int Cell(const auto& declared) {
        const Message reply = mClients.at(mUid)->CellCall(declared);
        mErrNo = reply.Find<int>("ErrNo").value_or(0);
        return Result(reply);
    }
    // Throws when no war is on, since the reply then holds none. It leaves mErrNo alone.
    Game::CountryWar War() {
        return Calls::ReplyOf<Calls::GWarScore>(CountryCall(mUid, Calls::GWarScore{})).War->value();
    }
    void Ready() {
        ASSERT_TRUE(mServer.With([this](LocalServer& server) { return ReadyWar(server, mUid); }));
    }

    int mUid = 0;
    int mErrNo = 0;
};

// Takes one war from its readying to its end by the clock alone. With no fight in it the award
// must still exist, as a draw.
TEST_F(WarsTest, AWarReadiesSignsUpForItsPriceAndMovesOnTheClock) {
    EXPECT_EQ(Call(Calls::TrySignUp{}), 0) << "no war";
    Ready();
    const auto readied = Named(Settle(*mClients.at(mUid)), "OnWarReadying");
    ASSERT_EQ(readied.size(), 1u);
    const auto ready = Calls::Read<Calls::OnWarReadying>(readied[0]);
    EXPECT_NE(ready.E.Value, 0);
    EXPECT_EQ(War().WarKey, ready.K.Value);

    // Too poor: nothing is spent and nothing is signed.
    PlayerRecord record = Saved(mUid);
    // Below the price of 500; the 800 set further down covers it and leaves 300.
    record.Gold = 100;
    Save(mUid, record);
    EXPECT_EQ(Call(Calls::TrySignUp{}), 0);
    EXPECT_EQ(mErrNo, Calls::TrySignUp::kNoItems);
    EXPECT_EQ(Saved(mUid).Gold, 100);
    record.Gold = 800;
    Save(mUid, record);
    EXPECT_EQ(Call(Calls::TrySignUp{}), 1);
    EXPECT_EQ(Saved(mUid).Gold, 300);
    EXPECT_EQ(Call(Calls::TrySignUp{}), 0);
    // The 300 gold left would not pay a second time either, yet the answer is kSigned: being
    // signed up is checked before the price.
    EXPECT_EQ(mErrNo, Calls::TrySignUp::kSigned);
    const auto self = Calls::ReplyOf<Calls::GetSelfData>(CountryCall(mUid, Calls::GetSelfData{}));
    EXPECT_EQ(self.UWar->value().WarKey, ready.K.Value);
    EXPECT_EQ(self.DWar->value().WarStep, 0);

    // 11 minutes pass the 10 of the sign-up, so the fighting begins.
    Command("clock +11m");
    EXPECT_EQ(War().WarStep, 1);
    const auto main = Calls::ReplyOf<Calls::GetWarMainViewInfo>(CountryCall(mUid, Calls::GetWarMainViewInfo{}));
    EXPECT_GT(main.AtkUser->value().Count, 0);
    EXPECT_EQ(main.MyHP.Value, main.MyMaxHP.Value);
    EXPECT_EQ(main.Recovery.Value, 0);
    for (const auto& target : main.AtkUser->value().Users()) EXPECT_NE(PopulationEmpire(target.User.UID), 0);
    // The page holds those of the enemy nearest to the challenger in power, so that a challenge is a fight.
    mServer.With([&](LocalServer& server) {
        const Population& population = server.State<Population>();
        // Powers are measured from the role's own, and only the distance counts, whether the enemy
        // is stronger or weaker.
        const std::int64_t mine = server.State<Players>().Attributes(mUid)->Power;
        std::set<int> shown;
        std::int64_t farthest = 0;
        for (const auto& target : main.AtkUser->value().Users()) {
            shown.insert(target.User.UID);
            farthest = std::max<std::int64_t>(farthest, std::abs(target.User.Power - mine));
        }
        for (const int uid : WarFightersOf(server, ready.E.Value)) {
            // No fighter left off the page may be nearer than the farthest one on it. With
            // distances 5, 20 and 40 shown, those left out must be 40 or more away; equal
            // distances may fall on either side.
            if (!shown.contains(uid)) EXPECT_GE(std::abs(population.Find(uid)->Power - mine), farthest) << uid;
        }
    });

    // 42 minutes in all, past the 10 and 30 of the war.
    Command("clock +31m");
    EXPECT_EQ(Call(Calls::GWarScore{}), 0) << "the war is over";
    const auto cent = Calls::ReplyOf<Calls::OnGetWarCentCount>(CountryCall(mUid, Calls::OnGetWarCentCount{}));
    ASSERT_TRUE(cent.ComWarAward->has_value());
    EXPECT_EQ(cent.ComWarAward->value().State, 0);
    EXPECT_EQ(cent.ComWarAward->value().Win, 0) << "no fights: a draw";
}

// Runs a challenge from the refusals before it to the award after it. The score must be the same
// number in the battle's push, in the war and in the ranking.
TEST_F(WarsTest, AChallengeIsABattleWhoseReportScoresAndTheAwardIsCollectedOnce) {
    Ready();
    PlayerRecord record = Saved(mUid);
    record.Gold = 1000;
    Save(mUid, record);
    ASSERT_EQ(Call(Calls::TrySignUp{}), 1);
    // The enemy list can be read during the sign-up, although its fighters cannot be challenged
    // until the fighting begins.
    const int target = Calls::ReplyOf<Calls::GetWarMainViewInfo>(CountryCall(mUid, Calls::GetWarMainViewInfo{}))
                           .AtkUser->value()
                           .Users()
                           .at(0)
                           .User.UID;
    EXPECT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = target}), 0);
    EXPECT_EQ(mErrNo, Calls::OnEnterWarPVP::kSettling) << "still signing up";
    Command("clock +11m");
    EXPECT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = mUid}), 0);
    EXPECT_EQ(mErrNo, Calls::OnEnterWarPVP::kLeft) << "not an enemy";
    // Empties the queue, so that the start found next belongs to the accepted challenge.
    Settle(*mClients.at(mUid));
    ASSERT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = target}), 1);
    const auto starts = Named(Settle(*mClients.at(mUid)), "OnCountryWarDungeon");
    ASSERT_EQ(starts.size(), 1u);
    // The same enemy cannot be challenged a second time, even before the first battle is reported.
    EXPECT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = target}), 0);
    EXPECT_EQ(mErrNo, Calls::OnEnterWarPVP::kChallenged);

    // Built from the start message, so the report belongs to this very battle.
    const QZBase::KeyValues report = SealedReport(starts[0]);
    Command("clock +1m");
    ASSERT_EQ(mClients.at(mUid)->CellCall(std::string(Calls::OnDunOver::kFunction), report).Get<int>("Result"), 1);
    const std::vector<Message> pushes = Settle(*mClients.at(mUid));
    const auto over = Named(pushes, "OnCountryWarDungeonOver");
    ASSERT_EQ(over.size(), 1u);
    const int score = over[0].Get<int>("ScoreA");
    EXPECT_GE(score, 8);
    EXPECT_EQ(Named(pushes, "CWarInfo").size(), 1u);
    EXPECT_EQ(War().ScoreA, score);
    const auto ranking =
        Calls::ReplyOf<Calls::GetCountryPlayerSRank>(CountryCall(mUid, Calls::GetCountryPlayerSRank{}));
    // A beaten defender is listed too, with a score of 0 below the winner.
    ASSERT_EQ(ranking.Count.Value, 2) << "the role and the defender whom it beat";
    EXPECT_EQ(ranking.List.Value.Get<Game::CountryWarRankUser>(0)->Score, score);
    EXPECT_EQ(ranking.List.Value.Get<Game::CountryWarRankUser>(1)->User.UID, target);
    EXPECT_EQ(ranking.List.Value.Get<Game::CountryWarRankUser>(1)->Score, 0);

    // Ends the war directly instead of waiting out its remaining minutes.
    ASSERT_TRUE(mServer.With([](LocalServer& server) { return CloseWar(server); }));
    EXPECT_EQ(Named(Settle(*mClients.at(mUid)), "WarOverSendComAward").size(), 1u);
    const auto cent = Calls::ReplyOf<Calls::OnGetWarCentCount>(CountryCall(mUid, Calls::OnGetWarCentCount{}));
    EXPECT_EQ(cent.ComWarAward->value().Win, 1);
    // Read just before collecting, so the difference is the award alone; the second try must leave
    // it unchanged.
    const int gold = Saved(mUid).Gold;
    EXPECT_EQ(Cell(Calls::OnGetComWarAward{}), 1);
    EXPECT_EQ(Saved(mUid).Gold, gold + 2000);
    EXPECT_EQ(Cell(Calls::OnGetComWarAward{}), 0) << "once";
    EXPECT_EQ(Saved(mUid).Gold, gold + 2000);
}

// Settles two fights between fighters of the population, one won by each empire, while the role
// signs up but fights nobody. The role must still appear in the ranking, between the two winners
// and the two losers.
TEST_F(WarsTest, TheRankingListsTheFightersThatTheServerPlaysOfBothEmpiresWithTheirScores) {
    Ready();
    PlayerRecord record = Saved(mUid);
    record.Gold = 1000;
    Save(mUid, record);
    ASSERT_EQ(Call(Calls::TrySignUp{}), 1);
    Command("clock +11m");
    const Game::CountryWar war = War();
    // One fight won by each side, as the war's world plays them between the population's fighters.
    const auto [a, b] = mServer.With([&war](LocalServer& server) {
        // The fighters of an empire include roles that signed up. Those lie below kFirstUID and
        // are dropped, so that the role here cannot end up in one of the settled fights.
        const auto bots = [&server](int empire) {
            std::vector<int> fighters = WarFightersOf(server, empire);
            std::erase_if(fighters, [](int uid) { return uid < Population::kFirstUID; });
            return fighters;
        };
        return std::pair{bots(war.CountryA), bots(war.CountryB)};
    });
    // Two from each side are needed, as the fights below use the first two of both lists.
    ASSERT_GE(a.size(), 2u);
    ASSERT_GE(b.size(), 2u);
    ASSERT_TRUE(mServer.With([&](LocalServer& server) { return SettleWarFight(server, a[0], b[0], true); }));
    // The fighter named first wins, so the sides change places here to give the other empire its
    // victory.
    ASSERT_TRUE(mServer.With([&](LocalServer& server) { return SettleWarFight(server, b[1], a[1], true); }));

    const auto ranking =
        Calls::ReplyOf<Calls::GetCountryPlayerSRank>(CountryCall(mUid, Calls::GetCountryPlayerSRank{}));
    std::vector<std::pair<int, int>> listed;
    for (int i = 0; i < ranking.Count; ++i) {
        const auto row = ranking.List.Value.Get<Game::CountryWarRankUser>(i).value();
        listed.emplace_back(row.User.UID, row.Score);
    }
    ASSERT_EQ(listed.size(), 5u) << "the role and the four who fought";
    EXPECT_GT(listed[0].second, 0);
    EXPECT_GT(listed[1].second, 0);
    // Which of the two winners scored more is not fixed, so they are compared without order; the
    // same goes for the two losers.
    EXPECT_THAT((std::vector{listed[0].first, listed[1].first}), testing::UnorderedElementsAre(a[0], b[1]));
    EXPECT_EQ(listed[2], std::pair(mUid, 0)) << "a role before the population among equal scores";
    EXPECT_THAT((std::vector{listed[3].first, listed[4].first}), testing::UnorderedElementsAre(b[0], a[1]));
    // Side A won through a[0] alone, so its whole score is that fighter's, in whichever of the two
    // rows it stands.
    EXPECT_EQ(War().ScoreA, listed[0].first == a[0] ? listed[0].second : listed[1].second);
    const auto main = Calls::ReplyOf<Calls::GetWarMainViewInfo>(CountryCall(mUid, Calls::GetWarMainViewInfo{}));
    // Places count from 1: row 2 of the list is third place.
    EXPECT_EQ(main.Rank.Value, 3) << "the role's place among them all";
}

}  // namespace
}  // namespace QZ::Server
