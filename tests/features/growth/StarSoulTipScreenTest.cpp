// The star soul's tip after a push, which may leave its place empty or holding another soul, and its slot choice,
// which is listed anew at every opening.
#include <gmock/gmock.h>

#include "features/growth/StarSoulTipView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/ui/Text.h"
#include "protocol/Growth.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

std::shared_ptr<StarSoulItem> Soul(const char* key, int quality, int type) {
    return std::make_shared<StarSoulItem>(
        StarSoulItem{.StarSoulID = QZBase::StringEx::ToInt(key), .Quality = quality, .Level = 1, .Type = type});
}

class StarSoulTip : public PlayerTest {
protected:
    Ref<StarSoulTipView> Open(int pos) {
        const auto soul = User().StarSoulBag.GetByPos(pos);
        API().ViewMgr->Open(ViewList::StarSoulTipView,
                            ViewParams::NotCloseOher(StarSoulTipViewParams{
                                .BKind = StarSoulBagKind::Bag, .PosInBag = pos, .StarSoul = soul}));
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<StarSoulTipView>(ViewList::StarSoulTipView);
    }
    static void BagPushed() { API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate, "SSBag", 1); }
};

TEST_F(StarSoulTip, APushFillsTheWholePanelForAnotherSoulAndClosesOnAnEmptyPlace) {
    UserStarSoulBag& bag = User().StarSoulBag;
    bag.SetByPos(0, Soul("星魂_英雄_绿", 2, 0));
    const auto view = Open(0);
    ASSERT_TRUE(view && view->IsShow);
    const std::string green = view->MainPanel->TextTitle->GetText();
    EXPECT_FALSE(green.empty());

    // Devouring put a blue soul of another kind where the green one was.
    bag.SetByPos(0, Soul("星魂_英雄_蓝", 3, 0));
    BagPushed();
    EXPECT_EQ(view->MainPanel->ShownID(), QZBase::StringEx::ToInt("星魂_英雄_蓝"));
    EXPECT_NE(view->MainPanel->TextTitle->GetText(), green);
    EXPECT_EQ(view->MainPanel->TextQuality->GetText(), "精良");

    // Sold: nothing is left to show.
    bag.SetByPos(0, nullptr);
    BagPushed();
    RunSeconds(0.5f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::StarSoulTipView));
}

TEST_F(StarSoulTip, TheSlotChoiceListsTheFourSlotsAtEveryOpening) {
    for (int slot = 0; slot < 4; ++slot) User().StarSoulEquipList.Item(slot)->ItemData = Soul("星魂_英雄_绿", 2, 0);
    User().StarSoulBag.SetByPos(0, Soul("星魂_英雄_蓝", 3, 0));
    for (int opening = 0; opening < 2; ++opening) {
        const auto view = Open(0);
        ASSERT_TRUE(view);
        view->Uix_WearStarSoul();
        // No request: the tip asks which worn soul to replace.
        EXPECT_TRUE(view->ReplacePanel->Object().IsActive());
        const auto& cells = view->ReplacePanel->mSelectCells;
        ASSERT_EQ(cells.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i]->CurIndex, i);
            EXPECT_TRUE(cells[i]->Object().IsActive());
        }
        API().ViewMgr->Close(ViewList::StarSoulTipView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
    }
    EXPECT_FALSE(LastRequest<Calls::OnEquipStarSoul>());
}

}  // namespace
}  // namespace QZ::Game
