#include "protocol/Activities.h"

#include "player/records/ActivityRecords.h"
#include "player/records/UserMonthCard.h"
#include "protocol/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using namespace Game;

class Activities : public PlayerServer {
protected:
    Activities() {
        Parameter("活动_丰碑_等级冲刺_基础奖励", "STRINGLIST", "1|等级冲刺_1|10|等级冲刺_2");
        Parameter("活动_福利_战力突破_基础奖励", "STRINGLIST", "100|战力突破_1|150|战力突破_2");
        Parameter("活动_福利_成长之路_累计奖励", "STRINGLIST", "4|成长之路_累计_1|8|成长之路_累计_2");
        Row(TableDef::GrowthRoadActivity, "day one",
            {{TABActivity_GrowthRoad::Id, 101},
             {TABActivity_GrowthRoad::Day, 1},
             {TABActivity_GrowthRoad::Type, static_cast<int>(GrowthRoadTaskType::RoleLevel)},
             {TABActivity_GrowthRoad::Param1, 1}});
        Row(TableDef::GrowthRoadActivity, "day two",
            {{TABActivity_GrowthRoad::Id, 201},
             {TABActivity_GrowthRoad::Day, 2},
             {TABActivity_GrowthRoad::Type, static_cast<int>(GrowthRoadTaskType::RoleLevel)},
             {TABActivity_GrowthRoad::Param1, 1}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    template <class Activity>
    static auto Tasks(const std::optional<Activity>& activity) {
        using Task = decltype(Activity::taskStateList)::value_type;
        std::vector<Task> tasks;
        for (const auto& task : activity->listStreamData.template ToIMSList<Task>()) tasks.push_back(*task);
        return tasks;
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Activities, TheBarFetchesTheStatesOfTheRole) {
    using namespace Game::Calls;
    const auto levels =
        Tasks(ReplyOf<GetLevelActivityData>(mClient->Call(GetLevelActivityData{.UID = mUID})).LevelData.Value);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].awardState1, 1);
    EXPECT_EQ(levels[1].id, 10);
    EXPECT_EQ(levels[1].awardState1, 0);

    // A power of 112, as the role entry shows.
    const auto powers =
        Tasks(ReplyOf<GetPowerActivityData>(mClient->Call(GetPowerActivityData{.UID = mUID})).PowerData.Value);
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0].progress, 112);
    EXPECT_EQ(powers[0].awardState1, 1);
    EXPECT_EQ(powers[1].awardState1, 0);
    EXPECT_EQ(powers[1].awardState2, -1);

    const auto growth = ReplyOf<GetGrowthActivityData>(mClient->Call(GetGrowthActivityData{.UID = mUID})).GrowthData;
    EXPECT_EQ(growth->value().progressAwardState, "0_0");
    const auto days = Tasks(growth.Value);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].awardState + days[1].awardState, 1);  // the second day has not come

    const Message firstRecharge = mClient->Call(GetFirstRechargeActivityData{}, {{"UID", mUID}});
    EXPECT_EQ(ReplyOf<GetFirstRechargeActivityData>(firstRecharge).FirstData->value().isRecharged, 0);
    EXPECT_EQ(ReplyOf<OnMonthCardInfo>(mClient->CellCall(OnMonthCardInfo{})).MCards->value().Card1->UID, mUID);

    // Only of the role on the link.
    EXPECT_EQ(Result(mClient->Call(GetLevelActivityData{.UID = mUID + 1})), 0);
    EXPECT_EQ(Result(mClient->Call(GetFirstRechargeActivityData{}, {{"UID", mUID + 1}})), 0);
    TestClient stranger(mServer.Port());
    EXPECT_EQ(Result(stranger.Call(GetLevelActivityData{.UID = mUID})), 0);
}

}  // namespace
}  // namespace QZ::Server
