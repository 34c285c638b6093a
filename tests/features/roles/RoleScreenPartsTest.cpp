// The drag of the character screen between its rests, the plain bag screen, and the tips that the character screen's
// cells open.
#include <gmock/gmock.h>

#include "features/equipment/EquipTipsView.h"
#include "features/roles/BagView.h"
#include "features/roles/RoleInfoView.h"
#include "features/roles/RoleInfoViewPlayerShow.h"
#include "features/roles/RoleInfoViewScrollRect.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/ui/Image.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZBagItem.h"
#include "ui/figures/UISpriteResolver.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

class RoleScreenPartsTest : public PlayerTest {
protected:
    // The levels and bag sizes must be set before a screen opens, and the three seconds let the
    // common cells load first.
    RoleScreenPartsTest() {
        User().Level = 20;
        User().EquipBag.SetMaxCount(120);
        User().ItemBag.SetMaxCount(120);
        RunSeconds(3);
    }

    // Opens any view by key and returns it as its own type after a second of running. The default
    // closes the other views, so each test starts with the requested screen alone.
    template <class View>
    Ref<View> Open(std::string_view key, ViewParams params = ViewParams::CloseOther()) {
        API().ViewMgr->Open(key, std::move(params));
        RunSeconds(1);
        return API().ViewMgr->TryGetView<View>(key);
    }
};

TEST_F(RoleScreenPartsTest, AReleaseChoosesTheRestByHowFarTheContentWentAndWhichWay) {
    struct Case {
        float ContentY;
        bool PointerWentDown;
        int Kind;
    };
    // Kind 1 is the lowered rest and 2 the upper one, and the limit depends on the direction.
    // Going down, the content changes to 1 somewhere between 40 and 60 below the top. Going up, it
    // still returns to 1 at -460 but goes to 2 at -400. A fairly short drag away from either rest
    // is thus enough to reach the other.
    for (const auto& [y, down, kind] :
         {Case{-60, true, 1}, Case{-40, true, 2}, Case{-400, false, 2}, Case{-460, false, 1}, Case{0, false, 2}})
        EXPECT_EQ(RoleInfoViewScrollRect::KindAfterDrag(y, down), kind) << y << " " << down;
}

TEST_F(RoleScreenPartsTest, TheContentSettlesAtItsRestAndTheGuideCanReturnItAtOnce) {
    const auto view = Open<RoleInfoView>(ViewList::RoleInfoView);
    const auto scroll = view->Object().Get<RoleInfoViewScrollRect>();
    ASSERT_TRUE(scroll);
    // With false the content glides to its rest: the scroll counts as running at once, and the
    // position is compared only after it has stopped.
    scroll->SetShowKind(1, false);
    EXPECT_TRUE(scroll->IsAutoScrolling());
    RunSeconds(2);
    EXPECT_FALSE(scroll->IsAutoScrolling());
    EXPECT_EQ(view->RTFContent->AnchoredPosition().y, RoleInfoViewScrollRect::kLowered);
    // There is no rest numbered 7, so the call is ignored and the kind stays at 1.
    scroll->SetShowKind(7, true);
    EXPECT_EQ(scroll->ShowKind(), 1);

    // No frame runs between the notification and the check, so the content must be back at 0
    // within the call.
    API().NotifyMgr->Notify(NotifyKeys::OnNoviceGuideViewRevertScroll);
    EXPECT_EQ(view->RTFContent->AnchoredPosition().y, 0);
}

TEST_F(RoleScreenPartsTest, AWornSlotAndABagCellOpenTheEquipmentTipOfTheirPiece) {
    UserEquipEquipList& worn = User().EquipList;
    // The slot has to be of the sword's part and also unlocked, since a locked slot shows only its
    // lock.
    const int pos = worn.FindPos([](const auto& slot) { return slot.Part == 13 && slot.IsLock == 0; });
    worn.Item(pos)->ItemData1 = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_旅人_长剑")));
    // Position 4 is the only one filled, so the piece is listed in the first cell. This keeps the
    // index in the grid (0) apart from the position in the bag (4), which the tip has to receive.
    User().EquipBag.SetByPos(4, std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_旅人_头盔"))));
    const auto view = Open<RoleInfoView>(ViewList::RoleInfoView);

    const auto cell =
        *std::ranges::find_if(view->InfoPanel->Cells(), [&](const auto& c) { return c->PosInBag == pos; });
    cell->OnPointerClick({});
    RunSeconds(0.5f);
    auto tip = API().ViewMgr->TryGetView<EquipTipsView>(ViewList::EquipTipsView);
    ASSERT_TRUE(tip && tip->Params());
    EXPECT_EQ(tip->Params()->BKind, EquipBagKind::EquipList);
    EXPECT_EQ(tip->Params()->PosInBag, pos);
    // The tip is given the slot of the worn list itself.
    EXPECT_EQ(tip->Params()->EPart, worn.Item(pos));
    // The first tip must be gone before the second click; otherwise the next lookup could find it
    // and check the wrong parameters.
    API().ViewMgr->Close(ViewList::EquipTipsView, ViewParams::NotCloseOher());
    RunSeconds(0.5f);

    const auto bagCell = view->BagPanel->CollectCells()[0];
    bagCell->OnClickBagItem(*bagCell->BagItem);
    RunSeconds(0.5f);
    tip = API().ViewMgr->TryGetView<EquipTipsView>(ViewList::EquipTipsView);
    ASSERT_TRUE(tip && tip->Params());
    EXPECT_EQ(tip->Params()->BKind, EquipBagKind::Bag);
    EXPECT_EQ(tip->Params()->PosInBag, 4);
    EXPECT_EQ(tip->Params()->Part, 2);
}

TEST_F(RoleScreenPartsTest, ThePlainBagShowsThePagesThatAPushNamesAndOpensTheShortTip) {
    User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt("宝石_红玉_1"), 3}));
    const auto view = Open<BagView>(ViewList::BagView);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->PageItem->Object().IsActive());
    EXPECT_FALSE(view->PageEquip->Object().IsActive());

    // The push carries the pages as a number under ChgKind: 110 shows PageHelper and leaves
    // PageEquip off, while 11 shows PageEquip. A push without that entry leaves the page as it is.
    API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate, "ChgKind", 110);
    EXPECT_TRUE(view->PageHelper->Object().IsActive());
    EXPECT_FALSE(view->PageEquip->Object().IsActive());
    API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate, "ChgKind", 11);
    EXPECT_TRUE(view->PageEquip->Object().IsActive());
    API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate);
    EXPECT_TRUE(view->PageEquip->Object().IsActive());

    // Goes back to the item page, which the pushes have left, and gives its cells time to fill.
    view->Uix_OnShowItem();
    RunSeconds(0.2f);
    bool opened = false;
    view->PageItem->ForAllCell<QZGridItem>(
        [&](const auto& cell) {
            // The page can hold cells without data, so the first filled one is clicked and the
            // flag keeps the later ones from opening further tips. The word template is needed
            // because the type of cell is deduced.
            if (!opened && cell->template GetData<QZItemData>()) {
                view->OnClickItem(*cell);
                opened = true;
            }
        },
        -1);
    RunSeconds(0.5f);
    // Tells a page without a filled cell apart from a click that opens nothing.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::ItemTipsView));
}

TEST_F(RoleScreenPartsTest, TheTryOnFigureLoadsOnceAndSwitchesEveryPartBetweenItsTwoLooks) {
    const auto object = SceneObject::Create("Show");
    const auto show = object->Add<RoleInfoViewPlayerShow>();
    show->LoadModel();
    RunSeconds(1);
    ASSERT_TRUE(show->ModelObj);
    const auto model = show->ModelObj;
    EXPECT_EQ(model->Name(), "PlayerModel");
    ASSERT_EQ(show->ResolverList.size(), 2u);
    // The model is there only some time after the call, hence the waits. A second call must keep
    // the same object instead of building another.
    show->LoadModel();
    RunSeconds(1);
    EXPECT_EQ(show->ModelObj, model);

    const auto body = show->ResolverList[0]->Object().Get<Image>();
    const auto before = body->GetSprite();
    // Despite its name the call follows a fixed turn: the first switches the parts to x2, the
    // second brings the earlier sprite back.
    show->RandomEquip();
    EXPECT_EQ(show->PartShowName, "x2");
    EXPECT_EQ(show->ResolverList[0]->Label(), "x2");
    EXPECT_NE(body->GetSprite(), before);
    show->RandomEquip();
    EXPECT_EQ(body->GetSprite(), before);
    // The object was created outside any view, so the test has to remove it itself.
    object->Destroy();
}

}  // namespace
}  // namespace QZ::Game
