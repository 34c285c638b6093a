// The talent, class change and potency screens: the talent split and preview, the class carousel and its skills, and
// the awakening stage that the potency screen offers next.
#include <gmock/gmock.h>

#include "features/growth/PotencyView.h"
#include "features/growth/RoleTalentView.h"
#include "features/growth/SwitchWorkView.h"
#include "platform/ui/Text.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class GrowthScreens : public PlayerTest {};

TEST(TalentSplit, StrengthTakesWhatTheSharesLeave) {
    const UserAddPoint recommended{
        .AttrStrength = 2, .AttrPhysical = 3, .AttrEnergy = 0, .AttrAgile = 3, .AttrLuck = 2};
    EXPECT_EQ(RoleTalentViewAddPointAttrBox::SplitByRecommendation(10, recommended), recommended);
    EXPECT_EQ(RoleTalentViewAddPointAttrBox::SplitByRecommendation(7, recommended),
              (UserAddPoint{.AttrStrength = 2, .AttrPhysical = 2, .AttrEnergy = 0, .AttrAgile = 2, .AttrLuck = 1}));
    EXPECT_EQ(RoleTalentViewAddPointAttrBox::SplitByRecommendation(9, UserAddPoint{}), UserAddPoint{.AttrStrength = 9});
}

TEST(AwakeningStages, TheNextIsTheOneAfterTheCurrentInTheList) {
    const std::vector<IntStringVO> stages{{3, "A"}, {6, "B"}};
    // Level 7 with A awakened: B comes next, although the walk by levels would have skipped it.
    EXPECT_EQ(NextAwakeStage(stages, "A")->StrValue, "B");
    EXPECT_EQ(NextAwakeStage(stages, "")->StrValue, "A");
    EXPECT_FALSE(NextAwakeStage(stages, "B"));
    EXPECT_EQ(AwakenTarget(stages, 7, "A"), "B");
    EXPECT_EQ(AwakenTarget(stages, 4, ""), "A");
    EXPECT_FALSE(AwakenTarget(stages, 2, ""));
    EXPECT_FALSE(AwakenTarget(stages, 4, "A"));
}

// Each block of the role's attributes fits its box at the full size, so that none is drawn smaller than its neighbours.
TEST_F(GrowthScreens, TheTalentPageSetsEveryAttributeBlockAtItsFullSize) {
    User().Work = UserWork::战士;
    const auto view = Open<RoleTalentView>(ViewList::RoleTalentView);
    ASSERT_TRUE(view);
    RunFrames();
    for (const Ref<Text>& text : {view->TextAttackAttrLeft, view->TextAttackAttrRight, view->TextDefenseAttrLeft,
                                  view->TextDefenseAttrRight, view->TextResistanceLeft, view->TextResistanceRight}) {
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->GetText().empty()) << text->Object().Name();
        EXPECT_LE(text->PreferredHeight(), text->Object().Size().y + 0.5f) << text->Object().Name();
    }
}

TEST_F(GrowthScreens, TheClassCarouselWrapsAndListsOnlyRoleSkillsOpenAtTheLevel) {
    User().Level = 10;
    User().Work = UserWork::战士;
    const auto view = Open<SwitchWorkView>(ViewList::SwitchWorkView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->InfoPanel->curShowWork, 1);
    view->InfoPanel->Uix_SwitchWorkLeft();
    EXPECT_EQ(view->InfoPanel->curShowWork, 5);
    view->InfoPanel->Uix_SwitchWorkRight();
    view->InfoPanel->Uix_SwitchWorkRight();
    EXPECT_EQ(view->InfoPanel->curShowWork, 2);
    RunSeconds(1);
    const auto listed = SwitchWorkViewSkillListPanel::ListedSkills(2, 10);
    ASSERT_FALSE(listed.empty());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_LE(listed[i].Level, 10);
        EXPECT_NE(listed[i].SysName.find("角色技能"), std::string::npos);
    }
    int shown = 0;
    for (const auto& child : view->SkillPanel->TFSkillListRoot->Children()) {
        const auto cell = child->Get<SwitchWorkViewSkillCellUI>();
        if (cell && child->IsActive()) ++shown;
    }
    EXPECT_EQ(shown, static_cast<int>(listed.size()));
}

}  // namespace
}  // namespace QZ::Game
