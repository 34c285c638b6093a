/*
 * Drives the trade calls of one role against a test server: a run is started, claimed, reset or
 * bought to its end, and the caravans of others are listed, inspected and robbed. The fixture
 * writes the tables and fixes the clock before it creates the role, whose UID and empire the tests
 * then share. Outcomes are read from the Result and ErrNo of a reply, from the saved player
 * record, and from the pushes that Settle collects. Runs arrive because a test moves the server's
 * clock on, not because it waits.
 */
#include "server/handlers/Trades.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "player/records/CountryFightRecords.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "protocol/Empires.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

class TradesTest : public PlayerServer {
protected:
    TradesTest() {
        // The daily caps and the number of resets are one each, so that a second attempt already
        // meets the limit.
        Parameter("帝国_脱离冷却", "INT", "24");
        Parameter("帝国_贸易_单日次数", "INT", "1");
        Parameter("帝国_贸易_最大重置次数", "INT", "1");
        Parameter("帝国_贸易_重置次数消耗", "INT", "50");
        // Ten diamonds for each 600 seconds. The rest of a run of 1800 seconds therefore costs 30.
        Parameter("帝国_贸易_通商购买时间", "ITEMCONVERTTOTIME", "1001:特殊物品_钻石:10:600");
        Parameter("帝国_贸易_单日协助次数", "INT", "1");
        Parameter("帝国_贸易_单日掠夺次数", "INT", "1");
        Parameter("帝国_贸易_单次被劫上限", "INT", "1");
        Parameter("帝国_贸易_劫持衰减", "INT", "50");
        // A floor of 1 leaves the population open to robbery. The test of the protected newcomer
        // raises it above their power.
        Parameter("帝国_贸易_劫镖最低战力", "INT", "1");
        // Two partners, whose runs pay gold, stones and contribution and last 600, 1800 and 3600 seconds.
        for (const auto& [empire, partner] :
             {std::pair("帝国_翠叶同盟", "帝国_金沙王国"), std::pair("帝国_金沙王国", "帝国_翠叶同盟")}) {
            // The three item columns are the run levels 1 to 3, which is why a start with level 4
            // is refused. The partners are written in both directions, so Partner() finds one
            // whichever of the two empires the role is in.
            Row(Game::TableDef::Country, empire,
                {{Game::TABCountry::InitBusi, partner},
                 {Game::TABCountry::BusiItems1, "1:特殊物品_金币:100000:3000:3000|1:材料_启蒙石:100000:1:1|600"},
                 {Game::TABCountry::BusiItems2, "1:特殊物品_金币:100000:8000:8000|1:特殊物品_贡献:100000:20:20|1800"},
                 {Game::TABCountry::BusiItems3, "1:特殊物品_金币:100000:15000:15000|3600"}});
        }
        Row(Game::TableDef::ITEM, "特殊物品_金币");
        Row(Game::TableDef::ITEM, "特殊物品_贡献");
        Row(Game::TableDef::ITEM, "材料_启蒙石");
        // The population's caravans run on the clock: a fixed moment deals the same ones to every run, so that the
        // rival robbed below is still on the road after its battle.
        Command("clock 2031-03-03 10:00");
        mUid = MakeRole("晨星");
        LogIn(mUid);
        // The server decides the role's empire, so it is asked for and not assumed.
        mEmpire = EmpireOf(mUid);
    }

    int EmpireOf(int uid) {
        return Calls::ReplyOf<Calls::GetSelfData>(CountryCall(uid, Calls::GetSelfData{})).Data->value().CountryID;
    }
    // The role's own run as the server sends it. GetOk is 0 while a run is unclaimed, and 1 once
    // it is claimed or when there is none.
    Game::CountryBusiData Run() {
        return Calls::ReplyOf<Calls::GetSelfData>(CountryCall(mUid, Calls::GetSelfData{})).Busi->value();
    }
    // The partner of the role's empire, and a member of the population of its own.
    int Partner() const {
        return QZBase::StringEx::ToInt(
            Game::TableDef::GetTableString(Game::TableDef::Country, mEmpire, Game::TABCountry::InitBusi));
    }
    // Gives the UID of a member of the role's empire, passing over the first skip of them. The
    // count goes down on members alone, since the left side of the condition is tested first: with
    // members 3, 5 and 8, Compatriot(1) gives 5. The loop has no end of its own, so the empire
    // must have more than skip members.
    int Compatriot(int skip = 0) const {
        for (int uid = Population::kFirstUID;; ++uid) {
            if (PopulationEmpire(uid) == mEmpire && skip-- == 0) return uid;
        }
    }
    // A reply without an error number reads as 0, so 0 can also belong to a plain refusal.
    static int ErrNo(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }
    // Returns the raw reply, so that a test can read a refusal from it. A 0 for left or right
    // means no escort on that side.
    Message Start(int to, int level, int left, int right) {
        return CountryCall(mUid, Calls::StartBusi{.countryid = to, .busilv = level, .leftu = left, .rightu = right});
    }

    int mUid = 0;
    int mEmpire = 0;
};

TEST_F(TradesTest, ARoleWithoutARunIsSentOneAlreadyClaimed) {
    EXPECT_EQ(Run().GetOk, 1);
    const auto counts = Calls::ReplyOf<Calls::GetSelfData>(CountryCall(mUid, Calls::GetSelfData{})).Count->value();
    EXPECT_EQ(counts.BusiCount, 0);
    EXPECT_FALSE(counts.DateStr.empty());
}

TEST_F(TradesTest, ARunStartsWithTwoCompatriotsAndIsRefusedWhatItMayNotDo) {
    const int left = Compatriot();
    const int right = Compatriot(1);
    // A UID beside the two escorts. If they are 10 and 11 it is 12; if they are 10 and 13 it is
    // 11, which Compatriot passed over and so belongs to another empire. In the first case 12 may
    // still be a compatriot, and the table below then moves one further.
    const int stranger = left + 1 == right ? right + 1 : left + 1;
    struct Case {
        const char* what;
        // An errNo of 0 means that the case checks the refusal but not its number.
        int to, level, left, right, errNo;
    };
    for (const Case& refused :
         {Case{"own empire", mEmpire, 1, left, right, 0}, Case{"level 4", Partner(), 4, left, right, 0},
          Case{"the same escort twice", Partner(), 1, left, left, 15},
          Case{"an escort of another empire", Partner(), 1, left,
               PopulationEmpire(stranger) == mEmpire ? stranger + 1 : stranger, 15},
          Case{"itself as escort", Partner(), 1, mUid, right, 15}}) {
        const Message reply = Start(refused.to, refused.level, refused.left, refused.right);
        EXPECT_EQ(Result(reply), 0) << refused.what;
        if (refused.errNo != 0) EXPECT_EQ(ErrNo(reply), refused.errNo) << refused.what;
        // A refusal must leave no run behind. It must not spend the daily count either: the cap is
        // one, and the start after this loop still goes through.
        EXPECT_EQ(Run().GetOk, 1) << refused.what;
    }
    const auto started = Calls::ReplyOf<Calls::StartBusi>(Start(Partner(), 2, left, right));
    EXPECT_EQ(started.Busi->value().ToCountry, Partner());
    EXPECT_EQ(started.Busi->value().GetOk, 0);
    EXPECT_EQ(started.Count->value().BusiCount, 1);
    // Not before it has arrived, and no second while one is unclaimed.
    EXPECT_EQ(ErrNo(CountryCall(mUid, Calls::CloseBusi{.countryid = Partner(), .busilv = 2})), 11);
    // The cap of one is used up as well, yet the answer is 21 and not the cap's 18, so the
    // unclaimed run is looked at before the cap.
    EXPECT_EQ(ErrNo(Start(Partner(), 1, 0, 0)), 21);
}

TEST_F(TradesTest, AnArrivedRunIsClaimedOnceForItsAwardAndTheDailyCapHoldsUntilAReset) {
    ASSERT_EQ(Result(Start(Partner(), 1, 0, 0)), 1);
    const int gold = Saved(mUid).Gold;
    // Eleven minutes are 660 seconds, just past the 600 of a level 1 run.
    Command("clock +11m");
    EXPECT_EQ(Result(CountryCall(mUid, Calls::CloseBusi{.countryid = Partner(), .busilv = 1})), 1);
    EXPECT_GT(Saved(mUid).Gold, gold);
    EXPECT_EQ(Result(CountryCall(mUid, Calls::CloseBusi{.countryid = Partner(), .busilv = 1})), 0);

    // The run is claimed now, so nothing hides the daily cap and its number 18 comes through.
    EXPECT_EQ(ErrNo(Start(Partner(), 1, 0, 0)), 18);
    // Save writes the whole record back, so the copy is taken after the claim; an earlier one
    // would undo the gold.
    PlayerRecord poor = Saved(mUid);
    // One short of the price of 50. With 120 the purchase goes through and leaves 70.
    poor.Diamond = 49;
    Save(mUid, poor);
    EXPECT_EQ(ErrNo(mClients.at(mUid)->CellCall(Calls::OnBuyBusiReset{})), 10022);
    poor.Diamond = 120;
    Save(mUid, poor);
    EXPECT_EQ(Result(mClients.at(mUid)->CellCall(Calls::OnBuyBusiReset{})), 1);
    EXPECT_EQ(Saved(mUid).Diamond, 70);
    // The 70 diamonds left would pay again, but the single reset of the day is spent.
    EXPECT_EQ(ErrNo(mClients.at(mUid)->CellCall(Calls::OnBuyBusiReset{})), 10111);
    EXPECT_EQ(Result(Start(Partner(), 1, 0, 0)), 1);
}

TEST_F(TradesTest, TheRestOfARunCostsItsPricePerStartedSpan) {
    // There is no run yet whose rest could be bought.
    EXPECT_EQ(ErrNo(mClients.at(mUid)->CellCall(Calls::OnBuyBusiTime{})), 10111);
    ASSERT_EQ(Result(Start(Partner(), 2, 0, 0)), 1);  // 1800 s: three spans of 600
    PlayerRecord record = Saved(mUid);
    // One short of three spans at 10 each. A started span counts in full, so a second passing
    // since the start changes nothing: 1799 seconds are still three spans.
    record.Diamond = 29;
    Save(mUid, record);
    EXPECT_EQ(ErrNo(mClients.at(mUid)->CellCall(Calls::OnBuyBusiTime{})), 10022);
    EXPECT_EQ(Run().GetOk, 0);
    record.Diamond = 30;
    Save(mUid, record);
    EXPECT_EQ(Result(mClients.at(mUid)->CellCall(Calls::OnBuyBusiTime{})), 1);
    EXPECT_EQ(Saved(mUid).Diamond, 0);
    // The bought run has arrived and has no rest left to sell. The claim below therefore succeeds
    // without moving the clock.
    EXPECT_EQ(ErrNo(mClients.at(mUid)->CellCall(Calls::OnBuyBusiTime{})), 10112);
    EXPECT_EQ(Result(CountryCall(mUid, Calls::CloseBusi{.countryid = Partner(), .busilv = 2})), 1);
}

TEST_F(TradesTest, ThePopulationRunsCaravansThatTheMapListsWithTheirEscorts) {
    const auto list =
        Calls::ReplyOf<Calls::GetBusiAtkList>(CountryCall(mUid, Calls::GetBusiAtkList{.Countryid = Partner()}));
    ASSERT_GT(list.Count.Value, 0);
    // Only what the caller may rob: none of its own empire's caravans, also those heading there.
    for (int i = 0; i < list.Count; ++i)
        EXPECT_NE(list.List->Get<Game::CountryBusiLine>(i)->BusiData.FromCountry, mEmpire);
    const auto line = list.List->Get<Game::CountryBusiLine>(0).value();
    // The list for an empire holds caravans at either end of their way: those it sent and those on
    // the way to it.
    EXPECT_TRUE(line.BusiData.FromCountry == Partner() || line.BusiData.ToCountry == Partner());
    EXPECT_LT(line.BusiData.StDate, line.BusiData.EdDate);
    const auto group =
        Calls::ReplyOf<Calls::GetGroupData>(CountryCall(mUid, Calls::GetGroupData{.enemyuid = line.BusiData.UID}));
    EXPECT_EQ(group.Center->value().UID, line.BusiData.UID);
    EXPECT_EQ(ErrNo(CountryCall(mUid, Calls::GetGroupData{.enemyuid = mUid})), 10);
    // The map lists the caravans whose owners are nearest in power to the caller, the nearest first, and a caravan
    // rides with the two of its empire whose power lies nearest to its owner's.
    mServer.With([&](LocalServer& server) {
        const Population& population = server.State<Population>();
        const std::int64_t mine = server.State<Players>().Attributes(mUid)->Power;
        // The distance of the line before, starting at 0 so that the first passes. Distances of 5,
        // 9, 9 are in order, while 5, 9, 7 would fail at the last.
        std::int64_t nearest = 0;
        for (int i = 0; i < list.Count; ++i) {
            const std::int64_t distance =
                std::abs(population.Find(list.List->Get<Game::CountryBusiLine>(i)->BusiData.UID)->Power - mine);
            EXPECT_GE(distance, nearest) << i;
            nearest = distance;
        }
        const OtherPlayer& owner = *population.Find(line.BusiData.UID);
        // The larger distance of the two escorts. If they lie 3 and 8 from the owner, another
        // member at 6 would have been the better choice and fails the check, while one at 8 is a
        // tie and passes.
        const std::int64_t farthest =
            std::max(std::abs(population.Find(group.Left->value().UID)->Power - owner.Power),
                     std::abs(population.Find(group.Right->value().UID)->Power - owner.Power));
        for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
            // The owner lies at distance 0 from itself and the escorts at most at the farthest, so
            // they are left out of the comparison.
            if (uid == owner.UID || uid == group.Left->value().UID || uid == group.Right->value().UID) continue;
            if (PopulationEmpire(uid) != line.BusiData.FromCountry) continue;
            EXPECT_GE(std::abs(population.Find(uid)->Power - owner.Power), farthest) << uid;
        }
    });
    // Someone else's key is refused.
    Calls::GetBusiAtkList forged{.Countryid = Partner()};
    // The UID is the role's own, so it is the key that is refused.
    forged.UID = mUid;
    forged.NKey = 1;
    EXPECT_EQ(ErrNo(mClients.at(mUid)->Call(forged)), 10002);
}

// Of the newcomers whom the protection keeps from robbers, the first of the empire is always on the road near home,
// between a tenth and a fifth of its run, listed last; a robbery of it is refused.
TEST_F(TradesTest, OneProtectedNewcomerOfTheEmpireIsOnTheRoadNearHomeAndCannotBeRobbed) {
    // Higher than the power of the population and still within an int. The robbable caravans drop
    // out of the list, which leaves the one newcomer.
    Parameter("帝国_贸易_劫镖最低战力", "INT", "2000000000");
    // The moves add up: the list is read at 10:00, 10:07 and 12:07. The newcomer has to be near
    // home at each of them, although time has gone on.
    for (const char* later : {"", "+7m", "+2h"}) {
        if (*later) Command(std::string("clock ") + later);
        const auto list =
            Calls::ReplyOf<Calls::GetBusiAtkList>(CountryCall(mUid, Calls::GetBusiAtkList{.Countryid = Partner()}));
        ASSERT_EQ(list.Count.Value, 1) << later;
        const Game::CountryBusiData run = list.List->Get<Game::CountryBusiLine>(0)->BusiData;
        EXPECT_EQ(run.FromCountry, Partner());
        // The server's clock, which the commands move, and not that of the machine.
        const QZBase::DateTime now = mServer.With([](LocalServer& server) { return server.Now(); });
        const auto start = QZBase::DateTime::Parse(run.StDate).value();
        const auto end = QZBase::DateTime::Parse(run.EdDate).value();
        // The part of the way already behind the caravan. On a run of 600 seconds, the bounds mean
        // that it set out at least 60 and less than 120 seconds ago.
        const double share = std::chrono::duration<double>(now - start) / (end - start);
        EXPECT_GE(share, 0.1) << later;
        EXPECT_LT(share, 0.2) << later;
        EXPECT_EQ(ErrNo(mClients.at(mUid)->CellCall(Calls::OnEnterBusiPVP{.EnemyUID = run.UID})),
                  Calls::OnEnterBusiPVP::kProtected);
    }
}

// Robbing a rival's caravan is a battle: the entry is refused what it may not do, counts the robbery and each
// helper's help, and starts the battle behind its reply; a won report takes its share into the robber's bag and
// counts against the caravan, which then cannot be robbed again.
TEST_F(TradesTest, ARobberyIsABattleWhoseWinTakesAShareOfTheCaravan) {
    // Asks the server anew at each call, so the robbery count read at the end is the current one.
    const auto listed = [&] {
        const auto reply =
            Calls::ReplyOf<Calls::GetBusiAtkList>(CountryCall(mUid, Calls::GetBusiAtkList{.Countryid = Partner()}));
        std::vector<Game::CountryBusiLine> lines;
        for (int i = 0; i < reply.Count; ++i) lines.push_back(reply.List->Get<Game::CountryBusiLine>(i).value());
        return lines;
    };
    // The rival's caravan with the longest way left.
    const auto rival = [&] {
        // Starts as a default line with UID 0. If no rival is listed it stays that way, and the
        // assertion below stops the test.
        Game::CountryBusiLine rival;
        for (const auto& line : listed()) {
            if (line.BusiData.FromCountry != mEmpire && line.BusiData.EdDate > rival.BusiData.EdDate) rival = line;
        }
        return rival;
    }();
    ASSERT_NE(rival.BusiData.UID, 0);
    const int helper = Compatriot();
    const auto enter = [&](int enemy, int left, int right) {
        return mClients.at(mUid)->CellCall(
            Calls::OnEnterBusiPVP{.EnemyUID = enemy, .LeftUID = left, .RightUID = right});
    };
    using Enter = Calls::OnEnterBusiPVP;
    EXPECT_EQ(ErrNo(enter(0, 0, 0)), Enter::kNoEnemy);
    EXPECT_EQ(ErrNo(enter(mUid, 0, 0)), Enter::kSelf);
    // The caravan's owner is named as helper here, and is refused because it is not of the role's
    // empire.
    EXPECT_EQ(ErrNo(enter(rival.BusiData.UID, rival.BusiData.UID, 0)), Enter::kHelperStranger);
    EXPECT_EQ(ErrNo(enter(12345, 0, 0)), Enter::kArrived) << "no caravan on the road";
    for (const auto& line : listed()) {
        if (line.BusiData.FromCountry == mEmpire) EXPECT_EQ(ErrNo(enter(line.BusiData.UID, 0, 0)), Enter::kCompatriot);
    }
    // Lets the refused entries settle before the count is read. They must not have used up the one
    // robbery of the day, which the real entry needs.
    Settle(*mClients.at(mUid));
    EXPECT_EQ(Calls::ReplyOf<Calls::GetSelfData>(CountryCall(mUid, Calls::GetSelfData{})).Count->value().AtkCount, 0);

    const Message entered = enter(rival.BusiData.UID, helper, 0);
    ASSERT_EQ(Result(entered), 1);
    // The battle does not come in the reply but in a push behind it, so the pushes are collected
    // first.
    const std::vector<Message> pushes = Settle(*mClients.at(mUid));
    const std::vector<Message> starts = Named(pushes, "OnCountryBUSIDungeon");
    ASSERT_EQ(starts.size(), 1u);
    const auto fight = starts[0].Get<Game::CountryFightBUSI>("DunData").value();
    EXPECT_EQ(std::tuple(fight.ChallengeUID, fight.Teammate1UID, fight.OpponentUID),
              std::tuple(mUid, helper, rival.BusiData.UID));
    // The award is already set when the battle starts, before anyone has won it.
    EXPECT_FALSE(fight.AwardItems.empty());
    // The entry itself counts as the day's robbery, so a second is refused while the first battle
    // is still open.
    EXPECT_EQ(ErrNo(enter(rival.BusiData.UID, 0, 0)), Enter::kDailyFull);
    const auto helpers = Calls::ReplyOf<Calls::GetAtkGroupPlayer>(CountryCall(mUid, Calls::GetAtkGroupPlayer{}));
    EXPECT_GT(helpers.Count.Value, 0);
    for (int i = 0; i < helpers.Count; ++i)
        EXPECT_NE(helpers.List->Get<Game::FightUser>(i)->UID, helper) << "a helper of a robbery has given its help";

    // A won report, as the client's battle seals it.
    const QZBase::KeyValues report = SealedReport(starts[0]);
    Command("clock +1m");
    // Read after the entry and right before the report, so that a gain can be put down to the win.
    const int gold = Saved(mUid).Gold;
    EXPECT_EQ(mClients.at(mUid)->CellCall(std::string(Calls::OnDunOver::kFunction), report).Get<int>("Result"), 1);
    const auto over = Named(Settle(*mClients.at(mUid)), "OnCountryBUSIDungeonOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_GT(Saved(mUid).Gold, gold);
    // The robbed caravan keeps its group and stays on the road, which is why the rival with the
    // longest way left was chosen.
    const auto group = CountryCall(mUid, Calls::GetGroupData{.enemyuid = rival.BusiData.UID});
    EXPECT_EQ(Result(group), 1);
    // The robbed caravan counts it, and the cap then holds for anyone.
    for (const auto& line : listed()) {
        if (line.BusiData.UID == rival.BusiData.UID) EXPECT_EQ(line.BusiData.BeAtkCount, 1);
    }
}

}  // namespace
}  // namespace QZ::Server
