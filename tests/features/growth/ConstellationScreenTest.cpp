// The constellation screen's roll, and the order and height of its star-soul bag.
#include <gmock/gmock.h>

#include "features/growth/ConstellationView.h"
#include "tests/support/PlayerTest.h"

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

class StarSoulBag : public PlayerTest {};

TEST_F(StarSoulBag, QualityComesBeforeLevelAndRowsOfSixSetTheHeight) {
    UserStarSoulBag& bag = User().StarSoulBag;
    for (const auto& [quality, level] : {std::pair{5, 9}, std::pair{6, 1}, std::pair{5, 2}, std::pair{5, 3}})
        bag.AddItemToBag(
            std::make_shared<StarSoulItem>(StarSoulItem{.StarSoulID = 1, .Quality = quality, .Level = level}));
    std::vector<std::pair<int, int>> order;
    for (const auto& [pos, soul] : StarSoulBagBox::SortedSouls()) order.emplace_back(soul->Quality, soul->Level);
    EXPECT_THAT(order, testing::ElementsAre(std::pair{6, 1}, std::pair{5, 9}, std::pair{5, 3}, std::pair{5, 2}));
    EXPECT_EQ(StarSoulBagBox::ContentHeight(0), 300);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(1), 465);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(6), 465);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(7), 630);
}

}  // namespace
}  // namespace QZ::Game
