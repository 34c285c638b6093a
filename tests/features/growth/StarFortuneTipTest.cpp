// The colours of a star fortune's kinds and title, and the tip's list, which does not grow with each opening.
#include <gmock/gmock.h>

#include "features/growth/StarFortuneTipView.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using namespace StarFortuneTipViewUI;

TEST(StarFortuneLook, EachKindTakesAWornSoulThenOneOfTheBag) {
    const StarFortuneVO twice("星运_x:0:0:4");
    // One worn hero covers the first mention only; the second falls to the bag's, or to grey.
    EXPECT_EQ(LookOf(twice, {{0, 1}}, {{0, 1}, {4, 1}}).Condition,
              "<color=#4C80E6>英雄</color>+<color=#A2FF00>英雄</color>+<color=#A2FF00>活力</color>");
    EXPECT_EQ(LookOf(twice, {{0, 1}}, {{0, 1}, {4, 1}}).TitleColor, "#FF8000");
    EXPECT_EQ(LookOf(twice, {{0, 1}}, {{4, 1}}).Condition,
              "<color=#4C80E6>英雄</color>+<color=#97937E>英雄</color>+<color=#A2FF00>活力</color>");
    EXPECT_EQ(LookOf(twice, {{0, 1}}, {{4, 1}}).TitleColor, "#97937E");
    EXPECT_EQ(LookOf(twice, {{0, 2}, {4, 1}}, {}).TitleColor, "#00FF00");
    // Chaos has no name but is still counted.
    const StarFortuneVO chaos("星运_x:11:1:2");
    EXPECT_EQ(LookOf(chaos, {{11, 1}, {1, 1}, {2, 1}}, {}).Condition,
              "<color=#4C80E6></color>+<color=#4C80E6>智慧</color>+<color=#4C80E6>和平</color>");
}

class StarFortuneTip : public PlayerTest {};

TEST_F(StarFortuneTip, ReopeningListsTheSetsOnceAndKeepsTheHeight) {
    const std::string key = "提灯座";
    float height = 0;
    for (int opening = 0; opening < 3; ++opening) {
        API().ViewMgr->Open(ViewList::StarFortuneTipView, ViewParams::NotCloseOher(key));
        RunSeconds(0.5f);
        const auto view = API().ViewMgr->TryGetView<StarFortuneTipView>(ViewList::StarFortuneTipView);
        ASSERT_TRUE(view);
        const auto& panel = *view->MainPanel;
        EXPECT_EQ(panel.mCellList.size(), 2u);
        if (opening == 0) height = panel.RTFRoot->Size().y;
        EXPECT_EQ(panel.RTFRoot->Size().y, height);
        EXPECT_EQ(height, 2 * StarFortuneCell::kCollapsed + 4);
        API().ViewMgr->Close(ViewList::StarFortuneTipView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
    }
}

}  // namespace
}  // namespace QZ::Game
