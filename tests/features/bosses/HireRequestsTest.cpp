/*
 * Checks what CountryManager's hire requests hand to their callbacks for scripted server answers.
 * Each answer is scripted before its request, and Finish runs the request to its end before the
 * result is read. The requests differ on failure: the player list stays silent, the award state
 * reports −1, and claiming an award calls back and leaves a message.
 */
#include "features/empires/CountryManager.h"
#include "protocol/Empires.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;

using HireRequestsTest = PlayerTest;

CountryManager& Empire() { return *API().CountryMgr; }

TEST_F(HireRequestsTest, ListsComeInKeyOrderAndAFailureCallsNothingBack) {
    QZBase::MemoryStreamIntDic list;
    // The keys go in as 1 then 0, so the expected 11, 12 can come from key order but not from
    // insertion order.
    list.Set(1, FightUser{.UID = 12});
    list.Set(0, FightUser{.UID = 11});
    Script<Calls::GetEventBossPlayerList>(Ok(Calls::HireablesReply{.Count = 2, .List = list}));
    // Holds one inner list per callback, so an empty reply, heard as an empty list, differs from a
    // failure, which adds no entry.
    std::vector<std::vector<int>> heard;
    const auto take = [&](const std::vector<FightUser>& users) {
        auto& uids = heard.emplace_back();
        for (const FightUser& user : users) uids.push_back(user.UID);
    };
    Finish(Empire().GetEventBossPlayerList(take));
    Script<Calls::GetEventBossPlayerList>(Ok(Calls::HireablesReply{.Count = 0}));
    Finish(Empire().GetEventBossPlayerList(take));
    Script<Calls::GetEventBossPlayerList>(Fail(2));
    Finish(Empire().GetEventBossPlayerList(take));
    EXPECT_THAT(heard, ElementsAre(ElementsAre(11, 12), IsEmpty()));

    Script<Calls::GetHireEventRankData>(Ok(Calls::HireRankReply{.MyHireValue = 40}));
    int mine = 0;
    // Starts at 99 so that the expected 0 proves the callback ran.
    std::size_t rows = 99;
    Finish(Empire().GetHireRankListData([&](const std::vector<HireRankData>& ranking, int value) {
        rows = ranking.size();
        mine = value;
    }));
    EXPECT_EQ(std::tuple(rows, mine), std::tuple(0U, 40));
}

TEST_F(HireRequestsTest, TheAwardCallsBackWhateverTheAnswer) {
    std::vector<int> states;
    Script<Calls::GetHireEventAwardState>(Ok(Calls::HireAwardStateReply{.HireAwardState = 0}));
    Finish(Empire().GetHireAwardState([&](int state) { states.push_back(state); }));
    Script<Calls::GetHireEventAwardState>(Fail(5));
    Finish(Empire().GetHireAwardState([&](int state) { states.push_back(state); }));
    EXPECT_THAT(states, ElementsAre(0, -1));

    int calls = 0;
    for (const int error : {16002, 16003, 777}) {
        Script<Calls::GetEventBossAward>(Fail(error));
        Finish(Empire().GetEventBossAward([&] { ++calls; }));
    }
    EXPECT_EQ(calls, 3);
    // The first two codes have messages of their own; another code is appended to the general
    // failure text, as in 777 giving "领取雇佣奖励失败_777".
    EXPECT_THAT(TakeMessages(), ElementsAre("没有奖励可领取", "已领取", "领取雇佣奖励失败_777"));
}

}  // namespace
}  // namespace QZ::Game
