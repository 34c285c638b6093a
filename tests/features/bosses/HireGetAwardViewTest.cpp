/*
 * Pushes the "OnGetHireEventOver" message at the player and checks the result view that opens for
 * it: a cell for an award, a numbered row for a boss event, then a confirm that closes it. The
 * awards are revealed over time, so the tests advance frames between the push and the checks.
 * Geometry is compared through screen rectangles, in which y grows upward and Max.y is a top edge.
 * Where a test pushes a second result, it first confirms the one before and checks that the view
 * has closed.
 */
#include "features/bosses/HireGetAwardView.h"

#include "features/bosses/EventGroupBossView.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "protocol/Empires.h"
#include "tests/support/PlayerTest.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {
namespace {

// The records carry integer keys, so a table key written as text goes through StringEx::ToInt
// before it enters a BagItem or an event.
int Key(std::string_view skey) { return QZBase::StringEx::ToInt(skey); }

class HireGetAwardViewTest : public PlayerTest {
protected:
    // Looked up anew on each call, because the view comes and goes with the pushes. The result can
    // be empty, which is why the tests assert it before they reach into it.
    Ref<HireGetAwardView> View() const {
        return API().ViewMgr->TryGetView<HireGetAwardView>(ViewList::HireGetAwardView);
    }
    // Dereferences View() unchecked, so call it once the view is known to be there.
    bool ConfirmShown() const { return View()->confirmBtnObj->IsActiveInTree(); }
};

TEST_F(HireGetAwardViewTest, TheHireResultRevealsItsAwardsThenListsItsEventsBelowThem) {
    // The answer is scripted before the boss view opens, so a request for the list made on opening
    // finds it waiting. A failed list calls nothing back, so it hands no players to the view
    // below.
    Script<Calls::GetEventBossPlayerList>(Server::Fail(1));
    API().ViewMgr->Open(ViewList::EventGroupBossView, ViewParams::NotCloseOher(EventBossParamsData{}));
    // The common effects have loaded.
    RunSeconds(2);
    UserHireEventInfo info;
    info.AddHireEventInfo("旅人1", Key("首领战_朽木之王"));
    info.AddHireEventInfo("旅人2", Key("首领战_吞沙巨虫"));
    AwardResultData awards;
    awards.Gold = 300;
    awards.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{Key("材料_提品石"), 2});
    // One push carries both halves: "InfoList" for the event rows and "Awards" for the cells. The
    // gold and the single stack of stones make two cells between them.
    Push("OnGetHireEventOver", {{"InfoList", info}, {"Awards", awards}});
    // Two frames are enough for the view to open but too few for the reveal to end, which is the
    // state the next checks need: no confirm yet and no event rows.
    RunFrames(2);
    ASSERT_TRUE(View());
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::EventGroupBossView)) << "over the others";
    EXPECT_FALSE(ConfirmShown());
    EXPECT_TRUE(View()->InfoRows().empty()) << "the events follow the awards";

    RunSeconds(1);
    // Gold once, as an item, beside the stones; in one row of four.
    ASSERT_EQ(View()->ShownCells().size(), 2u);
    EXPECT_TRUE(ConfirmShown());
    const auto& rows = View()->InfoRows();
    ASSERT_EQ(rows.size(), 2u);
    // Takes the row's label from its descendant named "Text", as the numbering and the boss name
    // are joined there.
    const auto text = [](const Ref<HireGetAwardInfoItem>& row) {
        return row->Object().FindDescendant("Text")->Get<Text>()->GetText();
    };
    // Rows are numbered from 1 in the order they were added, and the boss is shown without the
    // prefix of its key: 首领战_朽木之王 added first reads "1.朽木之王".
    EXPECT_EQ(text(rows[0]), "1.朽木之王");
    EXPECT_EQ(text(rows[1]), "2.吞沙巨虫");
    // Below the room kept for the glows, 46, and a row of cells 160 high, spaced 20: the title at −246, the events at
    // −326 and −396.
    EXPECT_FLOAT_EQ(rows[0]->Object().AnchoredPosition().y, -326);
    // Neighbouring rows stand 70 apart: −326 − 70 = −396.
    EXPECT_FLOAT_EQ(rows[1]->Object().AnchoredPosition().y, -396);
    // The glows of the first row stand whole inside the list, whose edge would cut them.
    const Rect area = ScreenRectOf(*View()->itemParent->Parent());
    int glows = 0;
    for (const auto& cell : View()->ShownCells()) {
        // A cell may have no glow, so those without one are passed over; the count taken below
        // keeps the loop from passing with nothing measured.
        if (!cell->ActiveEffect()) continue;
        for (const auto& image : cell->ActiveEffect()->Object().GetAllInChildren<Image>()) {
            EXPECT_LE(ScreenRectOf(image->Object()).Max.y, area.Max.y + 0.5f);
            ++glows;
        }
    }
    EXPECT_GT(glows, 0);

    View()->Uix_OnClickConfirm();
    RunFrames(2);
    // ShownCells still lists the cells after confirm, but they must be out of sight within two
    // frames, well before the check that the view itself has closed.
    for (const auto& cell : View()->ShownCells()) EXPECT_FALSE(cell->Object().IsActiveInTree());
    RunSeconds(1);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HireGetAwardView));
    // The boss view was opened first and must outlive the result that lay over it.
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::EventGroupBossView));
}

TEST_F(HireGetAwardViewTest, TheBoxHoldsItsAwardsAndEventsUnderTheSameTopHoweverFewTheyAre) {
    UserHireEventInfo info;
    info.AddHireEventInfo("旅人1", Key("首领战_朽木之王"));
    info.AddHireEventInfo("旅人2", Key("首领战_吞沙巨虫"));
    // Opens a result with the given number of stacks. Each goes to a slot of its own from
    // START_POS_ITEM upward, so equal items stay separate stacks.
    const auto open = [&](int stacks) {
        AwardResultData awards;
        for (int i = 0; i < stacks; ++i)
            awards.AwardDic.Set(AwardResultData::START_POS_ITEM + i, BagItem{Key("材料_提品石"), 1});
        Push("OnGetHireEventOver", {{"InfoList", info}, {"Awards", awards}});
        // The wait grows with the stacks, as more cells take longer to reveal: 16 stacks get 0.25
        // × 16 + 0.5 = 4.5 seconds, 2 stacks get 1 second.
        RunSeconds(0.25f * static_cast<float>(stacks) + 0.5f);
        return View();
    };
    // Four rows of cells and the events overflow the box: it reaches the screen's foot and scrolls.
    auto view = open(16);
    ASSERT_TRUE(view);
    // Kept as a plain rectangle, not read from the view again, so it can be compared with the
    // second box after the first result has closed.
    const Rect full = ScreenRectOf(*view->RTFPanel);
    EXPECT_NEAR(full.Min.y, FittedBox::kFoot, 0.5f);
    // The content being taller than the area around it is what makes the list scroll.
    EXPECT_GT(view->itemParent->Size().y, view->itemParent->Parent()->Size().y);
    view->Uix_OnClickConfirm();
    RunSeconds(1);
    // The second result must start from a closed view, or the shorter box could not be told from
    // the remains of the first.
    ASSERT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HireGetAwardView));

    // One row: a box from the same top, lower, with the last event inside its scroll area and confirm below that.
    view = open(2);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->InfoRows().size(), 2u);
    const Rect box = ScreenRectOf(*view->RTFPanel);
    EXPECT_NEAR(box.Max.y, full.Max.y, 0.5f);
    // With equal tops, a smaller height means that the box gave way at its foot alone.
    EXPECT_LT(box.Height(), full.Height());
    const Rect area = ScreenRectOf(*view->itemParent->Parent());
    const Rect last = ScreenRectOf(view->InfoRows().back()->Object());
    // The foot of the last row lies no lower than the foot of the scroll area, so the player sees
    // it without scrolling. Half a unit is allowed for rounding.
    EXPECT_GE(last.Min.y, area.Min.y - 0.5f);
    EXPECT_LE(area.Max.y, box.Max.y);
    const Rect confirm = ScreenRectOf(*view->confirmBtnObj);
    EXPECT_LE(confirm.Max.y, area.Min.y + 0.5f);
    EXPECT_GE(confirm.Min.y, box.Min.y);
}

TEST_F(HireGetAwardViewTest, TheGainsOfANewLevelRiseClearOfItsTitleAndBoxWhileItsAwardsAndEventsShowOnEveryShape) {
    UserHireEventInfo info;
    info.AddHireEventInfo("旅人1", Key("首领战_朽木之王"));
    info.AddHireEventInfo("旅人2", Key("首领战_吞沙巨虫"));
    AwardResultData awards;
    awards.Gold = 300;
    awards.Exp = 90;
    awards.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{Key("材料_提品石"), 2});
    for (const float height : {1920.f, 2400.f}) {
        // The shape is set before the push, so the view is laid out for it from the start. The two
        // heights give screens of 9:16 and 9:20.
        platform::Screen::SetSize(1080, height);
        Push("OnGetHireEventOver", {{"InfoList", info}, {"Awards", awards}});
        RunFrames(2);
        const auto view = View();
        ASSERT_TRUE(view);
        API().SysMessage_Green("等级提升到 33");
        // The gains differ in length and script, so the wide "Magic defence+99999" is tried for
        // overlap along with the short ones.
        for (const char* gain : {"物防+1794", "Magic defence+99999", "生命+12000"}) API().SysMessage_Attr(gain);
        const auto ribbon = view->Object().Find("Title");
        ASSERT_TRUE(ribbon) << "a title above the box";
        const Rect title = ScreenRectOf(*ribbon);
        int checked = 0;
        for (int frame = 0; frame < 150; ++frame) {
            RunFrames();
            // The box is measured again on every step, since cells and events arrive while the
            // tips rise; the title is measured once, before the loop.
            const Rect box = ScreenRectOf(*view->RTFPanel);
            for (const Rect& tip : RisingTips()) {
                ASSERT_TRUE(tip.Intersection(title).IsEmpty()) << height << " frame " << frame;
                ASSERT_TRUE(tip.Intersection(box).IsEmpty()) << height << " frame " << frame;
                ++checked;
            }
        }
        // More than 150 tips over 150 steps means that at least one step had two or more on screen
        // together, so the overlap checks also met crowded moments.
        EXPECT_GT(checked, 150) << height;

        // The events came while the gains rose, and every cell and event shows inside the box, which ends above
        // the screen's foot, with nothing to scroll to.
        ASSERT_EQ(view->InfoRows().size(), 2u) << height;
        const Rect box = ScreenRectOf(*view->RTFPanel);
        const Rect area = ScreenRectOf(*view->itemParent->Parent());
        EXPECT_GE(box.Min.y, FittedBox::kFoot - 0.5f) << height;
        for (const auto& row : view->InfoRows()) {
            EXPECT_GE(ScreenRectOf(row->Object()).Min.y, area.Min.y - 0.5f) << height;
            EXPECT_LE(ScreenRectOf(row->Object()).Max.y, area.Max.y + 0.5f) << height;
        }
        for (const auto& cell : view->ShownCells()) EXPECT_LE(ScreenRectOf(cell->Object()).Max.y, area.Max.y + 0.5f);
        EXPECT_TRUE(ConfirmShown()) << height;
        view->Uix_OnClickConfirm();
        RunSeconds(1);
        ASSERT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HireGetAwardView));
    }
    // SetSize is static, so the tall shape of the last round would otherwise stay in force after
    // the loop.
    platform::Screen::SetSize(540, 960);
}

// Each result of a run, one without awards among them, offers its confirm, and each confirm closes its result.
TEST_F(HireGetAwardViewTest, EveryResultOfARunOffersAConfirmThatClosesIt) {
    UserHireEventInfo info;
    info.AddHireEventInfo("旅人1", Key("首领战_朽木之王"));
    // No "Awards" entry is sent here, so the view has to cope with the missing key and still reach
    // its confirm.
    Push("OnGetHireEventOver", {{"InfoList", info}});
    RunSeconds(1);
    ASSERT_TRUE(View());
    EXPECT_TRUE(View()->ShownCells().empty());
    EXPECT_EQ(View()->InfoRows().size(), 1u) << "its event, with nothing above it";
    ASSERT_TRUE(ConfirmShown());
    View()->Uix_OnClickConfirm();
    RunFrames(2);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HireGetAwardView)) << "no cells to fly: at once";

    AwardResultData awards;
    awards.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{Key("材料_提品石"), 2});
    // The second round shows that a confirmed result leaves nothing behind: the row count is again
    // 1 and not 2, and the new confirm works as the first did.
    for (int time = 0; time < 2; ++time) {
        Push("OnGetHireEventOver", {{"InfoList", info}, {"Awards", awards}});
        RunSeconds(1);
        ASSERT_TRUE(View()) << time;
        EXPECT_EQ(View()->InfoRows().size(), 1u) << time;
        ASSERT_TRUE(ConfirmShown()) << time;
        View()->Uix_OnClickConfirm();
        RunSeconds(1);
        EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HireGetAwardView)) << time;
    }
}

}  // namespace
}  // namespace QZ::Game
