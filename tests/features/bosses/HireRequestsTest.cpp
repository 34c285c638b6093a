#include "features/empires/CountryManager.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kCountry[] = "GAMESERVER_COUNTRY";

using HireRequestsTest = PlayerTest;

CountryManager& Empire() { return *API().CountryMgr; }

TEST_F(HireRequestsTest, ListsComeInKeyOrderAndAFailureCallsNothingBack) {
    QZBase::MemoryStreamIntDic list;
    list.Set(1, FightUser{.UID = 12});
    list.Set(0, FightUser{.UID = 11});
    Script("GetEventBossPlayerList", Ok({{"Count", 2}, {"List", list}}), kCountry);
    std::vector<std::vector<int>> heard;
    const auto take = [&](const std::vector<FightUser>& users) {
        auto& uids = heard.emplace_back();
        for (const FightUser& user : users) uids.push_back(user.UID);
    };
    Finish(Empire().GetEventBossPlayerList(take));
    Script("GetEventBossPlayerList", Ok({{"Count", 0}}), kCountry);
    Finish(Empire().GetEventBossPlayerList(take));
    Script("GetEventBossPlayerList", Fail(2), kCountry);
    Finish(Empire().GetEventBossPlayerList(take));
    EXPECT_THAT(heard, ElementsAre(ElementsAre(11, 12), IsEmpty()));

    Script("GetHireEventRankData", Ok({{"MyHireValue", 40}}), kCountry);
    int mine = 0;
    std::size_t rows = 99;
    Finish(Empire().GetHireRankListData([&](const std::vector<HireRankData>& ranking, int value) {
        rows = ranking.size();
        mine = value;
    }));
    EXPECT_EQ(std::tuple(rows, mine), std::tuple(0U, 40));
}

TEST_F(HireRequestsTest, TheAwardCallsBackWhateverTheAnswer) {
    std::vector<int> states;
    Script("GetHireEventAwardState", Ok({{"HireAwardState", 0}}), kCountry);
    Finish(Empire().GetHireAwardState([&](int state) { states.push_back(state); }));
    Script("GetHireEventAwardState", Fail(5), kCountry);
    Finish(Empire().GetHireAwardState([&](int state) { states.push_back(state); }));
    EXPECT_THAT(states, ElementsAre(0, -1));

    int calls = 0;
    for (const int error : {16002, 16003, 777}) {
        Script("GetEventBossAward", Fail(error), kCountry);
        Finish(Empire().GetEventBossAward([&] { ++calls; }));
    }
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(TakeMessages(), ElementsAre("没有奖励可领取", "已领取", "领取雇佣奖励失败_777"));
}

}  // namespace
}  // namespace QZ::Game
