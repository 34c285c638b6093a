// Bulk selling by quality, and the item tip that every item cell opens, for each kind of entry it is given.
#include <gmock/gmock.h>

#include "app/resources/LoadManager.h"
#include "features/equipment/BagItemTipView.h"
#include "features/equipment/EquipSellTipView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/util/StringEx.h"
#include "protocol/Equipment.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

// Makes a new sword on every call, so pieces put at different bag positions are separate objects
// and differ just in quality and lock.
std::shared_ptr<EquipItem> Piece(int quality, int lock = 0) {
    auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt("装备_旅人_长剑")));
    piece->Quality = quality;
    piece->LockFlag = lock;
    return piece;
}

// Checks the bulk-sale screen and the item tip through their panels, after filling the bag or
// building an entry by hand. Both are opened through the view manager, which needs game time to
// run before the view is looked up. Several tests keep a reference to the tip's main panel and
// open the tip again, so they depend on the same view being filled anew, and that is how they
// catch leftovers of the entry before.
class EquipSellAndItemTipsTest : public PlayerTest {
protected:
    EquipSellAndItemTipsTest() {
        User().EquipBag.SetMaxCount(120);
        RunSeconds(3);
    }

    Ref<EquipSellTipView> OpenSell() {
        API().ViewMgr->Open(ViewList::EquipSellTipView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<EquipSellTipView>(ViewList::EquipSellTipView);
    }
    // Hands the entry over in the view's params. Opening again while the tip is up is how the
    // tests change the entry it shows.
    Ref<BagItemTipView> OpenTip(BagItemTipViewParams params) {
        API().ViewMgr->Open(ViewList::BagItemTipView, ViewParams::NotCloseOher(std::move(params)));
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<BagItemTipView>(ViewList::BagItemTipView);
    }
};

TEST_F(EquipSellAndItemTipsTest, TheTotalCountsUnlockedPiecesOfTheTickedQualitiesOnly) {
    UserEquipBag& bag = User().EquipBag;
    bag.SetByPos(0, Piece(3));
    bag.SetByPos(1, Piece(3));
    bag.SetByPos(2, Piece(3, 1));
    bag.SetByPos(3, Piece(6));
    // The expected price comes from the same pricing call and TransKind as the screen uses, so a
    // change in the price tables doesn't break the test.
    const int each = Piece(3)->CalcSellPrice(User().TransKind);

    const auto sums = EquipSellTipViewUI::EquipSellMainPanel::GetEquipItemByQuality(bag, User().TransKind);
    // Two of the three quality 3 pieces count, since the third is locked. The quality 6 piece gets
    // no entry at all, not one with a zero.
    EXPECT_EQ(sums, (std::map<int, int>{{3, 2 * each}}));

    auto& panel = *OpenSell()->MainPanel;
    const auto toggles = panel.Toggles();
    ASSERT_GE(toggles.size(), 4u);
    std::vector<int> offered;
    // Toggles may exist without being shown, so the list of offered qualities is taken from the
    // active ones.
    for (const auto& toggle : toggles)
        if (toggle->Object().IsActive()) offered.push_back(toggle->Quality());
    EXPECT_THAT(offered, testing::ElementsAre(2, 3, 4, 5));

    // Index 1 is quality 3, the second of the qualities 2 to 5, so ticking it brings in the two
    // unlocked pieces.
    toggles[1]->Toggle->SetOn(true);
    EXPECT_EQ(panel.CurPrice(), 2 * each);
    // Unticking has to take the quality out of the selection as well as its price out of the
    // total.
    toggles[1]->Toggle->SetOn(false);
    EXPECT_EQ(panel.CurPrice(), 0);
    EXPECT_TRUE(panel.SelectQualitys().empty());
}

TEST_F(EquipSellAndItemTipsTest, SellingSendsTheTickedQualitiesAndAReopenedScreenStartsClear) {
    Script<Calls::OnSellSelectEquipItem>(Server::Ok(Calls::OnSellSelectEquipItem::Reply{.Money = 0}));
    // Subscribed before anything is sold, so that the drop event would be recorded in mEvents if
    // it came.
    Watch({NotifyKeys::OnMainUIBarViewGetDropResult});
    auto view = OpenSell();
    // With no quality ticked, the button sends nothing and leaves the screen open.
    view->MainPanel->Uix_OnClickSellBtn();
    RunSeconds(0.2f);
    EXPECT_FALSE(LastRequest<Calls::OnSellSelectEquipItem>());
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::EquipSellTipView));

    const auto toggles = view->MainPanel->Toggles();
    // Ticks quality 4, then 2, then takes 4 back. What goes to the server is {2}, so it follows
    // the toggles as they stand at the tap, not the taps made before.
    toggles[2]->Toggle->SetOn(true);
    toggles[0]->Toggle->SetOn(true);
    toggles[2]->Toggle->SetOn(false);
    view->MainPanel->Uix_OnClickSellBtn();
    // Checked before any time passes: the screen closes on the tap itself and doesn't wait for the
    // reply.
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::EquipSellTipView));
    RunSeconds(0.3f);
    ASSERT_TRUE(LastRequest<Calls::OnSellSelectEquipItem>());
    EXPECT_EQ(LastRequest<Calls::OnSellSelectEquipItem>()->Qualitys.Value, std::vector<int>{2});
    // Nothing earned, nothing flies.
    EXPECT_TRUE(mEvents.empty());

    // The selection made before the sale must not come back with the screen, neither in the
    // toggles nor in the total.
    view = OpenSell();
    for (const auto& toggle : view->MainPanel->Toggles()) EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(view->MainPanel->CurPrice(), 0);
}

TEST_F(EquipSellAndItemTipsTest, AFormulaOrATreasureWinsOverTheEntry) {
    const auto item = std::make_shared<QZItemData>(0, std::make_shared<BagItem>(BagItem{ToInt("宝石_红玉_1"), 1}));
    int firstTreasure = 0;
    // The walk goes through the whole table; the guard keeps the first key that isn't zero, since
    // zero stands here for "none found yet".
    Tables().ForAllTable(TableDef::OfflineTreasure, [&](int key, const TabRow&) {
        if (!firstTreasure) firstTreasure = key;
    });
    ASSERT_NE(firstTreasure, 0);

    // Gives both a gem and a treasure. The treasure's layout has to win and the gem's cell must
    // stay out of sight.
    auto view = OpenTip({.Item = item, .BagKind = TypeBagKind::Item, .OfflineTreasureID = firstTreasure});
    auto& panel = *view->MainPanel;
    EXPECT_TRUE(panel.ObjAlchemy->IsActive());
    // On this path the award cell may not have been made yet, so a null one passes too. After the
    // gem is shown below, it must exist.
    EXPECT_FALSE(panel.mAwardItem && panel.mAwardItem->Object().IsActive());
    EXPECT_THAT(panel.DesBox->TextDes->GetText(), testing::HasSubstr("消耗点数："));

    // The same gem without the treasure, in the panel kept from above: the treasure layout goes
    // and the item layout takes its place.
    view = OpenTip({.Item = item, .BagKind = TypeBagKind::Item});
    EXPECT_FALSE(panel.ObjAlchemy->IsActive());
    EXPECT_TRUE(panel.mAwardItem->Object().IsActive());
    EXPECT_EQ(panel.TextName->GetText(),
              Tables().GetTableString(TableDef::ITEM, ToInt("宝石_红玉_1"), TABItem::ShowName));
    // The gem adds attack, and its access text follows its description.
    EXPECT_TRUE(panel.AttrBox->Object().IsActive());
    EXPECT_THAT(panel.DesBox->TextDes->GetText(), testing::HasSubstr("获取途径："));
}

TEST_F(EquipSellAndItemTipsTest, NothingOfThePreviousEntryStaysForKindsWithoutALayout) {
    const auto gem = std::make_shared<QZItemData>(0, std::make_shared<BagItem>(BagItem{ToInt("宝石_红玉_1"), 1}));
    auto& panel = *OpenTip({.Item = gem, .BagKind = TypeBagKind::Item})->MainPanel;
    ASSERT_TRUE(panel.DesBox->Object().IsActive());

    for (const TypeBagKind kind : {TypeBagKind::Ride, TypeBagKind::StarSoul, TypeBagKind::HeadFrame}) {
        // The entry carries a plain string, and for these three kinds the tip must show no name,
        // cell or description.
        OpenTip({.Item = std::make_shared<QZItemData>(0, std::string("headframeicon:1000")), .BagKind = kind});
        EXPECT_FALSE(panel.DesBox->Object().IsActive()) << static_cast<int>(kind);
        EXPECT_FALSE(panel.mAwardItem->Object().IsActive()) << static_cast<int>(kind);
        EXPECT_EQ(panel.TextName->GetText(), "");
        // Puts the gem back, so the next kind, and the pet after the loop, start from a filled
        // panel. Without this the later rounds would find it blank already and prove nothing.
        OpenTip({.Item = gem, .BagKind = TypeBagKind::Item});
    }
    // A pet without a spirit range shows its cell and its place, and nothing of the gem.
    auto pet = std::make_shared<PetItem>();
    // The id is made from a name meant to match no pet, which leaves the tip without a spirit
    // range to describe.
    pet->PetID = ToInt("没有这只战宠");
    OpenTip({.Item = std::make_shared<QZItemData>(0, pet), .BagKind = TypeBagKind::Pet});
    EXPECT_FALSE(panel.DesBox->Object().IsActive());
    EXPECT_EQ(panel.TextName->GetText(), "");
    EXPECT_EQ(panel.TextPart->GetText(), "战援");
}

// A gem's few lines stand in a panel of their height, all of them in sight, not in the template's tallest one.
TEST_F(EquipSellAndItemTipsTest, TheTipIsAsTallAsWhatItShows) {
    const auto gem = std::make_shared<QZItemData>(0, std::make_shared<BagItem>(BagItem{ToInt("宝石_红玉_1"), 1}));
    const auto view = OpenTip({.Item = gem, .BagKind = TypeBagKind::Item});
    // The height must lie from 640 up to, but not including, 1280. The content must also fit in
    // the scroll area, so a panel that is short because it cuts lines off would fail.
    const float height = view->TipPanel->Size().y;
    EXPECT_LT(height, 1280);
    EXPECT_GE(height, 640);
    EXPECT_LE(view->RTFContent->Size().y, view->Scroll->Object().Size().y) << "nothing of it is scrolled away";
}

TEST_F(EquipSellAndItemTipsTest, EquipmentOfTheLowestQualityIsNamedInTheTopColour) {
    // Quality 1 is the case where the name's colour does not follow the piece's own quality: the
    // tip shows it in the colour of Violet.
    const auto piece = Piece(1);
    auto& panel = *OpenTip({.Item = std::make_shared<QZItemData>(0, piece), .BagKind = TypeBagKind::Equip})->MainPanel;
    EXPECT_EQ(panel.TextName->GetColor(), DEFQuality::GetQualityColor(DEFQuality::Violet));
    EXPECT_TRUE(panel.ObjPrice->IsActive());
    EXPECT_TRUE(panel.AttrBox->Object().IsActive());
    EXPECT_THAT(panel.AttrBox->TextComAttr->GetText(), testing::HasSubstr(" +"));
}

TEST_F(EquipSellAndItemTipsTest, AnAwardCellOpensTheTipOfEachEntryItIsGiven) {
    // Made without a parent, so the test has to destroy it itself at the end.
    auto cell = API().LoadMgr->Instantiate<QZAwardItem>(nullptr);
    // Fills the same cell again and taps it: press first, then click, both with one event at one
    // position. The tip needs the half second to open.
    const auto tapWith = [&](std::shared_ptr<QZItemData> entry) {
        cell->OnInitItemData(std::move(entry));
        PointerEvent press;
        press.Position = {10, 700};
        cell->OnPointerDown(press);
        cell->OnPointerClick(press);
        RunSeconds(0.5f);
        return API().ViewMgr->TryGetView<BagItemTipView>(ViewList::BagItemTipView);
    };
    auto tip = tapWith(std::make_shared<QZItemData>(2, Piece(3)));
    // The view and its being open are checked separately, since the lookup alone does not state
    // that the tip is on show.
    ASSERT_TRUE(tip && API().ViewMgr->IsViewOpen(ViewList::BagItemTipView));
    EXPECT_FALSE(tip->MainPanel->TextPart->GetText().empty());

    // A gem straight after a sword: the part name and the price of the sword must be gone from the
    // tip.
    tip = tapWith(std::make_shared<QZItemData>(0, std::make_shared<BagItem>(BagItem{ToInt("宝石_红玉_1"), 1})));
    EXPECT_EQ(tip->MainPanel->TextPart->GetText(), "");
    EXPECT_FALSE(tip->MainPanel->ObjPrice->IsActive());
    cell->Object().Destroy();
}

}  // namespace
}  // namespace QZ::Game
