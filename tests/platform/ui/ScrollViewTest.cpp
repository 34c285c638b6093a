/*
 * Scrolls a view 600 high by drags, wheel and code, and checks the content's offset together with
 * the reported position, which is 1 at the top and 0 at the end. ShowList builds the view and
 * keeps the lowest position it ever reports, so that an overshoot lasting a few frames is still
 * seen afterwards.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Button.h"
#include "tests/support/UiTest.h"

namespace platform {
namespace {

class ScrollViewTest : public UiTest {
protected:
    // The view is 600 high.
    void ShowList(std::string_view rows) {
        mList = Show(fmt::format(R"(<ScrollList height="600" spacing="0">{}</ScrollList>)", rows))->Get<ScrollView>();
        mList->OnScroll.Add([this](Vec2 position) { mLowest = std::min(mLowest, position.y); });
    }
    // 0 at the top, growing as the content moves up. Its end is the content's height less 600.
    float Scrolled() const { return mList->Content->AnchoredPosition().y; }

    Ref<ScrollView> mList;
    // ShowList does not reset it, so a test that jumps to the end sets it back to 1 before the
    // part it measures.
    float mLowest = 1;
};

TEST_F(ScrollViewTest, ADragScrollsInPlaceOfAClickAndThenCoasts) {
    ShowList(R"(<Button height="5000"/>)");
    int clicks = 0;
    Named<Button>("Button")->OnClick.Add([&] { ++clicks; });
    EXPECT_EQ(mList->NormalizedPosition().y, 1);

    Drag("Button", {0, 200});
    const float released = Scrolled();
    EXPECT_NEAR(released, 200, 30);
    RunSeconds(4);
    EXPECT_GT(Scrolled(), released + 200);
    // Coasting has to stop fully, not just slow down.
    EXPECT_EQ(mList->Velocity(), Vec2(0));
    EXPECT_EQ(clicks, 0);

    // Five units are too little to count as a drag, so the button still gets its click.
    DragBetween({540, 960}, {540, 965});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, PullingPastTheEndGoesBelowZeroAndSpringsBack) {
    const std::function<void()> pulls[] = {[&] { Drag("ScrollList", {0, 250}); },
                                           [&] { Send(WheelInput{{540, 960}, {0, -1}}); }};
    // Content of 1000 rests at 400. Content of 200 has nothing to scroll and rests at 0, but can
    // be pulled all the same.
    for (const int height : {1000, 200}) {
        for (const auto& pull : pulls) {
            ShowList(fmt::format(R"(<Card height="{}"/>)", height));
            mList->SetNormalizedPosition({0, 0});
            mLowest = 1;
            pull();
            RunSeconds(2);
            EXPECT_LT(mLowest, 0);
            EXPECT_EQ(mList->NormalizedPosition().y, 0);
            EXPECT_EQ(Scrolled(), std::max(0, height - 600));
            mList->Object().DestroyNow();
        }
    }
}

// As a bag after a sale: the rows that are left show at once, with no frame past their end.
TEST_F(ScrollViewTest, ContentThatShrinksBelowThePositionComesBackAtOnce) {
    ShowList(R"(<Card height="1000"/><Card height="1000"/>)");
    mList->SetNormalizedPosition({0, 0});
    RunFrames();
    ASSERT_EQ(Scrolled(), 1400);
    mLowest = 1;
    mList->Content->Child(1)->DestroyNow();
    RunFrames();
    EXPECT_EQ(Scrolled(), 400);
    // The old offset of 1400 against the new range of 400 would have been reported as far below
    // zero.
    EXPECT_EQ(mLowest, 0);
}

TEST_F(ScrollViewTest, APositionCountsRowsThatWereJustAdded) {
    ShowList(R"(<Card height="500"/>)");
    mList->Content->Child(0)->Clone(mList->Content);
    // The two cards make 1000, so half of the range of 400 is 200. No frame has run since the copy
    // was added: counting one card, the content would be shorter than the view and could not
    // scroll.
    mList->SetNormalizedPosition({0, 0.5f});
    EXPECT_EQ(Scrolled(), 200);
}

TEST_F(ScrollViewTest, NestedViewsEachTakeTheDragsAlongTheirAxis) {
    ShowList(R"(<ScrollRow height="400"><Card width="3000"/></ScrollRow><Card height="2000"/>)");
    const auto row = Named<ScrollView>("ScrollRow")->Content;
    // The drag is mostly sideways. The row takes it whole, and the outer list must not move even
    // by the 30 across.
    Drag("ScrollRow", {-200, 30});
    EXPECT_LT(row->AnchoredPosition().x, -150);
    EXPECT_EQ(Scrolled(), 0);
    Drag("ScrollRow", {-30, 200});
    EXPECT_GT(Scrolled(), 150);
}

}  // namespace
}  // namespace platform
