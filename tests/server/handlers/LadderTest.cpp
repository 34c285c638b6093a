/*
 * Plays the ladder through a logged-in client: standings, opponents, battles, bought attempts,
 * revenges, rank awards and the rank list. The entry pushes a key, which the fixture keeps and
 * stamps on the calls to the ladder service, while entering, reporting, buying and collecting go
 * through the role's cell calls. Fight carries a battle from entry to its end push and moves the
 * server's clock on the way. Scores, attempts and records build up on the server, so later checks
 * in a test rest on the battles before them.
 */
#include "protocol/Ladder.h"

#include <gtest/gtest.h>

#include "foundation/util/StringEx.h"
#include "player/records/LadderFightRecords.h"
#include "protocol/Battles.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
using Game::LadderOpponentData;
using Game::LadderRecordData;

class LadderTest : public PlayerServer {
protected:
    LadderTest() {
        Row(Game::TableDef::ITEM, "通用物品_社交_挑战勋章");
        Row(Game::TableDef::ITEM, "通用物品_体力_玉米");
        Parameter("天梯赛_购买次数上限", "INT", "2");
        Parameter("天梯赛_购买天梯次数消耗", "INT", "100");
        Parameter("天梯赛_购买次数消耗递增幅度", "INT", "30");
        // Ranks 1 to 10 earn 300 medals and ranks 11 to 9999 earn 50; a bar parts the two ranges.
        Parameter("天梯赛铜牌奖励", "LADDER_AWARD",
                  "1:10:1,通用物品_社交_挑战勋章,300|11:9999:1,通用物品_社交_挑战勋章,50");
        kUID = MakeRole("晨星");
        mClient = &LogIn(kUID);
        const auto signOn = Named(mEntry, "OnLadder");
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor. The next line therefore has to cope with an empty list
        // itself.
        EXPECT_EQ(signOn.size(), 1u) << "the ladder signs on at entry";
        mKey = signOn.empty() ? 0 : signOn.back().Get<int>("NKey");
    }

    template <class Declared>
    Message Ladder(Declared call, int key = -1) {
        // The call is taken by value, so stamping it leaves the caller's object alone. A key below
        // zero means the fixture's own; a test passes another to be refused.
        call.UID = kUID;
        call.NKey = key < 0 ? mKey : key;
        return mClient->Call(call);
    }

    std::vector<LadderOpponentData> Opponents() {
        const auto reply = Ladder(Calls::GetOpponentList{});
        // On failure the message shows the server's error number, or 0 if the reply has none.
        EXPECT_EQ(Result(reply), 1) << reply.Find<int>("ErrNo").value_or(0);
        std::vector<LadderOpponentData> list;
        for (const auto& [key, value] : Calls::ReplyOf<Calls::GetOpponentList>(reply).List->Entries())
            list.push_back(value.Get<LadderOpponentData>().value());
        return list;
    }
    std::vector<LadderRecordData> Records() {
        std::vector<LadderRecordData> list;
        const auto reply = Ladder(Calls::GetRecordList{});
        for (const auto& [key, value] : Calls::ReplyOf<Calls::GetRecordList>(reply).List->Entries())
            list.push_back(value.Get<LadderRecordData>().value());
        return list;
    }
    Game::LadderUserData Standing() {
        return Calls::ReplyOf<Calls::OnLadderData>(Ladder(Calls::OnLadderData{})).LData.Value.value();
    }
    // Counts in the saved role, so it shows what was really stored and not what a reply claims.
    int Items(std::string_view key) { return CountItems(Saved(kUID), Key(key)); }

    // Enters a battle against `ouid` and reports it as the client's battle does; the end push, if one came.
    std::optional<Game::LadderDungeonResult> Fight(int ouid, int overKind, int type = 1, int rkey = 0) {
        // Type 1 is a challenge from the opponent list and type 2 a revenge, for which rkey names
        // the record. An overKind of 3 reports a win and 1 a loss. An empty result means a refused
        // entry, no start push or no end push.
        const auto entered = mClient->CellCall(Calls::OnEnterLadder{.OUID = ouid, .Type = type, .RKey = rkey});
        // Kept so that a test whose fight did not happen can print why; 0 means that no error was
        // given.
        mEnterRefusal = entered.Find<int>("ErrNo").value_or(0);
        if (Result(entered) != 1) return std::nullopt;
        // The start push has to be collected before the report, which is built and sealed from it.
        const auto pushes = Settle(*mClient);
        const auto starts = Named(pushes, "OnLadderDungeon");
        EXPECT_EQ(starts.size(), 1u);
        if (starts.empty()) return std::nullopt;
        // Each fight moves the server's time by ten minutes, so a test with twelve fights ends two
        // hours later than it began.
        Command("clock +10m");
        QZBase::KeyValues report = SealedReport(starts[0], overKind);
        // Kept so that a test can send the very same report twice.
        mReport = report;
        const auto reported = mClient->CellCall(std::string(Calls::OnDunOver::kFunction), report);
        EXPECT_EQ(Result(reported), 1) << reported.Find<int>("ErrNo").value_or(0);
        const auto ends = Named(Settle(*mClient), "OnLadderDungeonOver");
        if (ends.empty()) return std::nullopt;
        return Calls::Read<Calls::OnLadderDungeonOver>(ends[0]).LDResult.Value;
    }

    int kUID = 0;
    TestClient* mClient = nullptr;
    int mKey = 0;
    QZBase::KeyValues mReport;
    int mEnterRefusal = 0;
};

TEST_F(LadderTest, TheServiceServesOnlyTheKeyOfTheRolesSignOn) {
    EXPECT_NE(mKey, 0);
    // The right role with a wrong key is refused, and below, the right key with another role's
    // UID.
    EXPECT_EQ(Result(Ladder(Calls::OnLadderData{}, mKey + 1)), 0);
    auto call = Calls::OnLadderData{};
    call.UID = kUID + 1;
    call.NKey = mKey;
    EXPECT_EQ(Result(mClient->Call(call)), 0) << "another role's UID";
    const Game::LadderUserData standing = Standing();
    EXPECT_EQ(standing.MyRankGroup, 1);
    EXPECT_GT(standing.MyRank, 0);
    EXPECT_EQ(standing.MyScore, Game::DEFLadder::LadderBaseScore);
    // A day begins with 12 attempts.
    EXPECT_EQ(standing.ChallengeCount, 12);
}

TEST_F(LadderTest, AWonChallengeMovesBothScoresGivesMedalsAndCornAndIsReportedOnce) {
    const auto opponents = Opponents();
    ASSERT_EQ(opponents.size(), 5u);
    const LadderOpponentData first = opponents[0];
    // No battle has been fought against this opponent yet.
    EXPECT_EQ(first.State, LadderOpponentData::None);

    const auto won = Fight(first.UID, 3);
    ASSERT_TRUE(won.has_value()) << mEnterRefusal;
    EXPECT_EQ(won->OUID, first.UID);
    EXPECT_GT(won->CheScore, 0);
    EXPECT_EQ(won->MyOldScore, Game::DEFLadder::LadderBaseScore);
    EXPECT_EQ(won->OtherOldScore, first.Score);
    EXPECT_EQ(Items("通用物品_体力_玉米"), 10);
    // Compared with the count in the end push, so the result shown and the items given have to
    // agree.
    EXPECT_EQ(Items("通用物品_社交_挑战勋章"), won->ItemCount);
    const Game::LadderUserData after = Standing();
    // What the winner gains the opponent loses: the change is added here and taken from the
    // opponent's score below.
    EXPECT_EQ(after.MyScore, won->MyOldScore + won->CheScore);
    EXPECT_EQ(after.ChallengeCount, 11);
    EXPECT_EQ(Opponents()[0].Score, first.Score - won->CheScore);
    EXPECT_EQ(Opponents()[0].State, LadderOpponentData::Record_Win);

    // The same report again, and a beaten opponent, are refused; nothing more is given.
    EXPECT_EQ(Result(mClient->CellCall(std::string(Calls::OnDunOver::kFunction), mReport)), 0);
    EXPECT_FALSE(Fight(first.UID, 3).has_value());
    // Neither the repeated report nor the refused fight may move the score.
    EXPECT_EQ(Standing().MyScore, after.MyScore);
    EXPECT_EQ(Items("通用物品_体力_玉米"), 10);

    // A loss takes score and gives less corn; an opponent lost to three times can be challenged no more.
    const int second = opponents[1].UID;
    for (int loss = 0; loss < 3; ++loss) {
        const auto lost = Fight(second, 1);
        ASSERT_TRUE(lost.has_value()) << loss;
        EXPECT_LT(lost->CheScore, 0);
    }
    // 10 from the win and 4 from each loss make 22.
    EXPECT_EQ(Items("通用物品_体力_玉米"), 10 + 3 * 4);
    // The refusal comes at entry, so the win asked for here is never reported.
    EXPECT_FALSE(Fight(second, 3).has_value());
}

TEST_F(LadderTest, NoChallengeOfOneOutsideTheListNorWithoutAttempts) {
    const auto opponents = Opponents();
    const auto refusal = [&](int ouid, int type) {
        return mClient->CellCall(Calls::OnEnterLadder{.OUID = ouid, .Type = type, .RKey = 0}).Get<int>("ErrNo");
    };
    EXPECT_EQ(refusal(kUID, 1), Calls::OnEnterLadder::kSelf);
    EXPECT_EQ(refusal(12345, 1), Calls::OnEnterLadder::kNoSuchOpponent);
    // Looks for a UID outside the opponent list, stepping past those in it. The error expected
    // differs from the one for 12345, so this number has to belong to a player the server knows.
    int outside = 900001;
    while (std::ranges::find(opponents, outside, &LadderOpponentData::UID) != opponents.end()) ++outside;
    EXPECT_EQ(refusal(outside, 1), Calls::OnEnterLadder::kNotChallengeable);
    // Type 2 needs a record of an earlier battle; being on the opponent list is not enough.
    EXPECT_EQ(refusal(opponents[0].UID, 2), Calls::OnEnterLadder::kNotChallengeable) << "a revenge without a record";
    // A report without an entry is refused.
    EXPECT_EQ(Result(mClient->CellCall(std::string(Calls::OnDunOver::kFunction), {})), 0);
}

TEST_F(LadderTest, AttemptsAreBoughtOnlyWhenNoneIsLeftAtTheRisingPriceWithinTheDaysLimit) {
    // The saved role is read, changed and written back whole, so its other values stay as they
    // were.
    PlayerRecord record = Saved(kUID);
    record.Diamond = 1000;
    Save(kUID, record);
    const auto buy = [&] { return mClient->CellCall(Calls::OnBuyLadderCount{}); };
    // Refused for the attempts still left, although 1000 diamonds would pay for it.
    EXPECT_EQ(buy().Get<int>("ErrNo"), Calls::OnBuyLadderCount::kAttemptsLeft);
    // Losses use the attempts up, three to an opponent.
    const auto opponents = Opponents();
    // i / 3 gives 0, 0, 0, 1 and so on up to 3, so four opponents take three losses each and the
    // fifth stays unfought.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Fight(opponents[static_cast<std::size_t>(i / 3)].UID, 1)) << i;
    EXPECT_EQ(Standing().ChallengeCount, 0);
    // The fifth opponent could still be challenged, so the refusal is due to the missing attempts.
    EXPECT_EQ(mClient->CellCall(Calls::OnEnterLadder{.OUID = opponents[4].UID, .Type = 1, .RKey = 0}).Get<int>("ErrNo"),
              Calls::OnEnterLadder::kNoAttempts);

    auto bought = buy();
    ASSERT_EQ(Result(bought), 1);
    EXPECT_EQ(Calls::ReplyOf<Calls::OnBuyLadderCount>(bought).Count.Value, 12);
    EXPECT_EQ(Calls::ReplyOf<Calls::OnBuyLadderCount>(bought).Buyount.Value, 1);
    EXPECT_EQ(Saved(kUID).Diamond, 900);
    EXPECT_TRUE(Fight(opponents[4].UID, 3)) << "with the attempts bought";
    // Sets no attempts left and one purchase made, so the next buy is the second of the day, at
    // the raised price.
    Command(fmt::format("ladder-standing {} 0 1", kUID));
    // 100 at 30 %: 129, as the client shows it.
    ASSERT_EQ(Result(buy()), 1);
    EXPECT_EQ(Saved(kUID).Diamond, 900 - 129);
}

TEST_F(LadderTest, ABuyWithoutDiamondsOrPastTheLimitChangesNothing) {
    // The first case is one diamond short of the price of 100. The second has plenty of diamonds
    // but has already reached the limit of 2 purchases, so each case breaks a single rule.
    for (const auto& [bought, diamonds, refusal] : std::vector<std::tuple<int, int, int>>{
             {0, 99, Calls::OnBuyLadderCount::kNoDiamonds}, {2, 5000, Calls::OnBuyLadderCount::kDayLimit}}) {
        PlayerRecord record = Saved(kUID);
        record.Diamond = diamonds;
        Save(kUID, record);
        // The day's attempts and purchases, set as though played.
        Command(fmt::format("ladder-standing {} 0 {}", kUID, bought));
        const auto reply = mClient->CellCall(Calls::OnBuyLadderCount{});
        EXPECT_EQ(reply.Get<int>("ErrNo"), refusal) << bought;
        EXPECT_EQ(Saved(kUID).Diamond, diamonds);
        EXPECT_EQ(Standing().ChallengeCount, 0);
    }
}

TEST_F(LadderTest, EveryBattleLeavesARecordToAvengeOnceAndADayOfBattlesARankAwardToCollectOnce) {
    const auto opponents = Opponents();
    ASSERT_TRUE(Fight(opponents[0].UID, 3));
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u) << "a player of the population answers";
    const LadderRecordData record = records[0];
    EXPECT_EQ(record.RevengeCount, 3);
    EXPECT_FALSE(record.Nick.empty());
    // The record's key is part of the claim: with the right opponent but a key one off, the
    // revenge is refused.
    EXPECT_EQ(mClient->CellCall(Calls::OnEnterLadder{.OUID = record.UID, .Type = 2, .RKey = record.RandomKey + 1})
                  .Get<int>("ErrNo"),
              Calls::OnEnterLadder::kNotChallengeable);
    const int attempts = Standing().ChallengeCount;
    ASSERT_TRUE(Fight(record.UID, 3, 2, record.RandomKey));
    EXPECT_EQ(Standing().ChallengeCount, attempts) << "a revenge takes no attempt";
    const std::vector<LadderRecordData> after = Records();
    // Found by its key and not by its place, since the revenge is a battle too and may have
    // changed the list.
    const auto avenged = std::ranges::find(after, record.RandomKey, &LadderRecordData::RandomKey);
    ASSERT_NE(avenged, after.end());
    EXPECT_EQ(avenged->State, LadderRecordData::Record_Revenge_Win);
    // The record is spent, so the same key is refused the second time.
    EXPECT_FALSE(Fight(record.UID, 3, 2, record.RandomKey).has_value()) << "avenged once";

    // No award on the day of the battles; the next day one, by the rank, once.
    const auto award = [&] { return Calls::ReplyOf<Calls::OnIfHasRankAward>(Ladder(Calls::OnIfHasRankAward{})); };
    EXPECT_EQ(award().Rank.Value, 0);
    EXPECT_EQ(mClient->CellCall(Calls::OnGetLadderRankAward{}).Get<int>("ErrNo"),
              Calls::OnGetLadderRankAward::kNoRankAward);
    // Read before the clock moves, because the award goes by the rank held at the end of the day
    // of the battles.
    const int rank = Standing().MyRank;
    Command("clock +1d");
    const auto waiting = award();
    EXPECT_EQ(waiting.Rank.Value, rank);
    const auto drops = Game::DropResult::BytesToList(waiting.Datas.Value);
    ASSERT_EQ(drops.size(), 1u);
    // Counted just before collecting, since the won battles have given medals of their own.
    const int medals = Items("通用物品_社交_挑战勋章");
    ASSERT_EQ(Result(mClient->CellCall(Calls::OnGetLadderRankAward{})), 1);
    EXPECT_EQ(Items("通用物品_社交_挑战勋章"), medals + drops[0].Count);
    EXPECT_EQ(award().Rank.Value, 0);
    // A second collection is refused, as the award is gone once taken.
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnGetLadderRankAward{})), 0);
    EXPECT_EQ(Standing().ChallengeCount, 12) << "a new day";
}

TEST_F(LadderTest, TheRankListIsTheGroupBestFirstAndTheRefreshWaitsAMinute) {
    const auto reply = Ladder(Calls::GetRankList{.Group = 1});
    QZBase::MemoryStreamIntDic list;
    // This list travels as bytes and has to be unpacked first, unlike the opponent list, which is
    // read directly.
    list.FromBytes(Calls::ReplyOf<Calls::GetRankList>(reply).List.Value);
    std::vector<Game::LadderRankData> ranks;
    for (const auto& [key, value] : list.Entries()) ranks.push_back(value.Get<Game::LadderRankData>().value());
    ASSERT_GT(ranks.size(), 5u);
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        // Ranks run 1, 2, 3 without a gap, even where scores are equal, which the next check
        // allows.
        EXPECT_EQ(ranks[i].Rank, static_cast<int>(i) + 1);
        if (i > 0) EXPECT_LE(ranks[i].Score, ranks[i - 1].Score);
    }
    EXPECT_EQ(Result(Ladder(Calls::GetRankList{.Group = 6})), 0);

    // Asking for the list starts the wait of 60 seconds that the following two calls meet.
    const auto first = Opponents();
    EXPECT_EQ(Calls::ReplyOf<Calls::GetOpponentList>(Ladder(Calls::GetOpponentList{})).GetCD.Value, 60);
    EXPECT_EQ(Ladder(Calls::RefOpponentList{}).Get<int>("ErrNo"), Calls::RefOpponentList::kTooSoon);
    Command("clock +61s");
    const auto refreshed = Ladder(Calls::RefOpponentList{});
    ASSERT_EQ(Result(refreshed), 1);
    // A refresh that succeeds starts the full wait again.
    EXPECT_EQ(Calls::ReplyOf<Calls::RefOpponentList>(refreshed).GetCD.Value, 60);
}

}  // namespace
}  // namespace QZ::Server
