// The companion screen over a role's record: the bag's order and tabs, its cells made in batches as the list is
// pulled past its end, the remembered page, the level-up hint's choice, the suit pages' columns and button row, and
// a list routine whose screen is destroyed meanwhile.
#include "features/companions/HelperBagView.h"

#include <gmock/gmock.h>

#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "protocol/Pets.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::ElementsAre;

// Places 1-4 and 5-16 of the sample companions.
constexpr const char* kFighters[] = {"援助_勇者_艾达", "援助_魔女_薇丝珀", "援助_射手_琳恩", "援助_神官_塞拉"};
constexpr const char* kSupporters[] = {"援助_教师_玛格达", "援助_侠盗_雀儿", "援助_刺客_夜见", "援助_学者_奥莉芙"};

// Builds a bag record with only the three fields that these tests vary; the level defaults to 1,
// which matters only to the hint test.
std::shared_ptr<HelperItem> Companion(std::string_view key, int quality, int level = 1) {
    auto helper = std::make_shared<HelperItem>();
    helper->HelperID = ToInt(key);
    helper->Quality = quality;
    helper->Level = level;
    return helper;
}

// Gives each test a role of level 20 with a bag of 999 places, so positions as high as 29 can be
// filled without further set-up.
class HelperBagViewTest : public PlayerTest {
protected:
    HelperBagViewTest() {
        User().Level = 20;
        User().Work = UserWork::战士;
        User().HelperBag.SetMaxCount(999);
        // The common cells load a moment after start-up.
        RunSeconds(3);
    }

    // Opens the screen with the others closed and lets a second pass, enough for the list to make
    // its first cells. The result is a Ref that turns false once the screen is destroyed, so a
    // test can hold it across a close.
    Ref<HelperBagView> Open() {
        API().ViewMgr->Open(ViewList::HelperBagView, ViewParams::CloseOther());
        RunSeconds(1);
        return API().ViewMgr->TryGetView<HelperBagView>(ViewList::HelperBagView);
    }

    // The bag positions that the shown cells hold, in grid order.
    static std::vector<int> Shown(const HelperBagPartUI& bag) {
        // Cells are reused between lists and the surplus is only hidden, so inactive ones must be
        // skipped here; their positions may belong to an earlier list.
        std::vector<int> positions;
        for (const auto& cell : bag.CollectCells())
            if (cell->Object().IsActive()) positions.push_back(cell->PosInBag());
        return positions;
    }
};

// The first tab sorts by place, then by higher quality, then by later position. Positions 1, 2 and
// 3 hold the first fighter: 2 leads with quality 5, and of the two with quality 3 the later one,
// 3, precedes 1. Position 0 holds the second fighter and comes last despite its equal quality.
TEST_F(HelperBagViewTest, EachTabListsItsPlacesByPlaceQualityAndLaterPositionLeavingOutPetSupporters) {
    UserHelperBag& bag = User().HelperBag;
    bag.SetByPos(0, Companion(kFighters[1], 3));
    bag.SetByPos(1, Companion(kFighters[0], 3));
    bag.SetByPos(2, Companion(kFighters[0], 5));
    bag.SetByPos(3, Companion(kFighters[0], 3));
    bag.SetByPos(4, Companion(kSupporters[0], 4));
    bag.SetByPos(5, Companion(kFighters[3], 6));
    // Naming the companion of position 5 as a pet's supporter takes her out of the list. With
    // quality 6 she is the best in the bag, so her absence cannot come from the sorting.
    User().PetHelper.AllList[0].HelperID = ToInt(kFighters[3]);

    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->EquipPart->CurSelBtnID(), 1);
    EXPECT_THAT(Shown(*view->BagPart), ElementsAre(2, 3, 1, 0));

    // The argument is not the button's ID: 1 selects button 2 here, while 3 selects button 3 in
    // the pet test below.
    view->BagPart->SwtichTab(1);
    RunSeconds(0.5f);
    EXPECT_EQ(view->EquipPart->CurSelBtnID(), 2);
    EXPECT_THAT(Shown(*view->BagPart), ElementsAre(4));
}

TEST_F(HelperBagViewTest, CellsComeInBatchesOfTwentyAsTheListIsPulledPastItsEndAtMostEveryOneAndAHalfSeconds) {
    // All 30 are fighters, so they share the first tab and none is lost to the filter when cells
    // are counted.
    for (int pos = 0; pos < 30; ++pos) User().HelperBag.SetByPos(pos, Companion(kFighters[pos % 4], 2 + pos % 4));
    const auto view = Open();
    HelperBagPartUI& bag = *view->BagPart;
    EXPECT_EQ(bag.CollectCells().size(), 20u);
    EXPECT_EQ(bag.CurCount(), 20);

    // A negative y means that the list was pulled past its end. The second batch is cut to what is
    // left: 20 cells exist, 10 companions remain, so the count ends at 30 and not 40.
    bag.ScrollCreateHelperItem({0, -0.2f});
    EXPECT_EQ(bag.CurCount(), 30);
    EXPECT_EQ(bag.CollectCells().size(), 30u);
    EXPECT_EQ(Shown(bag).size(), 30u);

    // A shorter list reuses the cells and hides the rest; pulling again at once makes none.
    for (int pos = 7; pos < 30; ++pos) User().HelperBag.SetByPos(pos, nullptr);
    bag.RefreshBag();
    RunSeconds(0.5f);
    // This pull comes half a second after the previous one, within the one and a half seconds that
    // must separate two batches, and the 7 remaining companions already have cells.
    bag.ScrollCreateHelperItem({0, -0.2f});
    EXPECT_EQ(bag.CollectCells().size(), 30u);
    EXPECT_EQ(Shown(bag).size(), 7u);
    EXPECT_EQ(HelperBagPartUI::BatchSize(0), 20);
    // The batch is not fixed at 20: an argument of 22 yields 23.
    EXPECT_EQ(HelperBagPartUI::BatchSize(22), 23);
}

TEST_F(HelperBagViewTest, TheAdventurePageKeepsThePageUntilTheBarOpensAnotherScreen) {
    // The only companion is a supporter, so she shows on page 2 alone; seeing position 0 after the
    // return proves that the list was restored along with the button.
    User().HelperBag.SetByPos(0, Companion(kSupporters[1], 3));
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
    RunSeconds(1);
    auto view = Open();
    view->BagPart->SwtichTab(1);
    RunSeconds(0.5f);
    // Must be sent while page 2 is still selected, since the page current at this moment is the
    // one to be kept.
    API().NotifyMgr->Notify(NotifyKeys::OnSaveHelperBagIndex);
    API().ViewMgr->Open(ViewList::MainView, ViewParams::NotCloseOher());
    RunSeconds(1);
    view = Open();
    EXPECT_EQ(view->EquipPart->CurSelBtnID(), 2);
    EXPECT_THAT(Shown(*view->BagPart), ElementsAre(0));
}

TEST_F(HelperBagViewTest, AListWhoseScreenIsDestroyedMeanwhileEndsWithoutTouchingIt) {
    for (int pos = 0; pos < 12; ++pos) User().HelperBag.SetByPos(pos, Companion(kFighters[pos % 4], 3));
    const auto view = Open();
    ASSERT_TRUE(view);
    view->BagPart->RefreshBag();
    // Hiding destroys it ("调试释放界面_HelperBagView" is 1), before the list's wait ends.
    EXPECT_TRUE(view->DestroyOnHide);
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
    // Runs past the list's wait after the screen is gone, so a routine that still used its cells
    // would do so here.
    RunSeconds(1);
    EXPECT_FALSE(view);
    EXPECT_FALSE(API().ViewMgr->TryGetView<HelperBagView>(ViewList::HelperBagView));
}

// The candidates are indices into the given list, not the place numbers paired with the
// companions: places 12 and 13 give index 1 for the companion of quality 5.
TEST_F(HelperBagViewTest, TheHintBobsOnlyTheBestQualityAmongThoseThatCanLevel) {
    // Gold and shakes are supplied so that cost does not rule out the level 3 companions.
    User().CurGold = 1000;
    User().ItemBag.SetMaxCount(10);
    User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{ToInt("通用物品_援助_奶昔_a2mwc"), 10}));
    const auto five = Companion(kFighters[0], 5, 3);
    const auto four = Companion(kFighters[1], 4, 3);
    const auto top = Companion(kFighters[2], 6, 200);
    const auto ahead = Companion(kFighters[3], 6, 40);
    EXPECT_THAT(HelperEquipPartUI::LevelUpCandidates(User(), {{12, four.get()}, {13, five.get()}}), ElementsAre(1));
    // The two of quality 6 are at levels 200 and 40, above the role's 20, so they cannot level and
    // must not raise the bar for the others; index 2 wins with quality 5.
    EXPECT_THAT(HelperEquipPartUI::LevelUpCandidates(User(), {{12, top.get()}, {13, ahead.get()}, {14, five.get()}}),
                ElementsAre(2));
    // One empty place suppresses the hint altogether, even though the other companion could level.
    EXPECT_TRUE(HelperEquipPartUI::LevelUpCandidates(User(), {{12, nullptr}, {13, five.get()}}).empty());
}

TEST_F(HelperBagViewTest, SuitPagesSpreadMembersOverThreeColumnsAndTheButtonRowSlides) {
    // Names are dealt out in turn, the index modulo 3 choosing the column. Seven names fill three
    // lines on the left and two elsewhere; the trailing break on the shorter columns keeps all
    // three at equal line counts.
    const auto columns = HelperEquipSuitCell::SpreadNames({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_EQ(columns.Left, "a\r\nd\r\ng");
    EXPECT_EQ(columns.Center, "b\r\ne\r\n");
    EXPECT_EQ(columns.Right, "c\r\nf\r\n");
    // The last argument is the row's present offset, so these calls follow one another: 0 to -204,
    // to -102, and back to 0. A button that needs no movement gives nullopt, not the same offset.
    EXPECT_EQ(HelperEquipSuitPageBtn::SlideTarget(8, 11, 0), -204.f);
    EXPECT_EQ(HelperEquipSuitPageBtn::SlideTarget(3, 11, -204), -102.f);
    EXPECT_EQ(HelperEquipSuitPageBtn::SlideTarget(1, 11, -102), 0.f);
    EXPECT_EQ(HelperEquipSuitPageBtn::SlideTarget(1, 11, 0), std::nullopt);

    // The sample's four companion suits follow the slots' page in their order.
    const auto view = Open();
    view->BagPart->SwtichTab(1);
    RunSeconds(0.5f);
    std::vector<int> sorts;
    for (const auto& page : view->EquipPart->SuitPages()) sorts.push_back(page.SortValue);
    EXPECT_THAT(sorts, ElementsAre(-1, 1, 2, 3, 4));
}

TEST_F(HelperBagViewTest, OnPage3APetsPlaceListsTheCompanionsThatFitItAndATapPutsHerThere) {
    User().HelperBag.SetByPos(0, Companion(kFighters[0], 4));
    User().HelperBag.SetByPos(1, Companion(kSupporters[0], 4));
    auto pet = std::make_shared<PetItem>();
    pet->PetID = ToInt("战宠_灯狐_w7yh4");
    pet->Level = 3;
    // The pet must be in place before the screen opens, as page 3 offers the places of the pet's
    // supporters.
    User().UserPetBag.CurPet1 = pet;
    Script<Calls::OnWearPetHelper>(Server::Ok());

    const auto view = Open();
    ASSERT_TRUE(view);
    view->BagPart->SwtichTab(3);
    RunSeconds(0.5f);
    ASSERT_EQ(view->EquipPart->CurSelBtnID(), 3);
    ASSERT_TRUE(view->EquipPart->PetPart);
    HelperPetHelperBox& box = *view->EquipPart->PetPart->PetHelperBox;
    // A supporting place: the bag shows the supporters, and page 3 stays.
    ASSERT_TRUE(box.CellAt(11));
    box.OnClickHelperItemCell(*box.CellAt(11));
    RunSeconds(0.5f);
    EXPECT_EQ(view->EquipPart->CurSelBtnID(), 3);
    EXPECT_THAT(Shown(*view->BagPart), ElementsAre(1));
    // The fighting place: the fighters; a tap on one sends her there instead of opening her detail.
    box.OnClickHelperItemCell(*box.CellAt(1));
    RunSeconds(0.5f);
    EXPECT_EQ(view->EquipPart->CurSelBtnID(), 3);
    EXPECT_THAT(Shown(*view->BagPart), ElementsAre(0));
    // The argument is a bag position, while the place comes from the last tap in the box: position
    // 0 gives the companion's ID and cell 1 gives WearPos.
    API().NotifyMgr->Notify(NotifyKeys::OnHelperBagClickBagItem, 0);
    RunSeconds(0.5f);
    const auto sent = LastRequest<Calls::OnWearPetHelper>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent->WearPos, 1);
    EXPECT_EQ(*sent->HelperID, ToInt(kFighters[0]));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HelperItemTipsView));
}

}  // namespace
}  // namespace QZ::Game
