// The lucky bag, the award tip and the idle award.
#include <cmath>

#include "features/rewards/CommonAwardTipView.h"
#include "features/rewards/LuckyBagTipView.h"
#include "features/rewards/OnHookAwardView.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "protocol/Rewards.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/TableDef.h"
#include "tests/features/rewards/RewardsTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;

const int kPurse = Key("福袋_金币");

class LuckyBagTest : public RewardsTest {
protected:
    // Puts the user exactly at the required level, so a test of the level gate has to lower it
    // afterwards. A stock of 0 still hands the purse to the view but leaves the bag empty, which
    // is how a test gets the screen without a bag to open. The result is null when the view did
    // not open.
    Ref<LuckyBagTipMainPanel> Open(int stock) {
        User().Level = Tables().GetParameter<int>("00界面_02角色_福袋等级限制");
        User().ItemBag.SetMaxCount(10);
        if (stock > 0) User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{kPurse, stock}));
        API().ViewMgr->Open(ViewList::LuckyBagTipView,
                            ViewParams::NotCloseOher(LuckyBagParams{.PosInBag = 0, .BagItem = BagItem{kPurse, stock}}));
        RunFrames();
        const auto view = OpenView<LuckyBagTipView>(ViewList::LuckyBagTipView);
        return view ? view->MainPanel : nullptr;
    }
};

TEST_F(LuckyBagTest, OpeningRevealsTheBagAndClosingFliesItBeforeTheScreenGoes) {
    // Two items and the gold make three awards. The same three is expected below for the cells
    // shown and for the events of the flight.
    AwardResultData award = Award({kCompass, kParcel});
    award.Gold = 100;
    Script<Calls::OnOpenLuckyBag>(Ok(Calls::OnOpenLuckyBag::Reply{.Awards = award}));
    const auto panel = Open(2);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Sees("钱袋"));
    EXPECT_EQ(panel->TextBtn->GetText(), LuckyBagTipMainPanel::kOpenText);
    panel->Uix_OnClickOpenBtn();
    RunSeconds(0.5f);
    ASSERT_TRUE(LastRequest<Calls::OnOpenLuckyBag>());
    EXPECT_EQ(LastRequest<Calls::OnOpenLuckyBag>()->ItemID.Value, kPurse);
    EXPECT_EQ(LastRequest<Calls::OnOpenLuckyBag>()->Count.Value, 1);
    // The mask is up while the awards are still being revealed.
    EXPECT_TRUE(panel->ObjMask->IsActive());
    // Cells appear one after another, kRevealSeconds each, so three of them need three times that.
    // Only then does the button change to confirm.
    RunSeconds(3 * RevealedAwardCell::kRevealSeconds);
    EXPECT_EQ(panel->ShownCells().size(), 3u);
    EXPECT_EQ(panel->State(), LuckyBagTipMainPanel::BtnState::Confirm);
    EXPECT_EQ(panel->TextBtn->GetText(), LuckyBagTipMainPanel::kConfirmText);

    // Closing now flies the awards to the bars and leaves the screen open.
    Watch({NotifyKeys::OnMainUIBarViewGetDropResult});
    OpenView<LuckyBagTipView>(ViewList::LuckyBagTipView)->Uix_OnCloseThisView();
    RunSeconds(0.5f);
    EXPECT_EQ(mEvents.size(), 3u);
    EXPECT_FALSE(panel->ObjGetAward->IsActive());
    // The panel is back in its first state, so the next close finds no awards to fly and really
    // closes the view.
    EXPECT_EQ(panel->State(), LuckyBagTipMainPanel::BtnState::Open);
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LuckyBagTipView));
    OpenView<LuckyBagTipView>(ViewList::LuckyBagTipView)->Uix_OnCloseThisView();
    RunFrames(2);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::LuckyBagTipView));
}

TEST_F(LuckyBagTest, NothingIsSentBelowTheLevelOrWithoutABagAndAFailureStaysOpen) {
    const auto panel = Open(0);
    // The level is sufficient here, so the empty bag is what stops the opening. The next click is
    // made one level too low and gets the level message, even though the bag is still empty: the
    // level is tested first.
    panel->Uix_OnClickOpenBtn();
    const int gate = Tables().GetParameter<int>("00界面_02角色_福袋等级限制");
    User().Level = gate - 1;
    panel->Uix_OnClickOpenBtn();
    // Restored so that the failure below comes from the server and not from the gate.
    User().Level = gate;
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("钱袋不足", std::to_string(gate) + "级后可以使用"));
    EXPECT_FALSE(LastRequest<Calls::OnOpenLuckyBag>());

    // Added after the screen was opened with none. The click looks in the bag as it is now, so the
    // request goes out and the scripted failure answers it.
    User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{kPurse, 1}));
    Script<Calls::OnOpenLuckyBag>(Fail(7));
    panel->Uix_OnClickOpenBtn();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("领取失败:7"));
    // After a failure the panel returns to its open state with no awards shown, ready for another
    // try.
    EXPECT_EQ(panel->State(), LuckyBagTipMainPanel::BtnState::Open);
    EXPECT_FALSE(panel->ObjGetAward->IsActive());
}

class CommonAwardTipTest : public RewardsTest {
protected:
    // Each call passes the title and awards as view parameters. The panel is null when the view
    // did not open, so callers assert on it before use.
    Ref<CommonAwardMainPanel> Open(std::string title, AwardResultData award) {
        API().ViewMgr->Open(ViewList::CommonAwardTipView, ViewParams::NotCloseOher(CommonAwardTipParams{
                                                              .TitleStr = std::move(title), .Awards = award}));
        RunFrames();
        const auto view = OpenView<CommonAwardTipView>(ViewList::CommonAwardTipView);
        return view ? view->MainPanel : nullptr;
    }
};

TEST_F(CommonAwardTipTest, TheTitledTipShowsAnItemBeforeAPetOfItsQualityAndClosesAfterTheFlight) {
    AwardResultData award = Award({}, 0, 1);
    // The pet gets the same quality as the compass, so quality cannot decide the order and the
    // kind has to. The pet is also put in the dictionary first, to show that the order of
    // insertion does not matter.
    const int quality = RevealedAwardCell::TableQuality(DropKind::Item, kCompass);
    award.AwardDic.Set(AwardResultData::START_POS_PET, PetItem{.PetID = Key("战宠_灯狐_w7yh4"), .Quality = quality});
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{kCompass, 1});
    const auto panel = Open("拯救成功", award);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TextTitle->GetText(), "拯救成功");
    RunSeconds(2 * RevealedAwardCell::kRevealSeconds + 0.1f);
    ASSERT_EQ(panel->ShownCells().size(), 2u);
    EXPECT_EQ(panel->ShownCells()[0]->ShownKind(), DropKind::Item);
    EXPECT_EQ(panel->ShownCells()[1]->ShownKind(), DropKind::Pet);

    Watch({NotifyKeys::OnMainUIBarViewGetDropResult});
    panel->Uix_OnClickConfirmBtn();
    // The second click falls into the flight of the first. It must not start another one, which
    // would double the two events expected below.
    panel->Uix_OnClickConfirmBtn();
    RunSeconds(0.5f);
    EXPECT_EQ(mEvents.size(), 2u);
    // The view outlives the click by at least half a second while the awards fly, and is gone a
    // further half second later.
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::CommonAwardTipView));
    RunSeconds(0.5f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::CommonAwardTipView));
}

TEST_F(CommonAwardTipTest, TheGainsOfANewLevelRiseBetweenItsTitleAndItsBoxWhichStaysInsideTheScreenOnEveryShape) {
    // A shorter and a taller screen of the same width, as the room between title and foot depends
    // on the height.
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        const auto panel = Open("放置寻宝", Award({kCompass, kParcel}));
        ASSERT_TRUE(panel);
        RunFrames(2);
        // Measured with two awards, this is the reference for the full box below, whose top edge
        // must not move.
        const Rect frame = ScreenRectOf(*panel->ObjGetAward->Find("Frame"));
        EXPECT_GT(GainsRiseClearOf({ScreenRectOf(*panel->ObjGetAward->Find("Title")), frame,
                                    ScreenRectOf(*panel->ObjGetAward->Find("Confirm"))},
                                   height),
                  150)
            << height;

        // However much it holds, 确定 stays above the screen's foot under a box of whole rows; the rest scroll.
        panel->SetMainPanel({.TitleStr = "放置寻宝", .Awards = Award(std::vector<int>(20, kCompass))});
        RunFrames(2);
        // The box grows downwards only: its upper edge stays within half a unit of where it was
        // with two awards.
        EXPECT_NEAR(ScreenRectOf(*panel->ObjGetAward->Find("Frame")).Max.y, frame.Max.y, 0.5f) << height;
        EXPECT_GE(ScreenRectOf(*panel->ObjGetAward->Find("Confirm")).Min.y, FittedBox::kFoot - 0.5f) << height;
        // The taller screen has room for three whole rows and the other for two. The time passed
        // in covers the reveal of all twenty cells with a little to spare.
        ExpectWholeRowsAndTheRestScrolling(*panel->AwardRoot, height > 2000 ? 3 : 2,
                                           20 * RevealedAwardCell::kRevealSeconds + 0.1f, height);
        API().ViewMgr->Close(ViewList::CommonAwardTipView, ViewParams::NotCloseOher());
        RunFrames(2);
    }
    // The size belongs to the screen and not to the fixture, so it would carry over into later
    // tests if it were not set back.
    platform::Screen::SetSize(540, 960);
}

TEST_F(CommonAwardTipTest, GoldAloneIsOneCellOfTheGoldItem) {
    // AwardDic stays empty here. The Gold field alone has to produce a cell, shown under the id of
    // the gold item.
    AwardResultData award;
    award.Gold = 30;
    const auto panel = Open("放置寻宝", award);
    RunSeconds(0.5f);
    ASSERT_EQ(panel->ShownCells().size(), 1u);
    EXPECT_EQ(panel->ShownCells()[0]->ShownId(), SpecialItem::GoldID());
}

// Changes one parameter by the same route as a table update: it copies the row, replaces its Data
// column and applies the result. The name must be an existing row, since value() throws when there
// is none.
void SetParameter(std::string_view name, std::string value) {
    const GameBaseTable& table = *Tables().GetGameTable(TableDef::PARAMETER);
    TabRow row = Tables().GetAllTable(TableDef::PARAMETER, Key(name)).value();
    row[TabColumn(TABParameter::Data).Index] = std::move(value);
    Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = std::string(name), .Dic = RowToBag(row)});
}

class OnHookAwardTest : public RewardsTest {};

TEST_F(OnHookAwardTest, TheIdleTimeIsCappedAtTheConfiguredHours) {
    const QZBase::DateTime start(2026, 3, 1, 10, 0, 0);
    const auto after = [&](int minutes) {
        return OnHookAwardView::IdleTimeText(start.ToString(), start + std::chrono::minutes(minutes));
    };
    // Under a full minute there is nothing to show. The same empty text covers a start in the
    // future, an empty start and one that is no date.
    EXPECT_EQ(OnHookAwardView::IdleTimeText(start.ToString(), start + std::chrono::seconds(30)), "");
    EXPECT_EQ(after(-10), "");
    EXPECT_EQ(OnHookAwardView::IdleTimeText("", start), "");
    EXPECT_EQ(OnHookAwardView::IdleTimeText("yesterday", start), "");
    // A limit of 0 does not mean no time at all; the cap is then 12 hours.
    SetParameter("躺赢作战_循环掉落时长上限", "0");
    EXPECT_EQ(after(59), "59分");
    EXPECT_EQ(after(60), "1时0分");
    // 185 minutes are three hours of 60 and 5 left over.
    EXPECT_EQ(after(185), "3时5分");
    EXPECT_EQ(after(720), "12时0分");
    // The cap itself, 720 minutes, still reads as a plain time; one minute more drops the minutes
    // and adds the note that the maximum is reached.
    EXPECT_EQ(after(721), "12时（已至最高）");
    SetParameter("躺赢作战_循环掉落时长上限", "8");
    // With 8 hours configured the same edge lies between 480 and 481 minutes.
    EXPECT_EQ(after(480), "8时0分");
    EXPECT_EQ(after(481), "8时（已至最高）");
}

TEST_F(OnHookAwardTest, TheScreenShowsWhatTheClaimPaidAndOnlyTheLatestClaim) {
    const auto open = [this](AwardResultData award) {
        API().ViewMgr->Open(
            ViewList::OnHookAwardView,
            ViewParams::NotCloseOher(OnHookAwardViewParams{
                .AwrdResult = award, .OStime = (API().GetSvrTime() - std::chrono::minutes(45)).ToString()}));
        RunFrames();
        return OpenView<OnHookAwardView>(ViewList::OnHookAwardView);
    };
    // Set to the present so that it differs from OStime, 45 minutes back. The expected 45 minutes
    // can therefore come only from the time handed over with the claim.
    User().OnHookStartTime = API().GetSvrTime().ToString();
    AwardResultData paid = Award({kCompass, kParcel}, 1);
    paid.Gold = 300;
    paid.Exp = 20;
    auto view = open(paid);
    ASSERT_TRUE(view);
    // Gold and experience come first although they are plain fields of the result, then the items,
    // then the equipment.
    EXPECT_THAT(Names(view->RTFList), testing::ElementsAre("gold", "exp", "Item", "Item", "Equip"));
    EXPECT_EQ(view->TextTime->GetText(), "45分");
    // Opened again without closing. The cells of the first claim must go, or gold, exp and the
    // equipment would still stand in the list.
    view = open(Award({kCompass, kParcel}));
    RunFrames();
    EXPECT_THAT(Names(view->RTFList), testing::ElementsAre("Item", "Item"));
}

TEST_F(OnHookAwardTest, TheGainsOfANewLevelRiseClearOfTheBoxWhichStaysInsideTheScreenOnEveryShape) {
    User().OnHookStartTime = API().GetSvrTime().ToString();
    const auto open = [this](const AwardResultData& award) {
        API().ViewMgr->Open(
            ViewList::OnHookAwardView,
            ViewParams::NotCloseOher(OnHookAwardViewParams{
                .AwrdResult = award, .OStime = (API().GetSvrTime() - std::chrono::hours(3)).ToString()}));
        RunFrames(2);
        return OpenView<OnHookAwardView>(ViewList::OnHookAwardView);
    };
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        AwardResultData paid = Award({kCompass});
        paid.Gold = 300;
        paid.Exp = 20;
        auto view = open(paid);
        ASSERT_TRUE(view);
        // Taken with three cells in the list. It serves twice: the tips must stay clear of it, and
        // the fuller box below is compared with it.
        const Rect box = ScreenRectOf(*view->RTFPanel);
        for (const auto& cell : view->RTFList->Children()) {
            EXPECT_GE(ScreenRectOf(*cell).Min.y, box.Min.y) << height;
            EXPECT_LE(ScreenRectOf(*cell).Max.y, box.Max.y) << height;
        }
        // Sets off the tips of a level gain over the open screen, a short line and a wide one
        // among them.
        API().SysMessage_Green("等级提升到 33");
        for (const char* gain : {"物防+1794", "Magic defence+99999"}) API().SysMessage_Attr(gain);
        int checked = 0;
        // The tips move, so a single look is not enough; each of them is compared with the box in
        // each of 120 frames.
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames();
            for (const Rect& tip : RisingTips()) {
                ASSERT_TRUE(tip.Intersection(box).IsEmpty()) << height << " frame " << frame;
                ++checked;
            }
        }
        // With no tips on screen the loop above would pass without testing anything. Over 100
        // comparisons show that they were there.
        EXPECT_GT(checked, 100) << height;
        // Gives the tips time to leave before the screen is opened with other awards.
        RunSeconds(1);

        // However much it holds, it ends above the screen's foot; what does not fit scrolls.
        view = open(Award(std::vector<int>(14, kCompass)));
        const Rect full = ScreenRectOf(*view->RTFPanel);
        EXPECT_GE(full.Min.y, FittedBox::kFoot - 0.5f) << height;
        // Fourteen items make the box higher than three cells did, with its top edge kept in
        // place, so the growth goes towards the foot.
        EXPECT_NEAR(full.Max.y, box.Max.y, 0.5f) << height;
        EXPECT_GT(full.Height(), box.Height()) << height;
        API().ViewMgr->Close(ViewList::OnHookAwardView, ViewParams::NotCloseOher());
        RunFrames(2);
    }
    platform::Screen::SetSize(540, 960);
}

TEST_F(OnHookAwardTest, AHiddenScreenWritesNoTimeWhenTheStartArrives) {
    // With no start time known, the screen asks the server for it, and the scripted reply is the
    // late arrival this test needs.
    User().OnHookStartTime.clear();
    Script<Calls::GetOnHookStartTime>(Ok(Calls::GetOnHookStartTime::Reply{.STIME = API().GetSvrTime().ToString()}));
    API().ViewMgr->Open(
        ViewList::OnHookAwardView,
        ViewParams::NotCloseOher(OnHookAwardViewParams{
            .AwrdResult = Award({kCompass}), .OStime = (API().GetSvrTime() - std::chrono::hours(2)).ToString()}));
    // No frame is run between opening and closing, so the reply is still on its way when the
    // screen goes.
    const auto view = OpenView<OnHookAwardView>(ViewList::OnHookAwardView);
    ASSERT_TRUE(view);
    // Blanked so that a write by the late reply would show; the time was set from OStime, two
    // hours back.
    view->TextTime->SetText("");
    API().ViewMgr->Close(ViewList::OnHookAwardView, ViewParams::NotCloseOher());
    RunSeconds(0.5f);
    // The reference may be empty once the closed view is gone. That passes as well, as there is
    // then no text to write to.
    EXPECT_EQ(view ? view->TextTime->GetText() : "", "");
}

}  // namespace
}  // namespace QZ::Game
