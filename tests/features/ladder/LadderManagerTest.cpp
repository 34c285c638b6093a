/*
 * Checks what LadderManager asks of the service, what it answers from its own copy and what it
 * tells the player on a refusal. Replies are scripted first, Finish then runs a request to its
 * end, and simulated time is moved on to pass the holding times and the refresh cooldown. A reply
 * scripted after a fetch serves as a probe: if the old value comes back, nothing new was taken
 * from the service. The callbacks record their arguments, so the tests also show when none is
 * made.
 */
#include "features/ladder/LadderManager.h"

#include "protocol/Ladder.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;

LadderManager& Ladder() { return *API().LadderMgr; }

class LadderManagerTest : public PlayerTest {
protected:
    // Keys the opponents 0, 1, 2 and so on in the order given, which is the order the tests expect
    // back.
    static QZBase::MemoryStreamIntDic Opponents(std::initializer_list<int> uids) {
        QZBase::MemoryStreamIntDic list;
        int index = 0;
        for (const int uid : uids) list.Set(index++, LadderOpponentData{.UID = uid, .Nick = "N" + std::to_string(uid)});
        return list;
    }
    // A null list gives an empty result here, so this helper cannot tell a missing list from an
    // empty one.
    static std::vector<int> UIDs(const LadderManager::List<LadderOpponentData>& list) {
        std::vector<int> uids;
        if (list)
            for (const auto& opponent : *list) uids.push_back(opponent.UID);
        return uids;
    }
};

TEST_F(LadderManagerTest, TheChannelCarriesTheSignOnsKeyAndTheRecordIsKeptThreeSeconds) {
    Push("OnLadder", Calls::Values(Calls::OnLadder{.NKey = 4321, .MaxPower = 88000}));
    EXPECT_EQ(Ladder().LadderMaxPower, 88000);
    Script<Calls::OnLadderData>(Ok(Calls::LadderDataReply{.LData = LadderUserData{.MyRank = 7, .ChallengeCount = 5}}));
    std::vector<int> ranks;
    const auto fetch = [&] {
        // Records -1 when there is no record, so that a callback without data still leaves a trace
        // in the sequence.
        Finish(Ladder().GetMyLadderData(
            [&](const std::optional<LadderUserData>& data) { ranks.push_back(data ? data->MyRank : -1); }));
    };
    fetch();
    const auto sent = LastRequest<Calls::OnLadderData>().value();
    EXPECT_EQ(std::pair(sent.UID.Value, sent.NKey.Value), std::pair(kUID, 4321));
    // The service would now answer 9, yet the fetch right after this still yields 7, which shows
    // that the held record was used.
    Script<Calls::OnLadderData>(Ok(Calls::LadderDataReply{.LData = LadderUserData{.MyRank = 9}}));
    fetch();
    RunSeconds(3.1f);
    fetch();
    EXPECT_THAT(ranks, ElementsAre(7, 7, 9)) << "kept for three seconds, then asked again";

    // A failure calls back all the same, with what is held; after log-out nothing is held.
    Script<Calls::OnLadderData>(Fail(3));
    // Goes past the three seconds once more; otherwise the held record would answer and the
    // failure would never be met.
    RunSeconds(3.1f);
    fetch();
    EXPECT_THAT(TakeMessages(), ElementsAre("获取天梯数据失败:3"));
    Ladder().OnClear();
    fetch();
    EXPECT_THAT(ranks, ElementsAre(7, 7, 9, 9, -1));
    EXPECT_EQ(Ladder().LadderMaxPower, 0);
}

TEST_F(LadderManagerTest, TheOpponentsAreKeptFiveSecondsRefilledInPlaceAndRefreshedOnceAMinute) {
    Script<Calls::GetOpponentList>(Ok(Calls::OpponentListReply{.List = Opponents({1, 2, 3}), .GetCD = 60}));
    LadderManager::List<LadderOpponentData> kept;
    int calls = 0;
    const auto take = [&](const LadderManager::List<LadderOpponentData>& list) {
        kept = list;
        ++calls;
    };
    Finish(Ladder().GetOpponentList(take));
    EXPECT_THAT(UIDs(kept), ElementsAre(1, 2, 3));
    EXPECT_FLOAT_EQ(Ladder().RefreshOpponentCDSec(), 60);
    // A second handle to the list, taken before the refresh: when it shows 4 and 5 later on, the
    // contents were replaced and the list object was not.
    const auto first = kept;

    // The first refresh goes, whatever the service's cooldown; the list is filled anew in the same place.
    Script<Calls::RefOpponentList>(Ok(Calls::OpponentListReply{.List = Opponents({4, 5}), .GetCD = 60}));
    Finish(Ladder().RefOpponentList(take));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kept, first) << "the same list";
    EXPECT_THAT(UIDs(first), ElementsAre(4, 5));
    // Within the minute another is refused here and nothing is sent; at the minute it goes.
    Script<Calls::RefOpponentList>(Ok(Calls::OpponentListReply{.List = Opponents({6}), .GetCD = 60}));
    RunSeconds(58.5f);
    Finish(Ladder().RefOpponentList(take));
    EXPECT_THAT(TakeMessages(), ElementsAre("还不可以刷新列表"));
    // The count stays at 2, so a refusal by the manager itself makes no callback either.
    EXPECT_EQ(calls, 2);
    RunSeconds(1);
    Finish(Ladder().RefOpponentList(take));
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(UIDs(first), ElementsAre(6));
    Ladder().SetRefreshOpponentCDSec(0);
    RunSeconds(1);
    // One second after being set to 0 the value is near -1; the bound of -0.9 leaves room for the
    // length of a frame.
    EXPECT_LT(Ladder().RefreshOpponentCDSec(), -0.9f) << "the cooldown runs on below zero";

    // A refused refresh tells why and calls nothing back.
    RunSeconds(60);
    Script<Calls::RefOpponentList>(Fail(Calls::RefOpponentList::kTooSoon));
    Finish(Ladder().RefOpponentList(take));
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(TakeMessages(), ElementsAre("还不可以刷新列表"));
}

TEST_F(LadderManagerTest, TheRecordsAndRankListsAlwaysCallBackAndShareTheirStamps) {
    Script<Calls::GetRecordList>(Fail(2));
    LadderManager::List<LadderRecordData> records;
    Finish(Ladder().GetRecordList([&](const auto& list) { records = list; }));
    // The callback has to receive a list even after a failure, and the next check dereferences it.
    ASSERT_TRUE(records);
    EXPECT_THAT(*records, IsEmpty()) << "an empty list after a first failure";
    EXPECT_THAT(TakeMessages(), IsEmpty());

    QZBase::MemoryStreamIntDic ranks;
    ranks.Set(0, LadderRankData{.UID = 5, .Rank = 1});
    Script<Calls::GetRankList>(Ok(Calls::GetRankList::Reply{.List = ranks.ToBytes()}));
    std::vector<std::size_t> sizes;
    const auto rank = [&](int group) {
        // Dereferences the list without a check, so it relies on the manager never passing null to
        // this callback.
        Finish(Ladder().GetRankList(group, [&](const auto& list) { sizes.push_back(list->size()); }));
    };
    rank(2);
    EXPECT_EQ(LastRequest<Calls::GetRankList>()->Group.Value, 2);
    // Group 2 was fetched a moment ago, but group 3 still holds nothing, so it is requested in
    // spite of the recent fetch.
    rank(3);
    EXPECT_EQ(LastRequest<Calls::GetRankList>()->Group.Value, 3) << "an empty list is asked for";
    Script<Calls::GetRankList>(Fail(1));
    rank(2);
    rank(6);
    // Four calls leave three entries: groups 2 and 3 from the service, group 2 again from its held
    // list despite the scripted failure, and nothing for group 6.
    EXPECT_THAT(sizes, ElementsAre(1, 1, 1)) << "group 2 kept within the five seconds; no group 6";
}

TEST_F(LadderManagerTest, PurchasesAndChallengesTellTheirRefusals) {
    Script<Calls::OnBuyLadderCount>(Fail(Calls::OnBuyLadderCount::kDayLimit));
    std::vector<std::pair<int, int>> bought;
    const auto buy = [&] { Finish(Ladder().BuyChallengeCount([&](int c, int b) { bought.emplace_back(c, b); })); };
    buy();
    Script<Calls::OnBuyLadderCount>(Ok(Calls::OnBuyLadderCount::Reply{.Count = 12, .Buyount = 2}));
    RunSeconds(0.1f);
    buy();
    // Two purchases were tried and one pair arrived, so the refused one did not reach the
    // callback.
    EXPECT_THAT(bought, ElementsAre(std::pair(12, 2)));
    EXPECT_THAT(TakeMessages(), ElementsAre("今日天梯购买次数已达上限", "购买成功"));

    // A refusal with a text of its own is shown as such; any other number is appended to a general
    // text, as 77 is here.
    for (const auto& [errNo, text] : std::vector<std::pair<int, std::string>>{
             {Calls::OnEnterLadder::kNoAttempts, "挑战次数不足"}, {77, "挑战失败:77"}}) {
        Script<Calls::OnEnterLadder>(Fail(errNo));
        RunSeconds(0.1f);
        Finish(Ladder().EnterChallenge(900001, 2, 55));
        EXPECT_THAT(TakeMessages(), ElementsAre(text));
    }
    const auto sent = LastRequest<Calls::OnEnterLadder>().value();
    EXPECT_EQ(std::tuple(sent.OUID.Value, sent.Type.Value, sent.RKey.Value), std::tuple(900001, 2, 55));
}

}  // namespace
}  // namespace QZ::Game
