// The constellation screen's roll and portrait, and the order and height of its star-soul bag.
#include <gmock/gmock.h>

#include "features/growth/ConstellationView.h"
#include "foundation/util/StringEx.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "protocol/Growth.h"
#include "tests/support/PlayerTest.h"
#include "ui/params/StarSoulParams.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using namespace ConstellationViewUI;

// RollSteps lists the cells that the light visits, without the start itself. From 0 to 1 among 12
// cells, step 1 already meets the candidate, but twelve steps must be made first: they end on 0,
// and the thirteenth stops on 1.
TEST(ConstellationRoll, CirclesAtLeastTwelveStepsAndStopsOnTheCandidateOrAfterFiftyOne) {
    const auto next = RollSteps(0, 1, 12);
    // The candidate just after the start still rolls a whole round first.
    ASSERT_EQ(next.size(), 13u);
    EXPECT_EQ(next.front(), 1);
    EXPECT_EQ(next.back(), 1);
    // Starting on the candidate needs exactly one round, so the twelfth step is already the last.
    EXPECT_EQ(RollSteps(3, 3, 12).size(), 12u);
    EXPECT_EQ(RollSteps(0, 5, 12).back(), 5);
    // With more cells than a roll reaches, it stops where it is.
    EXPECT_EQ(RollSteps(0, 59, 60).size(), 51u);
    // A start or candidate outside 0 to 11 gives no steps, so the caller has to cope with an empty
    // list.
    EXPECT_TRUE(RollSteps(-1, 2, 12).empty());
    EXPECT_TRUE(RollSteps(0, 12, 12).empty());
}

class ConstellationPortrait : public PlayerTest {};

// The first opening gets two seconds for its picture to arrive. The later ones get a single frame,
// which is enough only for pictures that the panel already holds.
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
    // Compares the pointer and not the name: the same picture loaded a second time would fail
    // here.
    EXPECT_EQ(panel.ConstellationImg->GetSprite(), sword);
}

class Astrology : public PlayerTest {
protected:
    // The player's state has to be in place before the view opens on it. The result may be null,
    // so each test asserts it before use.
    Ref<ConstellationView> OpenOnAstrology(AstrologicalData state) {
        User().ConstellationSkey = "提灯座";
        User().AstrologicalInfos = state;
        API().ViewMgr->Open(ViewList::ConstellationView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<ConstellationView>(ViewList::ConstellationView);
    }
    // Wraps the state that the server reports after a draw; the panel chooses its next ball from
    // it.
    static Server::Message Drawn(AstrologicalData state) {
        return Server::Ok(Calls::OnTryAstrology::Reply{.ASData = state});
    }
};

// Follows one run of automatic draws through both ways it can end, and checks each time that the
// panel's flag goes back.
TEST_F(Astrology, OneKeyDrawsOnTheBestLitBallUntilTheSoulTipOpensOrADrawFails) {
    // The same reply answers each draw. It leaves the green ball out, so green goes dark and blue
    // is lit from the first answer on.
    Script<Calls::OnTryAstrology>(Drawn({.FreeAstrologicalTime = 2, .BlueActive = 1}));
    const auto view = OpenOnAstrology({.FreeAstrologicalTime = 3, .GreenActive = 1});
    ASSERT_TRUE(view && view->AstroPanel);
    AstrologicPanel& panel = *view->AstroPanel;
    panel.Uix_OnClickOneKeyAstrology();
    // Long enough for the first draw, which takes the green ball as grade 1, but short enough that
    // the second has not yet replaced it as the last request.
    RunSeconds(0.3f);
    ASSERT_TRUE(LastRequest<Calls::OnTryAstrology>());
    EXPECT_EQ(LastRequest<Calls::OnTryAstrology>()->Grade.Value, 1);
    RunSeconds(1);
    // The server lit the blue ball, which the next draws take.
    EXPECT_EQ(LastRequest<Calls::OnTryAstrology>()->Grade.Value, 2);
    EXPECT_TRUE(panel.mIsAutoAstrology);
    EXPECT_TRUE(panel.ObjMask->IsActive());
    // The mask, the flag and the button's text change together; a run that stopped without
    // resetting all three would leave the panel covered or the button offering to stop nothing.
    EXPECT_EQ(panel.TextAstrologyBtn->GetText(), "停止占星");

    // The tip is given a position in the bag as well as the soul, so the soul must be stored at
    // position 0 before it opens.
    User().StarSoulBag.SetByPos(
        0, std::make_shared<StarSoulItem>(
               StarSoulItem{.StarSoulID = QZBase::StringEx::ToInt("星魂_英雄_绿"), .Quality = 2, .Level = 1}));
    API().ViewMgr->Open(ViewList::StarSoulTipView,
                        ViewParams::NotCloseOher(StarSoulTipViewParams{
                            .BKind = StarSoulBagKind::Bag, .PosInBag = 0, .StarSoul = User().StarSoulBag.GetByPos(0)}));
    RunFrames(2);
    EXPECT_FALSE(panel.mIsAutoAstrology);
    EXPECT_FALSE(panel.ObjMask->IsActive());
    EXPECT_EQ(panel.TextAstrologyBtn->GetText(), "一键占星");
    // An open tip is what stops the draws, so it has to go before the second run begins.
    API().ViewMgr->Close(ViewList::StarSoulTipView);
    RunSeconds(0.5f);

    // Out of gold: the draw fails, and the gazing stops by itself.
    Script<Calls::OnTryAstrology>(Server::Fail(10014));
    TakeMessages();
    panel.Uix_OnClickOneKeyAstrology();
    RunSeconds(1);
    EXPECT_FALSE(panel.mIsAutoAstrology);
    EXPECT_THAT(TakeMessages(), testing::Contains("金币不足"));
}

// Three clicks take three paths: the first asks, the second sends at once, and the third is turned
// down because the ball is lit.
TEST_F(Astrology, TheEarlyActivationAsksOncePerLoginThoughTheFirstBoxIsCancelled) {
    const auto view = OpenOnAstrology({.FreeAstrologicalTime = 3});
    ASSERT_TRUE(view && view->AstroPanel);
    Script<Calls::OnTryActiveSpecialCrystal>(
        Server::Ok(Calls::OnTryActiveSpecialCrystal::Reply{.ASData = AstrologicalData{.GoldenActive = 1}}));
    view->AstroPanel->Uix_OnClickActiveBtn();
    RunSeconds(1);
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SysMessageBox));
    // The flag drops when the box is shown and not when it is answered, so cancelling does not
    // bring the question back.
    EXPECT_FALSE(User().IsShowCostTip);
    Tap("SysMessageBox/CancelBtnObj");
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::OnTryActiveSpecialCrystal>());

    view->AstroPanel->Uix_OnClickActiveBtn();
    RunSeconds(1);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::SysMessageBox));
    ASSERT_TRUE(LastRequest<Calls::OnTryActiveSpecialCrystal>());
    // The reply lights the golden ball, which is the cell at index 3.
    EXPECT_TRUE(view->AstroPanel->CryStallCells[3]->ObjCrystall->IsActive());

    TakeMessages();
    view->AstroPanel->Uix_OnClickActiveBtn();
    RunFrames(2);
    EXPECT_THAT(TakeMessages(), testing::Contains("水晶球已激活，不可再次激活"));
}

class StarSoulBag : public PlayerTest {};

// The souls go in unsorted and share one ID, so quality and level alone can order them. Quality 6
// at level 1 comes before quality 5 at level 9, and within quality 5 the higher level leads.
TEST_F(StarSoulBag, QualityComesBeforeLevelAndRowsOfSixSetTheHeight) {
    UserStarSoulBag& bag = User().StarSoulBag;
    for (const auto& [quality, level] : {std::pair{5, 9}, std::pair{6, 1}, std::pair{5, 2}, std::pair{5, 3}})
        bag.AddItemToBag(
            std::make_shared<StarSoulItem>(StarSoulItem{.StarSoulID = 1, .Quality = quality, .Level = level}));
    std::vector<std::pair<int, int>> order;
    for (const auto& entry : StarSoulBagBox::SortedSouls()) order.emplace_back(entry.Item->Quality, entry.Item->Level);
    EXPECT_THAT(order, testing::ElementsAre(std::pair{6, 1}, std::pair{5, 9}, std::pair{5, 3}, std::pair{5, 2}));
    // The heights fit 300 plus 165 for each row begun: 6 souls fill one row and give 465, and the
    // seventh starts a second and gives 630.
    EXPECT_EQ(StarSoulBagBox::ContentHeight(0), 300);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(1), 465);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(6), 465);
    EXPECT_EQ(StarSoulBagBox::ContentHeight(7), 630);
}

}  // namespace
}  // namespace QZ::Game
