/*
 * Opens the chest view through the view manager with an award and follows its panel through the
 * reveal, the confirm press and a second award. Cells appear over time, so each test runs seconds
 * before it looks. The fixture counts the drop result notifications, which stand for the flights
 * of the shown awards.
 */
#include "features/adventure/cards/OpenChestEventView.h"

#include <gmock/gmock.h>

#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/effects/AwardWinEffect.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

int Key(std::string_view skey) { return QZBase::StringEx::ToInt(skey); }

class OpenChestTest : public PlayerTest {
protected:
    // The common cells are there from a second after the start.
    OpenChestTest() {
        RunSeconds(1.2f);
        API().NotifyMgr->Reg(NotifyKeys::OnMainUIBarViewGetDropResult, {&flights, [this] { ++flights.Count; }});
    }

    // Frames are run before the view is looked up by its key. The result is null if the view is
    // not open, so callers assert on it first; a view of another type under that key would throw
    // from the reference cast.
    Ref<OpenChestMainPanel> Open(OpenChestParams params) {
        API().ViewMgr->Open(ViewList::OpenChestEventView, ViewParams::NotCloseOher(std::move(params)));
        RunFrames();
        const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::OpenChestEventView);
        return view ? dynamic_cast<OpenChestEventView&>(*view).MainPanel : nullptr;
    }

    // Declared last, yet already constructed when the constructor's body registers the handler
    // that counts in it.
    struct Flights : Tracked {
        int Count = 0;
    } flights;
};

TEST_F(OpenChestTest, RevealsTheChestCellByCellAndFliesWhatIsShownOnce) {
    AwardResultData award;
    award.Gold = 500;
    // Gold and one item stack make two entries, hence two cells and later two notifications; the
    // stack's count of 2 adds none.
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{Key("通用物品_寻宝_罗盘"), 2});
    const auto panel = Open({.EventData = UserGameEventData{.EventID = 5}, .Awards = award});
    ASSERT_TRUE(panel);
    // Three reveal times for two cells leave one to spare.
    RunSeconds(RevealedAwardCell::kRevealSeconds * 3);
    EXPECT_THAT(panel->ShownCells(), testing::SizeIs(2));
    EXPECT_FALSE(panel->ObjMask->IsActive());

    panel->Uix_OnClickConfirmBtn();
    panel->Uix_OnClickConfirmBtn();  // the flight is under way
    // Two cells give two notifications; a second press that got through would raise the count.
    EXPECT_EQ(flights.Count, 2);
    EXPECT_FALSE(panel->ObjGetAward->IsActive());
}

TEST_F(OpenChestTest, AnAwardWithoutItsEventShowsNothing) {
    AwardResultData award;
    award.Gold = 500;
    // EventData is left unset: the panel still opens, but the gold gets no cell.
    const auto panel = Open({.Awards = award});
    ASSERT_TRUE(panel);
    RunSeconds(1);
    EXPECT_THAT(panel->ShownCells(), testing::IsEmpty());
}

// The light of the get-award screen: one of it under the panel, renewed by the next award rather than loaded again.
TEST_F(OpenChestTest, TheWinLightIsLoadedOnceAndRenewedByTheNextAward) {
    AwardResultData award;
    award.Gold = 500;
    const auto panel = Open({.EventData = UserGameEventData{.EventID = 5}, .Awards = award});
    ASSERT_TRUE(panel);
    RunSeconds(1);
    const auto light = panel->EffectRoot->Peek<AwardWinEffect>();
    ASSERT_TRUE(light && light->Effect());
    // Held across the second award so that the check below compares the very same object, not just
    // an equal one.
    const Ref<QZUIEffect> first = light->Effect();
    EXPECT_EQ(first->Object().LocalScale(), Vec3(AwardWinEffect::kScale));

    panel->SetMainPanel(award);
    RunSeconds(1);
    EXPECT_EQ(light->Effect(), first);
    // Rules out a second effect loaded beside the first.
    EXPECT_THAT(panel->EffectRoot->GetAllInChildren<QZUIEffect>(), testing::SizeIs(1));
    EXPECT_TRUE(first->Object().IsActive());
}

}  // namespace
}  // namespace QZ::Game
