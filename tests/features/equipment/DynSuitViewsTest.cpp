// The suit forge and the suit gem's tip against a scripted server: which requests a slot's tap sends, the same effect
// refused, the shared lock with its release and its stale end, the bonus lines following the suit, the hand-over to
// the role screen, and the smelt's awards revealed in turn, flown and shown blank at the next opening.
#include <gmock/gmock.h>

#include "features/equipment/DynSuitEffectItemTipView.h"
#include "features/equipment/DynSuitForgeView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "protocol/Equipment.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Tab = DynSuitForgeViewParams::ViewTabMode;

constexpr char kSuit[] = "星陨";
constexpr char kRed[] = "帝星_赤";
constexpr char kGreen[] = "帝星_青";
// Belongs to the legend tab, while red and green are listed on the normal one.
constexpr char kGold[] = "帝星_黄";

class DynSuitForgeViewTest : public PlayerTest {
protected:
    // The bag holds red in two separate stacks, at positions 0 and 2, with green between them and
    // gold last. The tests of cells and selection depend on this layout.
    DynSuitForgeViewTest() {
        User().Level = 200;
        User().EquipBag.SetMaxCount(120);
        User().ItemBag.SetMaxCount(120);
        User().EquipBag.SetByPos(0, std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_星陨_头盔"))));
        User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{ToInt(kRed), 2}));
        User().ItemBag.SetByPos(1, std::make_shared<BagItem>(BagItem{ToInt(kGreen), 1}));
        User().ItemBag.SetByPos(2, std::make_shared<BagItem>(BagItem{ToInt(kRed), 1}));
        User().ItemBag.SetByPos(3, std::make_shared<BagItem>(BagItem{ToInt(kGold), 1}));
        // The lock is static and outlives a view. Without this reset, a lock held at the end of
        // one test could refuse the first tap of the next.
        DynSuitForgeView::IsOpsLocked = false;
        DynSuitForgeView::LastLockTime = {};
        // Both replies are bare successes and bring no new suit. A test that needs a changed suit
        // sets it on the user and calls Pushed.
        Script<Calls::OnWearSuitEffectItem>(Server::Ok());
        Script<Calls::OnUnwearSuitEffectItem>(Server::Ok());
        RunSeconds(3);
    }

    // Gives the forge's main panel, or null when the forge did not stay open, as happens with a
    // piece it does not accept.
    Ref<DynSuitForgeViewMainPanel> Open(int pos = 0) {
        API().ViewMgr->Open(ViewList::DynSuitForgeView,
                            ViewParams::NotCloseOher(DynSuitForgeViewParams{
                                .Equip = User().EquipBag.GetByPos(pos), .Pos = pos, .TabMode = Tab::NormalDynSuit}));
        RunSeconds(0.5f);
        if (!API().ViewMgr->IsViewOpen(ViewList::DynSuitForgeView)) return nullptr;
        const auto view = API().ViewMgr->TryGetView<DynSuitForgeView>(ViewList::DynSuitForgeView);
        return view ? view->MainPanel : nullptr;
    }
    // What the server's push of the suit would bring.
    void Pushed() {
        API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate);
        RunSeconds(0.1f);
    }
    // Clicks the first cell with this gem. The click toggles: a gem that is already chosen would
    // be let go, so callers start with nothing chosen. A missing cell marks the test as failed but
    // does not stop it.
    static void Choose(DynSuitForgeViewMainPanel& panel, std::string_view gem) {
        for (const auto& cell : panel.JewelCells())
            if (cell->Entry()->ItemID == ToInt(gem)) return panel.OnClickEffectJewelItem(cell->Entry());
        ADD_FAILURE() << "no cell of " << gem;
    }
    static std::vector<int> CellItems(const DynSuitForgeViewMainPanel& panel) {
        std::vector<int> items;
        for (const auto& cell : panel.JewelCells()) items.push_back(cell->Entry()->ItemID);
        return items;
    }
    // The slot a request named last, 0 for none.
    int LastSlot(bool wear) {
        // The last request stays on record until a newer one of its kind, so the result may come
        // from an earlier tap.
        if (wear) {
            const auto call = LastRequest<Calls::OnWearSuitEffectItem>();
            return call ? call->SlotID.Value : 0;
        }
        const auto call = LastRequest<Calls::OnUnwearSuitEffectItem>();
        return call ? call->SlotID.Value : 0;
    }
};

TEST_F(DynSuitForgeViewTest, ASlotsTapFillsEmptiesOrSwapsOnBothTabsAndTheLinesFollowTheSuit) {
    User().DynamicSuits.SetSuitEffectItem(kSuit, 3, ToInt(kGreen));
    User().DynamicSuits.SetSuitEffectItem(kSuit, 4, ToInt("帝星_白"));
    const auto panel = Open();
    ASSERT_TRUE(panel);
    // Each bag stack is a cell; the normal tab lists the normal gems only, by quality, then by their sort value.
    EXPECT_THAT(CellItems(*panel), ElementsAre(ToInt(kRed), ToInt(kRed), ToInt(kGreen)));
    // Two slots are filled already, so this count is not one of filled slots.
    EXPECT_THAT(panel->DynSuitTitleText->GetText(), testing::HasSubstr("(0/5)"));

    // Two stacks of one gem light up together.
    Choose(*panel, kRed);
    EXPECT_TRUE(panel->JewelCells()[0]->IsSelected());
    EXPECT_TRUE(panel->JewelCells()[1]->IsSelected());
    EXPECT_FALSE(panel->JewelCells()[2]->IsSelected());

    // Each case has a slot of its own, because LastSlot still names the slot of an earlier case
    // when nothing new is sent. Red can go into slot 2 and later into slot 4 because the scripted
    // replies leave the user's suit unchanged; once red was part of the suit, the second tap would
    // be refused as the same effect.
    const struct {
        const char* What;
        int Slot;
        const char* Gem;  // chosen before the tap, or none
        bool Unwears, Wears;
    } cases[] = {
        {"an empty slot with a gem is filled", 2, kRed, false, true},
        {"a filled slot with nothing chosen is emptied", 3, nullptr, true, false},
        {"a filled slot with a gem is emptied and filled", 4, kRed, true, true},
        {"an empty slot with nothing chosen sends nothing", 5, nullptr, false, false},
    };
    for (const auto& [what, slot, gem, unwears, wears] : cases) {
        // Tapped again, the chosen gem is let go.
        if (panel->Selected()) panel->OnClickEffectJewelItem(panel->Selected());
        if (gem) Choose(*panel, gem);
        ASSERT_EQ(panel->Selected() != nullptr, gem != nullptr) << what;
        panel->OnClickSlot(slot);
        RunSeconds(0.1f);
        // An emptying and a filling are separate requests, so a swap has to show the same slot in
        // both.
        EXPECT_EQ(LastSlot(false) == slot, unwears) << what;
        EXPECT_EQ(LastSlot(true) == slot, wears) << what;
        if (wears) {
            EXPECT_EQ(LastRequest<Calls::OnWearSuitEffectItem>()->ItemID.Value, ToInt(gem)) << what;
            EXPECT_EQ(LastRequest<Calls::OnWearSuitEffectItem>()->SName.Value, kSuit) << what;
        }
        EXPECT_FALSE(panel->Selected()) << what;
        // Waits out the lock of this tap, which would otherwise refuse the next one.
        RunSeconds(DynSuitForgeView::kUnlockSeconds);
    }

    // The push of the suit: the lines follow it, and the legend tab shows only its own gem and slot.
    User().DynamicSuits.SetSuitEffectItem(kSuit, 2, ToInt(kRed));
    Pushed();
    EXPECT_THAT(panel->DynSuitAttrDescsText->GetText(), testing::HasSubstr("2件："));
    panel->TabBox->OnSelectByKey("tab_legend");
    RunSeconds(0.1f);
    EXPECT_EQ(panel->TabMode(), Tab::LegendDynSuit);
    EXPECT_THAT(CellItems(*panel), ElementsAre(ToInt(kGold)));
    // Slot 2 belongs to the normal tab, so its line disappears here.
    EXPECT_EQ(panel->DynSuitAttrDescsText->GetText(), "");
    Choose(*panel, kGold);
    panel->OnClickSlot(1);
    RunSeconds(0.1f);
    EXPECT_EQ(LastSlot(true), 1);
    EXPECT_EQ(LastRequest<Calls::OnWearSuitEffectItem>()->ItemID.Value, ToInt(kGold));
}

TEST_F(DynSuitForgeViewTest, TheSameEffectIsRefusedInAnySlotAndNothingIsSent) {
    User().DynamicSuits.SetSuitEffectItem(kSuit, 2, ToInt(kRed));
    const auto panel = Open();
    ASSERT_TRUE(panel);
    // Slot 3 is empty and slot 2 holds red itself, so even replacing the gem by its like is
    // refused. The taps are only 0.1 seconds apart, yet the second gets this same message and not
    // the one about tapping too fast.
    for (const int slot : {3, 2}) {
        Choose(*panel, kRed);
        panel->OnClickSlot(slot);
        RunSeconds(0.1f);
        EXPECT_THAT(TakeMessages(), ElementsAre("相同效果只能塑造1个，请先摘除")) << slot;
        EXPECT_FALSE(panel->Selected()) << slot;
        for (const auto& cell : panel->JewelCells()) EXPECT_FALSE(cell->IsSelected()) << slot;
    }
    EXPECT_FALSE(LastRequest<Calls::OnWearSuitEffectItem>());
    EXPECT_FALSE(LastRequest<Calls::OnUnwearSuitEffectItem>());
}

TEST_F(DynSuitForgeViewTest, TheLockHoldsForASecondAndAHalfAndALockAMinuteOldGivesWay) {
    User().DynamicSuits.SetSuitEffectItem(kSuit, 2, ToInt(kRed));
    User().DynamicSuits.SetSuitEffectItem(kSuit, 3, ToInt(kGreen));
    const auto panel = Open();
    ASSERT_TRUE(panel);
    panel->OnClickSlot(2);
    // One second is still inside the lock, so the tap on slot 3 is turned away and slot 2 stays
    // the last one requested. The later waits bring the total to 1.6 seconds, past the release at
    // 1.5.
    RunSeconds(1);
    panel->OnClickSlot(3);
    RunSeconds(0.1f);
    EXPECT_THAT(TakeMessages(), Contains("点击过快了，慢点呦~"));
    EXPECT_EQ(LastSlot(false), 2);
    RunSeconds(0.5f);
    EXPECT_FALSE(DynSuitForgeView::IsOpsLocked);

    // A change whose reply never came leaves the lock; the lock is shared by every opening of the forge.
    const QZBase::DateTime now = QZBase::DateTime::Now();
    // The limit lies between the two ages. The blocked case has to come first: after the freed one
    // LastSlot would go on naming 3.
    for (const auto& [age, frees] : {std::pair{59, false}, std::pair{61, true}}) {
        // Sets the lock by hand with no release scheduled, so only its age can end it.
        DynSuitForgeView::IsOpsLocked = true;
        DynSuitForgeView::LastLockTime = now - std::chrono::seconds(age);
        panel->OnClickSlot(3);
        RunSeconds(0.1f);
        EXPECT_EQ(LastSlot(false) == 3, frees) << age;
        // When the lock holds, the warning has to be the only message; when it gives way, that
        // must not be so.
        EXPECT_EQ(TakeMessages() == std::vector<std::string>{"点击过快了，慢点呦~"}, !frees) << age;
    }
}

TEST_F(DynSuitForgeViewTest, AnInvalidPieceHandsOverToTheRoleScreen) {
    // Not a piece of a dynamic suit.
    User().EquipBag.SetByPos(1, std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_旅人_长剑"))));
    // The forge is asked for, but no panel comes back because the role screen has taken its place.
    EXPECT_FALSE(Open(1));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::RoleInfoView));
    API().ViewMgr->Close(ViewList::RoleInfoView);
    RunSeconds(0.5f);

    // The piece leaves its slot while the forge is open.
    ASSERT_TRUE(Open(0));
    // Emptying the slot alone tells the forge nothing; the notice sent by Pushed makes it look at
    // its piece again.
    User().EquipBag.SetByPos(0, nullptr);
    Pushed();
    RunSeconds(0.5f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DynSuitForgeView));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::RoleInfoView));
}

class DynSuitEffectItemTipViewTest : public PlayerTest {
protected:
    DynSuitEffectItemTipViewTest() {
        User().ItemBag.SetMaxCount(120);
        // Three gems are exactly the price of one smelt, so taking a single one away is enough for
        // a refusal.
        User().ItemBag.SetByPos(4, std::make_shared<BagItem>(BagItem{ToInt(kRed), 3}));
        // Notices of this key are collected in mEvents, where the tests count the awards that were
        // flown.
        Watch({NotifyKeys::OnMainUIBarViewGetDropResult});
        RunSeconds(3);
    }

    Ref<DynSuitEffectItemTipMainPanel> Open() {
        API().ViewMgr->Open(
            ViewList::DynSuitEffectItemTipView,
            ViewParams::NotCloseOher(DynSuitEffectItemParams{.PosInBag = 4, .BagItem = *User().ItemBag.GetByPos(4)}));
        RunSeconds(0.5f);
        const auto view = API().ViewMgr->TryGetView<DynSuitEffectItemTipView>(ViewList::DynSuitEffectItemTipView);
        return view ? view->MainPanel : nullptr;
    }
    static bool IsOpen() { return API().ViewMgr->IsViewOpen(ViewList::DynSuitEffectItemTipView); }
};

TEST_F(DynSuitEffectItemTipViewTest, ASmeltRevealsItsAwardsInTurnFliesThemAndTheNextOpeningIsBlank) {
    AwardResultData award;
    // Two items and the gold make three cells in the end. The items take consecutive positions
    // from START_POS_ITEM on.
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{ToInt("材料_提档石"), 2});
    award.AwardDic.Set(AwardResultData::START_POS_ITEM + 1, BagItem{ToInt(kGold), 1});
    award.Gold = 600;
    Script<Calls::OnOpenDynSuitEffectItem>(Server::Ok(Calls::OnOpenDynSuitEffectItem::Reply{.Awards = award}));
    auto panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->CostCount(), 3);
    EXPECT_EQ(panel->TextTips->GetText(), "每次熔炼消耗3个");
    panel->Uix_OnClickOpenBtn();
    // Two frames are enough for the request and its reply, but too short for a second cell to
    // appear.
    RunFrames(2);
    ASSERT_TRUE(LastRequest<Calls::OnOpenDynSuitEffectItem>());
    EXPECT_EQ(LastRequest<Calls::OnOpenDynSuitEffectItem>()->Count.Value, 3);
    EXPECT_EQ(LastRequest<Calls::OnOpenDynSuitEffectItem>()->ItemID.Value, ToInt(kRed));
    // The gold is merged into a stack; a cell each 0.3 s, under the mask until the last.
    EXPECT_TRUE(panel->MaskObj->IsActive());
    EXPECT_THAT(panel->ShownCells(), testing::SizeIs(1));
    RunSeconds(RevealedAwardCell::kRevealSeconds);
    EXPECT_THAT(panel->ShownCells(), testing::SizeIs(2));
    // The first interval brought the second cell. Two more bring the third and then the end of the
    // reveal, when the mask goes and the button turns to confirming.
    RunSeconds(RevealedAwardCell::kRevealSeconds * 2);
    EXPECT_THAT(panel->ShownCells(), testing::SizeIs(3));
    EXPECT_FALSE(panel->MaskObj->IsActive());
    EXPECT_EQ(panel->State(), DynSuitEffectItemTipMainPanel::BtnState::Confirm);
    EXPECT_EQ(panel->TextBtn->GetText(), "确   定");

    // The same button now acts by its state: it sends no second smelt but starts the flight. Panel
    // and background hide at once, while the view itself closes only when the flight is over.
    panel->Uix_OnClickOpenBtn();
    EXPECT_FALSE(panel->Object().IsActive());
    EXPECT_FALSE(panel->clickBg->IsActive());
    // One notice for each award: the two items and the gold.
    EXPECT_THAT(mEvents, testing::SizeIs(3));
    RunSeconds(DynSuitEffectItemTipMainPanel::kFlySeconds + 0.5f);
    EXPECT_FALSE(IsOpen());

    panel = Open();
    ASSERT_TRUE(panel);
    // The flight switched the panel and its background off. The new opening has to switch them on
    // again, put the award panel away and return the button to its first state.
    EXPECT_TRUE(panel->Object().IsActive());
    EXPECT_TRUE(panel->clickBg->IsActive());
    EXPECT_FALSE(panel->GetAwardPanel->IsActive());
    EXPECT_EQ(panel->State(), DynSuitEffectItemTipMainPanel::BtnState::Open);
    EXPECT_EQ(panel->TextBtn->GetText(), "熔   炼");
}

TEST_F(DynSuitEffectItemTipViewTest, TooFewGemsOrARefusalSmeltNothingAndCloseAtOnce) {
    Script<Calls::OnOpenDynSuitEffectItem>(Server::Fail(10021));
    auto panel = Open();
    ASSERT_TRUE(panel);
    // The count drops after the tip was opened with three, so the refusal shows that the tap looks
    // at the bag as it is now.
    User().ItemBag.GetByPos(4)->Count = 2;
    panel->Uix_OnClickOpenBtn();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("赤帝星不足"));
    EXPECT_FALSE(LastRequest<Calls::OnOpenDynSuitEffectItem>());

    // With the price in the bag again the tap reaches the server, whose refusal is reported with
    // its number.
    User().ItemBag.GetByPos(4)->Count = 3;
    panel->Uix_OnClickOpenBtn();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("帝星熔炼失败:10021"));
    // The button has not moved on to confirming, as there is nothing to collect.
    EXPECT_EQ(panel->State(), DynSuitEffectItemTipMainPanel::BtnState::Open);
    EXPECT_FALSE(panel->GetAwardPanel->IsActive());
    // With no awards to fly, the view is gone within the half second and no notice was sent.
    API().ViewMgr->TryGetView<DynSuitEffectItemTipView>(ViewList::DynSuitEffectItemTipView)->Uix_OnCloseThisView();
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen());
    EXPECT_THAT(mEvents, IsEmpty());
}

}  // namespace
}  // namespace QZ::Game
