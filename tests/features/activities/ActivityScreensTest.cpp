#include "features/activities/ActivityGrowthRoadView.h"
#include "features/activities/ActivityNoticeView.h"
#include "player/ActivityManager.h"
#include "player/MyUserData.h"
#include "protocol/Activities.h"
#include "protocol/Profile.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using ActivityScreensTest = PlayerTest;

// The packaged road: seven days of three tasks, and stages at 4, 8, 12, 16 and 21 tasks done.
ActivityGrowthRoadData Road(int curDay, int done) {
    ActivityGrowthRoadData road;
    road.curDay = curDay;
    road.endTime = (BaseManager::API().GetSvrTime() + std::chrono::days(5)).ToString();
    road.progressAwardState = "1_0_0_0_0";
    std::vector<ActivityGrowthRoadTaskData> rows;
    for (const int ik : BaseManager::API().ActivityMgr->ConfigOrder())
        rows.push_back({.id = ik, .progress = 0, .awardState = static_cast<int>(rows.size()) < done ? 1 : 0});
    road.taskStateList = rows;
    road.listStreamData = QZBase::MemoryStreamIntDic::FromIMSList(rows);
    return road;
}

int ShownDays(const ActivityGrowthRoadView& view) {
    int shown = 0;
    for (const auto& day : view.DayItems()) shown += day && day->Object().IsActive();
    return shown;
}

// Each opening keeps one tab a day and counts the stages reached from nothing.
TEST_F(ActivityScreensTest, TheGrowthRoadKeepsATabADayAndCountsItsStagesAtEachOpening) {
    User().Level = 20;
    User().growthActivityData = Road(3, 6);
    auto view = Open<ActivityGrowthRoadView>(ViewList::ActivityGrowthRoadView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->DayItems().size(), 7u);
    EXPECT_EQ(view->ProgressIndex(), 1);
    EXPECT_EQ(view->CurDayItemIndex(), 1);  // the first day with a reward waiting

    API().ViewMgr->Close(ViewList::ActivityGrowthRoadView);
    RunFrames();
    User().growthActivityData = Road(3, 0);
    view = Open<ActivityGrowthRoadView>(ViewList::ActivityGrowthRoadView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->DayItems().size(), 7u);
    EXPECT_EQ(ShownDays(*view), 7);
    EXPECT_EQ(view->ProgressIndex(), 0);
    EXPECT_EQ(view->CurDayItemIndex(), 3);  // nothing to claim: the last day open

    view->Uix_OnClickGetAllBtn();
    EXPECT_THAT(TakeMessages(), testing::Contains("当前没有可领取的奖励"));
}

class ActivityScreensEnglishTest : public PlayerTest {
protected:
    ActivityScreensEnglishTest() : PlayerTest(Language::English) {}
};

// The time left is its count followed by a text of its own, and a locked day names its own day of signing in.
TEST_F(ActivityScreensEnglishTest, TheGrowthRoadsTimeLeftAndLockedDaysReadInEnglish) {
    User().Level = 20;
    User().growthActivityData = Road(3, 0);
    const auto view = Open<ActivityGrowthRoadView>(ViewList::ActivityGrowthRoadView);
    ASSERT_TRUE(view);
    EXPECT_THAT(view->timeText->GetText(), testing::MatchesRegex("[45] days left"));
    ASSERT_EQ(view->DayItems().size(), 7u);
    view->DayItems()[3]->OnClickDayItem();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("Unlocks after 4 days of signing in"));
}

ActivityNoticeData Notice(int id, int type, int sort, std::string content) {
    return {
        .id = id, .title = "公告" + std::to_string(id), .type = type, .sort = sort, .desContent = std::move(content)};
}

// Opening one notice folds the other; a tab shows only its own, all folded; the server's brackets become tags.
TEST_F(ActivityScreensTest, TheNoticeBoardFoldsTheOthersAndReadsTheServersTags) {
    const std::vector<ActivityNoticeData> notices = {
        Notice(1, 2, 2, "second"), Notice(2, 1, 1, "system"),
        Notice(3, 2, 1, "[color=#FF8A3D]first[/color]$rn$[a href=https://example.org/a]there[/a]")};
    Script<Calls::OnGetActivityNoticeList>(Server::Ok(
        Calls::OnGetActivityNoticeList::Reply{.DataList = QZBase::MemoryStreamIntDic::FromIMSList(notices)}));
    const auto view = Open<ActivityNoticeView>(ViewList::ActivityNoticeView);
    ASSERT_TRUE(view);
    const auto& items = view->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Data().id, 3);  // by sort within the tab
    EXPECT_EQ(items[0]->desText->GetText(), "<color=#FF8A3D>first</color>\r\n<a href=https://example.org/a>there</a>");

    items[0]->ClickItem();
    items[1]->ClickItem();
    EXPECT_FALSE(items[0]->IsOpen());
    EXPECT_TRUE(items[1]->IsOpen());
    EXPECT_FLOAT_EQ(items[1]->arrowTF->LocalScale().y, -1);
    items[1]->ClickItem();
    EXPECT_FALSE(items[1]->IsOpen());

    view->Uix_OnClickSystemBtn();
    EXPECT_TRUE(items[0]->Object().IsActive());
    EXPECT_FALSE(items[1]->Object().IsActive());
    EXPECT_EQ(items[0]->Data().id, 2);
    EXPECT_FALSE(items[0]->IsOpen());
}

}  // namespace
}  // namespace QZ::Game
