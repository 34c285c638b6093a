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

    Message Fetch(const std::string& group, const std::string& function) {
        return mClient->Call(group, function, {{"UID", mUID}});
    }
    template <class Task, class Data>
    static std::vector<Task> Tasks(const Message& reply, std::string_view key) {
        std::vector<Task> tasks;
        for (const auto& task : reply.Find<Data>(key)->listStreamData.template ToIMSList<Task>())
            tasks.push_back(*task);
        return tasks;
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Activities, TheBarFetchesTheStatesOfTheRole) {
    const auto levels = Tasks<ActivityLevelUpgradeTaskData, ActivityLevelUpgradeData>(
        Fetch("GAMESERVER_ACTIVITY", "GetLevelActivityData"), "LevelData");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].awardState1, 1);
    EXPECT_EQ(levels[1].id, 10);
    EXPECT_EQ(levels[1].awardState1, 0);

    // A power of 112, as the role entry shows.
    const auto powers = Tasks<ActivityPowerTaskData, ActivityPowerData>(
        Fetch("GAMESERVER_ACTIVITY", "GetPowerActivityData"), "PowerData");
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0].progress, 112);
    EXPECT_EQ(powers[0].awardState1, 1);
    EXPECT_EQ(powers[1].awardState1, 0);
    EXPECT_EQ(powers[1].awardState2, -1);

    const Message growth = Fetch("GAMESERVER_ACTIVITY", "GetGrowthActivityData");
    EXPECT_EQ(growth.Find<ActivityGrowthRoadData>("GrowthData")->progressAwardState, "0_0");
    const auto days = Tasks<ActivityGrowthRoadTaskData, ActivityGrowthRoadData>(growth, "GrowthData");
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].awardState + days[1].awardState, 1);  // the second day has not come

    EXPECT_EQ(
        Fetch("GAMESERVER_SHOP", "GetFirstRechargeActivityData").Find<FirstRechargeData>("FirstData")->isRecharged, 0);
    EXPECT_EQ(
        Calls::ReplyOf<Calls::OnMonthCardInfo>(mClient->CellCall(Calls::OnMonthCardInfo{})).MCards->value().Card1->UID,
        mUID);

    // Only of the role on the link.
    EXPECT_EQ(Result(mClient->Call("GAMESERVER_ACTIVITY", "GetLevelActivityData", {{"UID", mUID + 1}})), 0);
    TestClient stranger(mServer.Port());
    EXPECT_EQ(Result(stranger.Call("GAMESERVER_ACTIVITY", "GetLevelActivityData", {{"UID", mUID}})), 0);
}

}  // namespace
}  // namespace QZ::Server
