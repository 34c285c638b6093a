/*
 * Tests the item cells for bag, award and cost, and the short item tip. A cell is loaded from its
 * template, given an entry as a drop result or an item, and then asked which icon, frame and text
 * it shows. The same cell is often given several entries in turn, to see that nothing of an
 * earlier one stays where it should not.
 */
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/util/StringEx.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZCostItem.h"
#include "ui/tips/ItemTipsView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

class Cells : public GameTest {
protected:
    void SetUp() override { StartGame(Language::English); }

    template <class Cell>
    static Ref<Cell> Make(const std::string& name) {
        return LoadManager::LoadSceneobj("prefibs/" + name, API().MainPage)->Get<Cell>();
    }
    static bool Shows(const Ref<Image>& image, std::string_view icon) {
        // A hidden image may still hold the right sprite, so both are asked: that it is active,
        // and that its sprite is the one the icon manager gives for the name.
        return image->Object().IsActive() && image->GetSprite() == API().IconMgr->GetComAtlasImg(icon);
    }
    static std::shared_ptr<QZItemData> Sword(int quality, int pos = QZItemData::kInNoBag) {
        const auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(StringEx::ToInt("装备_旅人_长剑")));
        piece->Quality = quality;
        return std::make_shared<QZItemData>(pos, piece);
    }

    const DropResult kDiamonds{DropKind::Item, StringEx::ToInt("特殊物品_钻石"), 5};
};

TEST_F(Cells, AReusedBagCellShowsOnlyItsNewEntry) {
    const auto cell = Make<QZBagItem>("QZBagItem");
    cell->SetDataDropResult(kDiamonds);
    EXPECT_TRUE(Shows(cell->Face.ImgQuality, "bagitemui:q_6"));
    EXPECT_EQ(cell->Face.TextNumber->GetText(), "5");

    // The bag cell does not take a pet as an entry, so the 5 of the diamonds stays on show.
    cell->SetDataDropResult({DropKind::Pet, 1, 1});
    EXPECT_EQ(cell->Face.TextNumber->GetText(), "5");

    cell->OnInitItemData(Sword(1));
    EXPECT_FALSE(cell->Face.ImgQuality->Object().IsActive());
    EXPECT_EQ(cell->Face.TextNumber->GetText(), "");
}

TEST_F(Cells, APressDoesNotOutliveTheEntryThatAcceptedIt) {
    const auto cell = Make<QZBagItem>("QZBagItem");
    cell->IsCanClick = true;
    // Asks about the entry that the cell holds at the moment of the call, so the earlier press is
    // judged against the sword once the cell has been given it.
    const auto hasTip = [&] { return cell->Press().TipParams(cell->GetData<QZItemData>()).has_value(); };
    cell->SetDataDropResult(kDiamonds);
    Tap(cell->Object().Name());
    EXPECT_TRUE(hasTip());
    RunSeconds(0.5f);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::BagItemTipView));
    API().ViewMgr->Close(ViewList::BagItemTipView, ViewParams::NotCloseOher());
    RunSeconds(0.5f);

    cell->OnInitItemData(Sword(2));
    EXPECT_FALSE(hasTip());
    Tap(cell->Object().Name());
    EXPECT_FALSE(hasTip());
}

TEST_F(Cells, AnAwardUsesItsGivenIconOnceAndAParcelForOtherKinds) {
    const auto cell = Make<QZAwardItem>("QZAwardItem");
    cell->SetDefaltIconPath("itemicon:ts0002");
    cell->OnInitItemData(Sword(0));
    // The given icon serves the next entry only, here the sword; the diamonds after it show their
    // own.
    EXPECT_TRUE(Shows(cell->Face.Icon, "itemicon:ts0002"));
    EXPECT_TRUE(Shows(cell->Face.ImgQuality, "bagitemui:q_6"));

    cell->SetDataDropResult(kDiamonds);
    EXPECT_TRUE(Shows(cell->Face.Icon, "itemicon:ts0003"));
    EXPECT_TRUE(cell->GetShowNameAndCount().ends_with("*5"));

    cell->SetDataDropResult({DropKind::Helper, 1, 1});
    EXPECT_TRUE(Shows(cell->Face.Icon, "itemicon:ts1014"));
    EXPECT_EQ(cell->GetShowNameAndCount(), "");
}

TEST_F(Cells, ACostIsRedOnlyWhileThePlayerIsShort) {
    const auto cell = Make<QZCostItem>("QZCostItem");
    cell->SetDataDropResult(kDiamonds);
    // The player holds 0 of the 5 needed, so only the count held is red. At 5 of 5 the cost is
    // met, and one colour covers both counts.
    EXPECT_EQ(cell->Face.TextNumber->GetText(), "<color=#E30800>0</color><color=#F3F1D7>/5</color>");
    cell->SetCostLabelShow(5, 5);
    EXPECT_EQ(cell->Face.TextNumber->GetText(), "<color=#F3F1D7>5/5</color>");
}

// The cost cell writes both counts in full, however large, and they stay inside the cell, at its smallest size too.
TEST_F(Cells, ACostOfLargeCountsStaysInsideItsCell) {
    const auto cell = Make<QZCostItem>("QZCostItem");
    for (const float size : {160.0f, 120.0f}) {
        cell->Object().SetSize({size, size});
        // The pairs give the cost first, but the cell writes the count held first: the second pair
        // reads 1234567/99999, thirteen characters in a cell 120 wide.
        for (const auto& [cost, have] : {std::pair(6000, 439'500), std::pair(99'999, 1'234'567)}) {
            cell->SetCostLabelShow(cost, have);
            const auto& text = cell->Face.TextNumber;
            const platform::TextLayout& layout = text->Layout();
            EXPECT_TRUE(layout.Fits) << size << " " << text->PlainText();
            EXPECT_EQ(layout.Lines.size(), 1u) << size << " " << text->PlainText();
        }
    }
}

TEST_F(Cells, TheShortTipShowsOnePanelAndClosesForAnEmptyEntry) {
    const auto open = [&](std::shared_ptr<QZItemData> entry) {
        API().ViewMgr->Open(ViewList::ItemTipsView, ViewParams::NotCloseOher(ItemTipsViewParams{std::move(entry)}));
        RunSeconds(0.5f);
        return API().ViewMgr->GetOpenViewByKey(ViewList::ItemTipsView);
    };
    const auto view = open(QZItemData::FromDrop(kDiamonds));
    EXPECT_FALSE(view->Object().FindDescendant("ObjBtnDestroy")->IsActive());

    // Position 0 is given in place of the default kInNoBag. The view from the first call is read
    // again below, since opening the tip once more shows the new entry in the same screen.
    open(Sword(3, 0));
    Expect("Part Weapon");
    EXPECT_FALSE(view->Object().GetInChildren<ItemTipsPanel>()->Object().IsActive());
    Tap("\"Close\"");
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ItemTipsView));

    // An entry with a position but no item must not leave the tip open, so the lookup finds no
    // view.
    EXPECT_FALSE(open(std::make_shared<QZItemData>(0, std::shared_ptr<BagItem>())));
}

}  // namespace
}  // namespace QZ::Game
