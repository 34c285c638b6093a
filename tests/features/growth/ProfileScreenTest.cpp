// The profile pop-up's pending head: a tap stands against the cells bound again while scrolling, and a choice is sent
// at most once.
#include <gmock/gmock.h>

#include "features/growth/HeadSetTipView.h"
#include "features/growth/HeadSetTipViewUI.h"
#include "foundation/events/NotifyKeys.h"
#include "protocol/Profile.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;

class ProfileScreen : public PlayerTest {
protected:
    Ref<HeadSetTipView> Open() {
        API().ViewMgr->Open(ViewList::HeadSetTipView, ViewParams::NotCloseOher());
        RunSeconds(1);
        return API().ViewMgr->TryGetView<HeadSetTipView>(ViewList::HeadSetTipView);
    }

    static std::vector<Ref<HeadSetTipViewUI::HeadItem>> Cells(const HeadSetTipView& view) {
        std::vector<Ref<HeadSetTipViewUI::HeadItem>> cells;
        for (const Ref<SceneObject>& child : view.HeadTipViewHeadPanel->RootHeadItem->Children()) {
            if (auto cell = child->Get<HeadSetTipViewUI::HeadItem>(); cell && child->IsActive()) cells.push_back(cell);
        }
        return cells;
    }

    static void Tap(const Ref<HeadSetTipViewUI::HeadItem>& cell) { cell->OnPointerClick(PointerEvent{}); }
};

TEST_F(ProfileScreen, ATapStandsWhenTheBatchHoldingTheHeadInUseIsBoundAgain) {
    User().HeadIcon.clear();  // the class head is in use
    const auto view = Open();
    ASSERT_TRUE(view);
    const auto cells = Cells(*view);
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(view->TempData().HelperID, 0);

    // A companion not yet owned clears the choice; binding the class head again must not bring it back.
    Tap(cells[1]);
    EXPECT_EQ(view->TempData().HelperID, -1);
    view->OnTabBtnChange(HeadSetTipView::kHeadTab);
    RunSeconds(1);
    EXPECT_EQ(view->TempData().HelperID, -1);

    Script<Calls::OnSetHead>(Fail(10011));
    API().ViewMgr->Close(ViewList::HeadSetTipView);
    RunSeconds(0.5f);
    EXPECT_FALSE(LastRequest<Calls::OnSetHead>());
}

TEST_F(ProfileScreen, AChoiceIsReadOnceSoARefusedOneIsNotSentAgain) {
    User().HeadIcon.clear();
    const auto view = Open();
    ASSERT_TRUE(view);
    Watch({NotifyKeys::OnMainUIBarViewRefrashHeadShow});
    Script<Calls::OnSetHead>(Fail(10011));

    view->SetHeadIcon();
    RunSeconds(0.5f);
    const auto sent = LastRequest<Calls::OnSetHead>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->HelperID.Value, 0);
    EXPECT_EQ(view->TempData().HelperID, -1);
    EXPECT_EQ(mEvents.size(), 1u);

    // Hiding again, as a screen that closes the others does, finds nothing left to send.
    view->SetHeadIcon();
    RunSeconds(0.5f);
    EXPECT_EQ(mEvents.size(), 1u);
}

}  // namespace
}  // namespace QZ::Game
