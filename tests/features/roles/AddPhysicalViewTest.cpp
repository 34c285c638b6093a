/*
 * Checks the stamina screen first through the static helpers of its main panel, then as an open
 * view. The fixture writes stamina and item stacks into the user before it opens the view, so the
 * choice made at opening depends on them alone. Small readers then fetch the selected item, the
 * slider and the text of the gain from the panel. Purchases go through a scripted reply, and the
 * tests compare the request that was sent or the message that the player gets.
 */
#include "features/roles/AddPhysicalView.h"

#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "protocol/Heroes.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {
namespace {

using Server::Ok;

const int kCorn = QZBase::StringEx::ToInt("通用物品_体力_玉米");  // 10 stamina each
const int kStew = QZBase::StringEx::ToInt("通用物品_体力_炖菜");  // 60 each

TEST(AddPhysicalTexts, RecoveryStepBonusAndDurations) {
    using Panel = AddPhysicalViewMainPanel;
    // The interval is the base divided by one plus the bonus, rounded up to whole seconds: 10 /
    // 1.25 is 8.
    EXPECT_EQ(Panel::RecoveryInterval(10, 0), 10);
    EXPECT_EQ(Panel::RecoveryInterval(10, 0.25f), 8);
    EXPECT_EQ(Panel::RecoveryInterval(10, 0.3f), 8) << "7.69 rounds up";
    EXPECT_EQ(Panel::RecoveryRateText(0), "");
    EXPECT_EQ(Panel::RecoveryRateText(0.25f), "魔能恢复+25%");
    // The percentage is cut, not rounded: 19.99 shows as 19. A rate of zero gives an empty text
    // instead of +0%.
    EXPECT_EQ(Panel::RecoveryRateText(0.1999f), "魔能恢复+19%");
    EXPECT_EQ(Panel::RecoveryRateText(0.3f), "魔能恢复+30%");
    const struct {
        int seconds;
        std::string_view text;
    } durations[] = {{3725, "1小时2分钟5秒钟"}, {3600, "1小时"}, {59, "59秒钟"}, {60, "1分钟"}, {0, ""}};
    // Parts that are zero are left out: 3725 is 3600 + 2 * 60 + 5 and names all three units, 3600
    // names only the hour, and 0 gives an empty text.
    for (const auto& [seconds, text] : durations) EXPECT_EQ(Panel::SecToString(seconds), text) << seconds;
}

class AddPhysicalViewTest : public PlayerTest {
protected:
    // The common cells are there from a second after the start.
    AddPhysicalViewTest() { RunSeconds(1.2f); }

    // Opens the screen at that stamina with those stocks of corn and stew.
    Ref<AddPhysicalView> Open(int stamina, int corn, int stew) {
        // Stamina and stocks must be in place before the view opens, because the preselection
        // under test is made then.
        User().CurPhysical = stamina;
        User().ItemBag.SetMaxCount(10);
        // A stock of zero adds no stack at all, so the item counts as not owned.
        if (corn > 0) User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{kCorn, corn}));
        if (stew > 0) User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{kStew, stew}));
        API().ViewMgr->Open(ViewList::AddPhysicalView, ViewParams::NotCloseOher());
        RunFrames();
        return API().ViewMgr->TryGetView<AddPhysicalView>(ViewList::AddPhysicalView);
    }
    static int Selected(const AddPhysicalView& view) {
        int id = 0, count = 0;
        // Both arguments are filled by reference; the count is dropped here, as the tests read it
        // from the slider.
        view.MainPanel->ItemBox->GetCurSelItemID(id, count);
        return id;
    }
    static int SliderAt(const AddPhysicalView& view) { return static_cast<int>(view.MainPanel->Slider->Value()); }
    static std::string Adds(const AddPhysicalView& view) { return view.MainPanel->TextBuyCount->GetText(); }
};

// The aim is 5000. The pieces needed are the gap divided by what one piece gives, rounded up: at
// 4900 the gap is 100, and 100 / 60 makes two stews. The slider counts pieces while the text
// counts stamina, hence 2 and 120.
TEST_F(AddPhysicalViewTest, PreselectsTheFirstItemThatCoversTheGapToTheAimElseTheFirstOwned) {
    const struct {
        int stamina, corn, stew;
        int item, slider;
        std::string_view adds;
    } cases[] = {
        {4990, 3, 1, kCorn, 1, "10"},   // one corn covers 10
        {4900, 5, 3, kStew, 2, "120"},  // ten corns are more than held, two stews are not
        {90, 3, 1, kCorn, 3, "30"},     // nothing covers 4910: the first owned, all of it
        {5000, 3, 1, kCorn, 1, "10"},   // at the aim: the first item, one
        {6000, 0, 2, kCorn, 0, "0"},    // the first item is not owned: its slider stays at 0
    };
    for (const auto& c : cases) {
        const auto view = Open(c.stamina, c.corn, c.stew);
        ASSERT_TRUE(view);
        EXPECT_EQ(Selected(*view), c.item) << c.stamina;
        EXPECT_EQ(SliderAt(*view), c.slider) << c.stamina;
        EXPECT_EQ(Adds(*view), fmt::format("增加魔能：<color=#F9DB13>{}</color>", c.adds)) << c.stamina;
        EXPECT_EQ(view->MainPanel->TextCur->GetText(), fmt::format("拥有魔能：{}", c.stamina));
        // The next case adds to the same user's bag, so the view is closed and the bag emptied;
        // leftover stacks would change which item is chosen.
        view->Uix_OnCloseThisView();
        RunFrames();
        User().ItemBag.Clear();
    }
}

TEST_F(AddPhysicalViewTest, OwningNoneUsesNothingAndAStackOfMoreThanNinetyNineSendsNinetyNine) {
    auto view = Open(100, 0, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(SliderAt(*view), 0);
    EXPECT_EQ(Adds(*view), "增加魔能：<color=#F9DB13>0</color>");
    view->Uix_Buy();
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::AddPhysicalView)) << "nothing to use";
    view->Uix_OnCloseThisView();
    RunFrames();

    view = Open(100, 150, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(SliderAt(*view), 99);
    // The reply is scripted before the click, so that it is ready when the request goes out.
    Script<Calls::OnAddPhysicalByItem>(Ok());
    view->Uix_Buy();
    // No frame has run since the click, so the view closes within the call itself. The request is
    // looked up only after the half second that follows.
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::AddPhysicalView)) << "closes without waiting for the reply";
    RunSeconds(0.5f);
    const auto sent = LastRequest<Calls::OnAddPhysicalByItem>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent->ItemID, kCorn);
    EXPECT_EQ(*sent->Count, 99);
}

TEST_F(AddPhysicalViewTest, ARefusalShowsItsReasonAndTheRecoveryFollowsTheRate) {
    const auto view = Open(100, 3, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->MainPanel->TextRecovery->GetText(), "每30秒钟恢复1");
    EXPECT_EQ(view->MainPanel->TextRecoveryRate->GetText(), "");
    // One point per 30 seconds at a rate of 0.5 becomes 30 / 1.5 = 20 seconds. The open view takes
    // up the new rate on the notification, without being opened again.
    User().PhysicalRecoveryRate = 0.5f;
    API().NotifyMgr->Notify(NotifyKeys::OnUpdateUserAttr);
    EXPECT_EQ(view->MainPanel->TextRecovery->GetText(), "每20秒钟恢复1");
    EXPECT_EQ(view->MainPanel->TextRecoveryRate->GetText(), "魔能恢复+50%");

    // The failure code has to reach the player as its text, and as the only message.
    Script<Calls::OnAddPhysicalByItem>(Server::Fail(10011));
    view->Uix_Buy();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("魔能已满"));
}

}  // namespace
}  // namespace QZ::Game
