/*
 * Checks which activities a player is offered at a given level, when their red dots light and when
 * they count as ended. The tests write the level and the activity data straight into the shared
 * user and then ask the manager, so the order of setting data and calling it matters. Pushes go
 * through the same path and also raise events, which are watched by name.
 */
#include "player/ActivityManager.h"

#include "protocol/Activities.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

using ActivityManagerTest = PlayerTest;

std::vector<int> Ids() {
    std::vector<int> ids;
    for (const ActivityData& data : API().ActivityMgr->GetActivityList()) ids.push_back(data.id);
    return ids;
}

// The open levels of the packaged tables: sign-in 4, growth road and level sprint 5, power 8, gifts 10, pass 15.
TEST_F(ActivityManagerTest, TheListFollowsTheLevelAndLevellingAppendsWithoutSorting) {
    ActivityManager& activities = *API().ActivityMgr;
    User().Level = 1;
    EXPECT_TRUE(Ids().empty());
    activities.ClearData();
    // ClearData drops what was built at level 1. No SetData follows, so the list is built when it
    // is next read, for level 5.
    User().Level = 5;
    EXPECT_THAT(Ids(), ElementsAre(1001, 1003, 1005));
    User().Level = 20;
    activities.UpgradCheckAddActivity(1006);
    // The repeated call must not add 1006 a second time.
    activities.UpgradCheckAddActivity(1006);
    activities.UpgradCheckAddActivity(1004);  // the level push never offers it, and no other id adds anything
    activities.UpgradCheckAddActivity(999);
    EXPECT_THAT(Ids(), ElementsAre(1001, 1003, 1005, 1006, 1004));
    // A full rebuild brings in 1002, which was never pushed, and restores the display order, which
    // is not the order of the ids.
    activities.SetData();
    EXPECT_THAT(Ids(), ElementsAre(1001, 1002, 1003, 1006, 1005, 1004));
}

TEST_F(ActivityManagerTest, APushRecomputesItsDotBeforeItsEvents) {
    User().Level = 20;
    ActivityManager& activities = *API().ActivityMgr;
    activities.SetData();
    EXPECT_FALSE(activities.GetRedStateByType(2));
    Watch({"OnRefreshActivityRedState", "OnRefreshShopRedPoint", "OnLevelUpRechargeRefresh"});
    const std::vector<ActivityLevelUpgradeTaskData> rows{{.id = 10, .progress = 20, .awardState1 = 1}};
    ActivityLevelUpgradeData level;
    // The row is packed into the stream form that the push carries, so the handler has to unpack
    // it into the user's task list.
    level.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(rows);
    Push("OnUpdateLevelActivityProgress", {{"LevelData", level}});
    EXPECT_THAT(mEvents, ElementsAre("OnRefreshActivityRedState", "OnRefreshShopRedPoint", "OnLevelUpRechargeRefresh"));
    ASSERT_EQ(User().LevelUpgradeActivityData->taskStateList.size(), 1u);
    EXPECT_TRUE(activities.GetRedStateByType(2));
    EXPECT_TRUE(activities.GetAllActivityRedState());
}

TEST_F(ActivityManagerTest, TheGrowthRoadEndsWithoutAReadableEndAndThePowerWithEveryLineClaimed) {
    User().Level = 20;
    ActivityManager& activities = *API().ActivityMgr;
    User().growthActivityData->endTime = "";
    User().growthActivityData->taskStateList = {{.id = 1, .progress = 1, .awardState = 1}};
    // An end time that cannot be read counts as over, and then a row in award state 1 lights no
    // dot.
    EXPECT_TRUE(activities.GetActivityIsEnd(1003));
    EXPECT_FALSE(activities.GetGrowthRoadRedState());
    // With no rows there is nothing left to claim, so this counts as ended too.
    User().PowerActivityData->taskStateList.clear();
    EXPECT_TRUE(activities.GetActivityIsEnd(1006));
    // Both awards of a line must be in state 2. One of them at -1 keeps the activity open.
    User().PowerActivityData->taskStateList = {{.id = 10000, .awardState1 = 2, .awardState2 = -1}};
    EXPECT_FALSE(activities.GetActivityIsEnd(1006));
    User().PowerActivityData->taskStateList = {{.id = 10000, .awardState1 = 2, .awardState2 = 2}};
    EXPECT_TRUE(activities.GetActivityIsEnd(1006));
}

}  // namespace
}  // namespace QZ::Game
