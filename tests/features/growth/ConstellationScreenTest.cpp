// The constellation screen's roll and portrait, and the order and height of its star-soul bag.
#include <gmock/gmock.h>

#include "features/growth/ConstellationView.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using namespace ConstellationViewUI;

TEST(ConstellationRoll, CirclesAtLeastTwelveStepsAndStopsOnTheCandidateOrAfterFiftyOne) {
    const auto next = RollSteps(0, 1, 12);
    // The candidate just after the start still rolls a whole round first.
    ASSERT_EQ(next.size(), 13u);
    EXPECT_EQ(next.front(), 1);
    EXPECT_EQ(next.back(), 1);
    EXPECT_EQ(RollSteps(3, 3, 12).size(), 12u);
    EXPECT_EQ(RollSteps(0, 5, 12).back(), 5);
    // With more cells than a roll reaches, it stops where it is.
    EXPECT_EQ(RollSteps(0, 59, 60).size(), 51u);
    EXPECT_TRUE(RollSteps(-1, 2, 12).empty());
    EXPECT_TRUE(RollSteps(0, 12, 12).empty());
}

class ConstellationPortrait : public PlayerTest {};

TEST_F(ConstellationPortrait, ShowsTheHalfBodyPictureOfTheOwnConstellationAndKeepsThePicturesBetweenOpenings) {
    User().ConstellationSkey = "长剑座";
    User().AstrologicalInfos = AstrologicalData{.FreeAstrologicalTime = 3};
    API().ViewMgr->Open(ViewList::ConstellationView, ViewParams::NotCloseOher());
    RunSeconds(0.5f);
    const auto view = API().ViewMgr->TryGetView<ConstellationView>(ViewList::ConstellationView);
    ASSERT_TRUE(view && view->ConPanel);
    ChangeConstellationPanel& panel = *view->ConPanel;
    panel.InitPanel();
    RunSeconds(2);
    const std::shared_ptr<Sprite> sword = panel.ConstellationImg->GetSprite();
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->Name, "constellation_sword");
    EXPECT_FLOAT_EQ(panel.ConstellationImg->GetColor().A, 1);

    // The next opening shows the picture that it holds, at once.
    User().ConstellationSkey = "灵狐座";
    panel.InitPanel();
    RunFrames(1);
    ASSERT_TRUE(panel.ConstellationImg->GetSprite());
    EXPECT_EQ(panel.ConstellationImg->GetSprite()->Name, "constellation_fox");
    User().ConstellationSkey = "长剑座";
    panel.InitPanel();
    RunFrames(1);
    EXPECT_EQ(panel.ConstellationImg->GetSprite(), sword);
}

class StarSoulBag : public PlayerTest {};

TEST_F(StarSoulBag, QualityComesBeforeLevelAndRowsOfSixSetTheHeight) {
    UserStarSoulBag& bag = User().StarSoulBag;
    for (const auto& [quality, level] : {std::pair{5, 9}, std::pair{6, 1}, std::pair{5, 2}, std::pair{5, 3}})
        bag.AddItemToBag(
            std::make_shared<StarSoulItem>(StarSoulItem{.StarSoulID = 1, .Quality = quality, .Level = level}));
    std::vector<std::pair<int, int>> order;
    for (const auto& entry : StarSoulBagBox::SortedSouls()) order.emplace_back(entry.Item->Quality, entry.Item->Level);
    EXPECT_THAT(order, testing::ElementsAre(std::pair{6, 1}, std::pair{5, 9}, std::pair{5, 3}, std::pair{5, 2}));
    EXPECT_EQ(StarSoulBagBox::ContentHeight(0), 300);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(1), 465);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(6), 465);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(7), 630);
}

}  // namespace
}  // namespace QZ::Game
