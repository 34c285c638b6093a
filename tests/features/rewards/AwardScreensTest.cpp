// The screens that show awards: the pushed award, the shared get-award screen and its flying icons.
#include "features/rewards/AwardView.h"
#include "features/rewards/CommonGetAwardView.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "protocol/Companions.h"
#include "tables/store/TableDef.h"
#include "tests/features/rewards/RewardsTest.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/effects/GetAwardItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {
namespace {

using Server::Ok;

class AwardScreensTest : public RewardsTest {};

TEST_F(AwardScreensTest, APushedAwardListsGoodsThenCompanionsAndANewPushReplacesTheCells) {
    Push("OnGetAward",
         {{"DropID", 5}, {"Awards", Award({kCompass, kCompass, kParcel}, 2, 1, {Companion(0), Companion(4)})}});
    // Eight cells a frame: the second companion waits for the layout of the first eight.
    RunFrames(4);
    auto view = OpenView<AwardView>(ViewList::AwardView);
    ASSERT_TRUE(view);
    // The three ids give the Item cells, and the counts 2 and 1 give two Equip cells and one Pet:
    // six cells in the goods list, with the companions in a list of their own.
    EXPECT_THAT(Names(view->RTFList), testing::ElementsAre("Item", "Item", "Item", "Equip", "Equip", "Pet"));
    EXPECT_THAT(Names(view->RTFHelperList), testing::ElementsAre("Helper", "Helper"));
    // The y of the companion list falls as it moves down. For a goods list 300 units high it may
    // be at most -300 - kListGap + 0.5, where the half unit allows for rounding.
    EXPECT_LE(view->RTFHelperList->AnchoredPosition().y, -AwardView::kListGap - view->RTFList->Size().y + 0.5f);

    // Pushed again before the first fill has finished, only the second award shows.
    Push("OnGetAward", {{"Awards", Award({kCompass}, 0, 0, std::vector<HelperItem>(9, Companion(0)))}});
    // No frame runs between the two pushes. If the fill of the first award went on, its nine
    // companions would turn up in the helper list, which has to be empty below.
    Push("OnGetAward", {{"Awards", Award({kParcel})}});
    RunFrames(6);
    view = OpenView<AwardView>(ViewList::AwardView);
    EXPECT_THAT(Names(view->RTFList), testing::ElementsAre("Item"));
    EXPECT_TRUE(Names(view->RTFHelperList).empty());

    AwardResultData money;
    money.Gold = 100;
    money.Exp = 50;
    // Gold and experience alone make no cells on this screen, and the parcel's cell from the push
    // before must be gone too, so both lists end with no children.
    Push("OnGetAward", {{"Awards", money}});
    RunFrames(4);
    EXPECT_EQ(view->RTFList->ChildCount() + view->RTFHelperList->ChildCount(), 0);
}

TEST_F(AwardScreensTest, ADuplicateCompanionIsTakenOverAtOnceAndAnotherOnlyLogged) {
    Script<Calls::OnReplaceHelperData>(Ok());
    Push("OnGetAward", {{"Awards", Award({}, 0, 0, {Companion(0), Companion(31)})}});
    RunFrames(4);
    const auto view = OpenView<AwardView>(ViewList::AwardView);
    const auto cells = view->RTFHelperList->Children();
    ASSERT_EQ(cells.size(), 2u);
    // The click that must send nothing comes first, since after the other one LastRequest would
    // hold a request anyway. The half second gives an unwanted request time to go out.
    cells[0]->Get<QZHelperBagItem>()->BindClick();
    RunSeconds(0.5f);
    EXPECT_FALSE(LastRequest<Calls::OnReplaceHelperData>());
    cells[1]->Get<QZHelperBagItem>()->BindClick();
    RunSeconds(0.5f);
    const auto sent = LastRequest<Calls::OnReplaceHelperData>();
    ASSERT_TRUE(sent);
    // The 31 handed to Companion comes back as the key to replace, whereas the companion made with
    // 0 had nothing to take over.
    EXPECT_EQ(sent->ReplaceKey, 31);
    EXPECT_EQ(*sent->Replace, 1);
}

TEST_F(AwardScreensTest, TheBoxFitsWhatItHoldsUnderAFixedTopAndCentresAShortRow) {
    // A big award fills the box to its full height, and its lists scroll within it.
    Push("OnGetAward",
         {{"Awards", Award(std::vector<int>(25, kCompass), 0, 0, std::vector<HelperItem>(4, Companion(0)))}});
    RunFrames(6);
    const auto view = OpenView<AwardView>(ViewList::AwardView);
    ASSERT_TRUE(view);
    // This box, filled by 29 cells, gives the top edge and the full height that the short award is
    // measured against.
    const Rect full = ScreenRectOf(*view->RTFPanel);
    EXPECT_GT(view->ScrollContent->Size().y, view->ScrollContent->Parent()->Size().y);

    // Two cells: a box no higher than they need, from the same top, with the cells in its middle.
    Push("OnGetAward", {{"Awards", Award({kCompass, kParcel})}});
    RunFrames(6);
    const Rect box = ScreenRectOf(*view->RTFPanel);
    // Screen y grows upwards, so Max.y is the top edge and Min.y the bottom one.
    EXPECT_NEAR(box.Max.y, full.Max.y, 0.5f);
    EXPECT_LT(box.Height(), full.Height() / 2);
    const auto cells = view->RTFList->Children();
    ASSERT_EQ(cells.size(), 2u);
    const Rect first = ScreenRectOf(*cells[0]);
    const Rect last = ScreenRectOf(*cells[1]);
    // The row is centred when the space left of the first cell equals the space right of the last.
    EXPECT_NEAR(first.Min.x - box.Min.x, box.Max.x - last.Max.x, 0.5f);
    // The bottom of the scroll area has to lie between the box's bottom and the cells' bottom: any
    // lower and it would stick out of the box, any higher and it would cut the cells off.
    EXPECT_GE(ScreenRectOf(*view->ScrollContent->Parent()).Min.y, box.Min.y);
    EXPECT_LE(ScreenRectOf(*view->ScrollContent->Parent()).Min.y, first.Min.y);
}

TEST_F(AwardScreensTest, AOneRowBoxEndsAboveWhereTheLineOfANewLevelAndItsGainsEndTheirRiseOnEveryScreenShape) {
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        Push("OnGetAward", {{"Awards", Award({kCompass, kParcel})}});
        RunFrames(6);
        const auto view = OpenView<AwardView>(ViewList::AwardView);
        ASSERT_TRUE(view);
        API().SysMessage_Green("等级提升到 73");
        const auto messages = API().MainPage->Find("SysMessageView");
        const auto line = messages->FindDescendant("Root")->Child(0);
        RunSeconds(1.15f);  // nearly at the top of its rise
        ASSERT_TRUE(line->IsActive());
        const Rect box = ScreenRectOf(*view->RTFPanel);
        // The top of the line, near the end of its rise, is still below the bottom of the box, so
        // the two never overlap on the way up.
        EXPECT_LT(ScreenRectOf(*line).Max.y, box.Min.y) << height;
        // Under the top bar and the broadcast line.
        EXPECT_LE(box.Max.y, height - 262 + 0.5f) << height;
        RunSeconds(1);

        // The gains rise further, each to the same height.
        API().SysMessage_Attr("物防+1794");
        const auto gain = messages->FindDescendant("Mask")->Child(0);
        RunSeconds(1.25f);
        ASSERT_TRUE(gain->IsActive());
        EXPECT_LT(ScreenRectOf(*gain).Max.y, box.Min.y) << height;
        RunSeconds(1);
        // Closing the view makes the next round open it afresh at the new screen height.
        API().ViewMgr->Close(ViewList::AwardView);
        RunFrames(2);
    }
    // The screen size is static state that outlives the test, so a tall shape left here would
    // change the layout in tests that run later.
    platform::Screen::SetSize(540, 960);
}

class CommonGetAwardViewTest : public RewardsTest {
protected:
    // Opens the screen over whatever is already open and returns after a single frame, when the
    // cells are still being revealed one by one. Callers that need them all run on for
    // kRevealSeconds per cell. An award of nullopt is passed on as such, which is not the same as
    // an award with nothing in it.
    Ref<CommonGetAwardView> Open(std::optional<AwardResultData> award, bool eventEnd = false) {
        API().ViewMgr->Open(ViewList::CommonGetAwardView, ViewParams::NotCloseOher(CommonAwardParams{
                                                              .Awards = std::move(award), .isEventEnd = eventEnd}));
        RunFrames();
        return OpenView<CommonGetAwardView>(ViewList::CommonGetAwardView);
    }
    static std::vector<int> ShownIds(const CommonGetAwardView& view) {
        std::vector<int> ids;
        for (const auto& cell : view.ShownCells()) ids.push_back(cell->ShownId());
        return ids;
    }
    static int Flying(const CommonGetAwardView& view) {
        // Hidden icons are skipped, so the count covers just those in flight at this moment.
        return int(view.commonGetAwardFlyView->Object().GetAllInChildren<GetAwardItem>(Hidden::Skip).size());
    }
};

TEST_F(CommonGetAwardViewTest, GoldAndExperienceBecomeCellsAndTheBetterQualityComesFirst) {
    AwardResultData award = Award({kCompass, kParcel}, 0, 1);
    // Gold and experience are amounts and not goods, yet each becomes a cell here: compass,
    // parcel, one pet, gold and experience make the five expected below.
    award.Gold = 100;
    award.Exp = 50;
    auto view = Open(award);
    ASSERT_TRUE(view);
    // The mask is up while cells are being revealed and goes once the last one shows.
    EXPECT_TRUE(view->ObjMask->IsActive());
    RunSeconds(0.2f);
    EXPECT_EQ(view->ShownCells().size(), 1u);
    RunSeconds(5 * RevealedAwardCell::kRevealSeconds);
    EXPECT_FALSE(view->ObjMask->IsActive());
    const std::vector<int> ids = ShownIds(*view);
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_THAT(ids, testing::UnorderedElementsAre(kCompass, kParcel, Key("战宠_灯狐_w7yh4"), SpecialItem::GoldID(),
                                                   SpecialItem::ExpID()));
    std::vector<int> qualities;
    for (const EventItem& entry : RevealedAwardCell::Entries(award)) qualities.push_back(entry.SortQuality);
    // Equal neighbours pass, so qualities 5, 3, 3, 1 are in order while 3, 5 are not.
    EXPECT_TRUE(std::ranges::is_sorted(qualities, std::greater<>()));
}

// An event's chest leads back to the adventure page, one opened on a dimension trip to the trip's map.
TEST_F(CommonGetAwardViewTest, AnEventsChestLeadsBackToItsAdventureOrToTheTripsMap) {
    for (const bool onTrip : {false, true}) {
        // The main page is closed beforehand, so finding it open at the end proves that confirming
        // opened it. On a trip it has to stay closed while the trip's map remains.
        API().ViewMgr->Close(ViewList::MainView);
        if (onTrip) API().ViewMgr->Open(ViewList::CountryTripsView, ViewParams::CloseOther());
        RunSeconds(0.5f);
        const auto view = Open(Award({kCompass}, 0, 0), true);
        ASSERT_TRUE(view);
        RunSeconds(1);
        view->Uix_OnClickConfirmBtn();
        RunSeconds(1);
        EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView));
        EXPECT_EQ(API().ViewMgr->IsViewOpen(ViewList::MainView), !onTrip) << onTrip;
        EXPECT_EQ(API().ViewMgr->IsViewOpen(ViewList::CountryTripsView), onTrip) << onTrip;
    }
}

TEST_F(CommonGetAwardViewTest, TheBoxIsAsHighAsItsRowsNeedUnderAFixedTopWithConfirmAsFarBelow) {
    // Fifteen awards fill the box as far down as the screen lets it.
    const auto view = Open(Award(std::vector<int>(15, kCompass)));
    ASSERT_TRUE(view);
    const SceneObject& frame = *view->ObjGetAward->Find("Frame");
    const SceneObject& confirm = *view->ObjGetAward->Find("Confirm");
    RunFrames(2);
    const Rect full = ScreenRectOf(frame);
    // The distance from the bottom of the box to the top of the button, kept to compare with the
    // smaller box.
    const float gap = full.Min.y - ScreenRectOf(confirm).Max.y;

    // Three awards: a box of one row from the same top, its cells inside it, and the button as far below it.
    view->SetMainPanel(Award({kCompass, kParcel, kCompass}));
    RunSeconds(3 * RevealedAwardCell::kRevealSeconds + 0.1f);
    const Rect box = ScreenRectOf(frame);
    EXPECT_NEAR(box.Max.y, full.Max.y, 0.5f);
    EXPECT_LT(box.Height(), full.Height());
    ASSERT_EQ(view->ShownCells().size(), 3u);
    for (const auto& cell : view->ShownCells()) {
        const Rect place = ScreenRectOf(cell->Object());
        EXPECT_GE(place.Min.y, box.Min.y);
        EXPECT_LE(place.Max.y, box.Max.y);
    }
    EXPECT_NEAR(box.Min.y - ScreenRectOf(confirm).Max.y, gap, 0.5f);
    // The mask ends where the box ends. Left at its former height it could reach down over the
    // button, which has moved up with the box.
    EXPECT_NEAR(ScreenRectOf(*view->ObjMask).Min.y, box.Min.y, 0.5f);
}

TEST_F(CommonGetAwardViewTest, TheGainsOfANewLevelRiseBetweenItsRibbonAndItsBoxWhichStaysInsideTheScreenOnEveryShape) {
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        auto view = Open(Award({kCompass, kParcel, kCompass}));
        ASSERT_TRUE(view);
        RunFrames(2);
        const Rect title = ScreenRectOf(*view->ObjGetAward->Find("Title"));
        const Rect frame = ScreenRectOf(*view->ObjGetAward->Find("Frame"));
        const Rect confirm = ScreenRectOf(*view->ObjGetAward->Find("Confirm"));
        EXPECT_GT(GainsRiseClearOf({title, frame, confirm}, height), 150) << height;

        // However much it holds, 确定 stays above the screen's foot, the box shows whole rows and the rest scroll.
        view->SetMainPanel(Award(std::vector<int>(20, kCompass)));
        RunFrames(2);
        const Rect full = ScreenRectOf(*view->ObjGetAward->Find("Frame"));
        EXPECT_NEAR(full.Max.y, frame.Max.y, 0.5f) << height;
        // However many rows the award needs, the button's lower edge may not sink below kFoot, so
        // the box has to stop growing before that.
        EXPECT_GE(ScreenRectOf(*view->ObjGetAward->Find("Confirm")).Min.y, FittedBox::kFoot - 0.5f) << height;
        // The taller screen has room for three whole rows and the other for two. The time passed
        // covers the reveal of all twenty cells with a little to spare.
        ExpectWholeRowsAndTheRestScrolling(*view->AwardRoot, height > 2000 ? 3 : 2,
                                           20 * RevealedAwardCell::kRevealSeconds + 0.1f, height);
        API().ViewMgr->Close(ViewList::CommonGetAwardView, ViewParams::NotCloseOher());
        RunFrames(2);
    }
    platform::Screen::SetSize(540, 960);
}

TEST_F(CommonGetAwardViewTest, OnlyTheFirstTwentyCellsGlow) {
    auto view = Open(Award(std::vector<int>(21, kCompass)));
    RunSeconds(21 * RevealedAwardCell::kRevealSeconds + 0.1f);
    ASSERT_EQ(view->ShownCells().size(), 21u);
    // Index 19 is the twentieth cell, the last to glow, and index 20 the first without an effect.
    EXPECT_TRUE(view->ShownCells()[19]->ActiveEffect());
    EXPECT_FALSE(view->ShownCells()[20]->ActiveEffect());
    // Qualities beyond the ends take the nearest effect: 6 gets the one ending in 5, and 0 the one
    // ending in 1.
    EXPECT_EQ(RevealedAwardCell::EffectOfQuality(6), "UI-03jinjei5");
    EXPECT_EQ(RevealedAwardCell::EffectOfQuality(0), "UI-03jinjei1");
}

TEST_F(CommonGetAwardViewTest, ConfirmFliesEachShownCellOnceAndClosesOnce) {
    auto view = Open(Award({kCompass, kParcel}));
    RunSeconds(0.1f);
    // Confirmed while revealing: only the cell shown so far flies, and a second press changes nothing.
    view->Uix_OnClickConfirmBtn();
    view->Uix_OnClickConfirmBtn();
    RunFrames(2);
    EXPECT_FALSE(view->ObjGetAward->IsActive());
    // One icon for the one cell revealed after 0.1 seconds: the parcel was not yet shown, and the
    // second press launched no second icon.
    EXPECT_EQ(Flying(*view), 1);
    RunSeconds(CommonGetAwardView::kFlySeconds + 0.1f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView));
}

TEST_F(CommonGetAwardViewTest, AnAwardWithNothingToShowClosesAtOnceAndNoAwardShowsAnEmptyScreen) {
    // Companions get no cell on this screen, so an award made of them alone counts as having
    // nothing to show.
    AwardResultData helpers = Award({}, 0, 0, {Companion(0)});
    auto view = Open(helpers);
    RunSeconds(0.5f);
    EXPECT_TRUE(view->ShownCells().empty());
    view->Uix_OnClickConfirmBtn();
    // With no cell to fly, the screen closes within three frames and does not wait out
    // kFlySeconds.
    RunFrames(3);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView));

    // Without any award the screen stays open and empty, with no mask to block it.
    view = Open(std::nullopt);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->ObjMask->IsActive());
    EXPECT_TRUE(view->ShownCells().empty());
}

TEST_F(CommonGetAwardViewTest, ABigDropFliesAtMostTenIconsThatTrailIntoTheHeadAndGo) {
    auto view = Open(Award({kCompass}));
    // The arguments after the key go in pairs of name and value. The drop is twelve of one item,
    // two more than the ten icons allowed.
    API().NotifyMgr->Notify(NotifyKeys::OnCommonViewGetDropResult, "DR", DropResult{DropKind::Item, kCompass, 12},
                            "Target", std::string("head"));
    RunFrames(2);
    EXPECT_LE(Flying(*view), 10);
    // The icons set off one after another, so after two frames the exact number is open and only
    // the bounds 1 and 10 are checked.
    EXPECT_GE(Flying(*view), 1);
    RunSeconds(4);
    EXPECT_EQ(Flying(*view), 0);
}

}  // namespace
}  // namespace QZ::Game
