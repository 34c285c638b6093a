// The treasure hunt screen and the screen that adds hunt points.
#include "features/rewards/AddOfflinePointsView.h"
#include "features/rewards/CommonAwardTipView.h"
#include "features/rewards/OfflineTreasureTipView.h"
#include "protocol/Trips.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/TableDef.h"
#include "tests/features/rewards/RewardsTest.h"
#include "ui/cells/QZBagItem.h"
#include "ui/views/ViewList.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {
namespace {

using Server::Ok;

// The tests below count on the table rows behind these keys. One unit of kForage is 20 minutes and
// 100 points (three taps give 60 and 300), one of kGems 40 minutes and 200 points, one of kRunes
// 60 minutes and one of kTracks 120. Changing those rows shifts the expected sums.
const int kForage = Key("躺赢寻宝_材料");
const int kBerries = Key("躺赢寻宝_奶昔");
const int kGems = Key("躺赢寻宝_宝石");
const int kRunes = Key("躺赢寻宝_神纹");
const int kTracks = Key("躺赢寻宝_战宠");

// Without endsIn the record holds points and no chosen treasures, so no hunt is running. With it,
// a hunt of three kBerries units starts now and ends endsIn later; a negative span gives a hunt
// that is already over. LastGivePointTime is the present, so a test of the daily grant has to set
// it back itself.
OfflineTreasureData Hunt(int points, std::optional<QZBase::TimeSpan> endsIn = std::nullopt) {
    OfflineTreasureData hunt{.UID = 7, .CurTreasurePoints = points, .LastGivePointTime = API().GetSvrTime().ToString()};
    if (endsIn) {
        hunt.StartTime = API().GetSvrTime().ToString();
        hunt.EndTime = (API().GetSvrTime() + *endsIn).ToString();
        QZBase::MemoryStreamIntDic chosen;
        chosen.Set(kBerries, SingleTreasureData{kBerries, 3});
        hunt.TreasureDataDic = chosen;
    }
    return hunt;
}

class OfflineTreasureTest : public RewardsTest {
protected:
    // The record goes into User() before the view opens, because the screen fills itself from
    // there and takes no hunt through its parameters.
    Ref<OfflineTreasureTipView> Open(OfflineTreasureData hunt) {
        User().UserOfflineTreasureData = hunt;
        API().ViewMgr->Open(ViewList::OfflineTreasureTipView, ViewParams::NotCloseOher());
        RunFrames();
        return OpenView<OfflineTreasureTipView>(ViewList::OfflineTreasureTipView);
    }
    // Searching has a side effect: each folded group on the way is unfolded and stays so. The
    // result is null when no cell carries the id, and Units and Tap need a real cell.
    static Ref<OfflineTreasureCell> Cell(const OfflineTreasureTipView& view, int id) {
        for (const auto& group : view.MainPanel->GroupCells()) {
            if (!group->IsShowContent) group->Uix_OnClickHead();
            for (const auto& cell : group->TreasureCells()) {
                // A cell may hold no data, so that is tested before its Ikey is read.
                if (cell->Data() && cell->Data()->Ikey == id) return cell;
            }
        }
        return nullptr;
    }
    static std::string Units(const Ref<OfflineTreasureCell>& cell) { return cell->TextSelectNum->GetText(); }
    // One tap is one more unit, except that the fifth tap on the same cell clears it, so the count
    // to pass depends on the taps already made.
    static void Tap(const Ref<OfflineTreasureCell>& cell, int times = 1) {
        for (int tap = 0; tap < times; ++tap) cell->Uix_OnClickSelectThis();
    }
};

TEST(OfflineTreasureTexts, HuntTimes) {
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, each padded to two digits. A
    // negative rest, as when the end has just passed, reads as zero.
    EXPECT_EQ(OfflineMainPanel::CountdownText(3725), "寻宝时间：<color=#45f01a>01:02:05</color>");
    EXPECT_EQ(OfflineMainPanel::CountdownText(36'000), "寻宝时间：<color=#45f01a>10:00:00</color>");
    EXPECT_EQ(OfflineMainPanel::CountdownText(-4), "寻宝时间：<color=#45f01a>00:00:00</color>");
}

TEST_F(OfflineTreasureTest, TheSelectionTimeIsInHoursAndMinutes) {
    // A part that is zero is left out: 90 gives hours and minutes, 60 only hours, 45 only minutes.
    // With nothing selected the whole text is empty, label included.
    EXPECT_EQ(OfflineMainPanel::SelectionTimeText(90), "寻宝时间：<color=#45f01a>1小时30分钟</color>");
    EXPECT_EQ(OfflineMainPanel::SelectionTimeText(60), "寻宝时间：<color=#45f01a>1小时</color>");
    EXPECT_EQ(OfflineMainPanel::SelectionTimeText(45), "寻宝时间：<color=#45f01a>45分钟</color>");
    EXPECT_EQ(OfflineMainPanel::SelectionTimeText(0), "");
}

TEST_F(OfflineTreasureTest, GroupsFoldToTheirHeadAndTheListFollows) {
    const auto view = Open(Hunt(1000));
    const auto& groups = view->MainPanel->GroupCells();
    ASSERT_EQ(groups.size(), 2u);
    for (const auto& group : groups) {
        // A click on the head toggles the group, so only the open ones are clicked; clicking a
        // folded one would open it.
        if (group->IsShowContent) group->Uix_OnClickHead();
    }
    // With both groups folded, the list is just two heads and the single gap between them.
    EXPECT_EQ(view->MainPanel->RTFCellRoot->Size().y, 2 * OfflineListCell::kHeadHeight + OfflineMainPanel::kGroupGap);
    groups[1]->Uix_OnClickHead();
    // Kept as a float so that the division by four cells a row does not truncate: five cells give
    // 1.25, rounded up to 2 rows.
    const auto shown = float(groups[1]->TreasureCells().size());
    EXPECT_EQ(groups[1]->Object().Size().y,
              OfflineListCell::kRowHeight * std::ceil(shown / 4) + OfflineListCell::kHeadHeight);
    EXPECT_EQ(view->MainPanel->RTFCellRoot->Size().y,
              groups[0]->Object().Size().y + groups[1]->Object().Size().y + OfflineMainPanel::kGroupGap);
}

TEST_F(OfflineTreasureTest, TapsCountUpToFourUnitsAndTheFifthTakesTheTreasureOff) {
    const auto view = Open(Hunt(1000));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->MainPanel->GroupCells().front()->IsShowContent);
    const auto forage = Cell(*view, kForage);
    ASSERT_TRUE(forage);
    std::vector<std::string> labels;
    // The last of the five taps returns the cell to no units, which must also remove its entry
    // from the selection and from TempDic, not leave one with a count of zero.
    for (int tap = 0; tap < 5; ++tap) {
        Tap(forage);
        labels.push_back(Units(forage));
    }
    EXPECT_THAT(labels, testing::ElementsAre("x1", "x2", "x3", "x4", ""));
    EXPECT_EQ(view->Selection().Count(), 0);
    EXPECT_TRUE(OfflineTreasureTipView::TempDic().empty());

    Tap(forage, 3);  // 60 minutes for 300 points
    EXPECT_TRUE(Sees("1小时"));
    EXPECT_TRUE(Sees("寻宝点数：700"));
    Tap(Cell(*view, kGems), 4);  // 160 minutes and 800 points more: too dear
    // 700 points less 800 gives -100. The tap itself is not refused for want of points; the
    // balance is checked when the hunt is started, and then no request goes out.
    EXPECT_TRUE(Sees("寻宝点数：-100"));
    view->Uix_OnStartOfflineTreasure();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("寻宝点数不足"));
    EXPECT_FALSE(LastRequest<Calls::OnStartOfflineTreasure>());
}

TEST_F(OfflineTreasureTest, AChoiceNeedsTheEfficiencyAndRoomForAnotherKind) {
    // No power keeps the efficiency under the 105% that the runes ask for, so the tap yields a
    // message in place of a unit.
    User().Power = 0;
    const auto view = Open(Hunt(1000));
    Tap(Cell(*view, kRunes));
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("需要寻宝效率达到105%"));

    const GameBaseTable& table = *Tables().GetGameTable(TableDef::PARAMETER);
    // The row is a copy; the limit of one kind takes effect only through ApplyRowChange below.
    TabRow row = Tables().GetAllTable(TableDef::PARAMETER, Key("躺赢寻宝_选择寻宝内容上限")).value();
    row[TabColumn(TABParameter::Data).Index] = "1";
    Tables().ApplyRowChange(
        {.FileName = table.DBFileName(), .SKey = "躺赢寻宝_选择寻宝内容上限", .Dic = RowToBag(row)});
    Tap(Cell(*view, kForage));
    Tap(Cell(*view, kBerries));
    // The limit counts kinds and not units. kForage is already chosen, so its second tap passes
    // and gives x2, while kBerries, a second kind, brings the one message.
    Tap(Cell(*view, kForage));
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("寻宝种类已达上限"));
    EXPECT_EQ(Units(Cell(*view, kForage)), "x2");
}

TEST_F(OfflineTreasureTest, AHuntStartsWithinTheCapAndIsClaimedOnceItIsOver) {
    // High enough for the runes and tracks to be chosen; at a power of 0 the runes are refused, as
    // in the test above.
    User().Power = 150'000;
    User().MFValue = 2000;
    const auto view = Open(Hunt(100'000));
    view->Uix_OnStartOfflineTreasure();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("请选择寻宝内容"));
    Tap(Cell(*view, kTracks), 4);  // 480 minutes
    Tap(Cell(*view, kRunes), 4);   // 240 more: the cap of 12 hours exactly
    // One unit of gems makes 760 minutes, over the 720 of the cap. The tap is accepted and the
    // start refuses it.
    Tap(Cell(*view, kGems));
    view->Uix_OnStartOfflineTreasure();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("时间上限12小时"));
    // With the tap already made these are five, which takes the gems off again and brings the time
    // back to 720 minutes.
    Tap(Cell(*view, kGems), 4);

    Script<Calls::OnStartOfflineTreasure>(Ok(Calls::HuntReply{.OffData = Hunt(0, std::chrono::hours(12))}));
    view->Uix_OnStartOfflineTreasure();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("开始寻宝"));
    const auto sent = OfflineTreasureData::ConvertDataToT(*LastRequest<Calls::OnStartOfflineTreasure>()->SelectData);
    // Only tracks and runes are sent; the gems, tapped and then cleared, leave no entry behind.
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_FALSE(view->MainPanel->ObjStartBtn->IsActive());
    EXPECT_TRUE(view->MainPanel->ObjGetAwardBtn->IsActive());
    EXPECT_TRUE(view->MainPanel->IsCountingDown());
    const int left = view->MainPanel->SecondsLeft();
    // The extra 0.05 seconds carry the clock past the second tick, so that the count is exactly
    // two lower.
    RunSeconds(2.05f);
    EXPECT_EQ(view->MainPanel->SecondsLeft(), left - 2);
    // While a hunt runs, taps change nothing, so the label stays empty.
    Tap(Cell(*view, kForage));
    EXPECT_EQ(Units(Cell(*view, kForage)), "");
    view->Uix_OnGetOfflineAward();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("未到领取时间"));

    // Twelve hours are skipped by swapping in a hunt that ended a minute ago. The claim goes by
    // this record although the screen is not opened again.
    User().UserOfflineTreasureData = Hunt(0, -std::chrono::minutes(1));
    AwardResultData award = Award({kCompass});
    Script<Calls::OnGetOfflineTreasureAward>(
        Ok(Calls::OnGetOfflineTreasureAward::Reply{.ARD = award, .OffData = Hunt(0)}));
    view->Uix_OnGetOfflineAward();
    RunSeconds(0.5f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::OfflineTreasureTipView));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::CommonAwardTipView));
    // The record from the reply replaces the finished hunt; having no treasures, it leaves nothing
    // to claim twice.
    EXPECT_FALSE(User().UserOfflineTreasureData->TreasureDataDic.has_value());
}

TEST_F(OfflineTreasureTest, ANewDayShowsTheOldPointsFirstAndTheGrantedOnesOnceTheyCome) {
    OfflineTreasureData yesterday = Hunt(300);
    yesterday.LastGivePointTime = (API().GetSvrTime() - std::chrono::days(1)).ToString();
    OfflineTreasureData granted = Hunt(2300);
    // Scripted before the screen opens, as opening it on a record from an earlier day is what
    // sends this call.
    Script<Calls::CheckRefrashOTreasurePoints>(Ok(Calls::HuntReply{.OffData = granted}));
    User().UserOfflineTreasureData = yesterday;
    // Opened directly, since the Open helper runs frames, and the old points have to be checked
    // before the reply can arrive.
    API().ViewMgr->Open(ViewList::OfflineTreasureTipView, ViewParams::NotCloseOher());
    EXPECT_TRUE(Sees("寻宝点数：300"));
    RunSeconds(0.5f);
    EXPECT_TRUE(Sees("寻宝点数：2300"));

    // A hunt record that is not a date leaves the screen unfilled.
    API().ViewMgr->Close(ViewList::OfflineTreasureTipView, ViewParams::NotCloseOher());
    RunFrames(2);
    OfflineTreasureData broken = Hunt(5);
    broken.LastGivePointTime = "soon";
    Open(broken);
    EXPECT_FALSE(Sees("寻宝点数：5"));
}

TEST(AddOfflinePointsConfig, PairsOfANameAndItsPointsEachOnce) {
    // The list is read in twos. The second "a" is dropped and the first keeps its 10, "x" is no
    // number and counts as 1, and the final "c" has no partner and is left out.
    const auto items = AddOfflinePointsItemBox::ReadConfig({"a", "10", "b", "x", "a", "5", "c"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ItemID, QZBase::StringEx::ToInt("a"));
    EXPECT_EQ(items[0].AddPhysical, 10);
    EXPECT_EQ(items[1].ItemSys, "b");
    EXPECT_EQ(items[1].AddPhysical, 1);
}

TEST_F(OfflineTreasureTest, AddingPointsSendsAtMostNinetyNineItemsAndClosesAtOnce) {
    User().ItemBag.SetMaxCount(10);
    User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{kCompass, 150}));
    User().UserOfflineTreasureData = Hunt(100);
    API().ViewMgr->Open(ViewList::AddOfflinePointsView, ViewParams::NotCloseOher());
    RunFrames();
    const auto view = OpenView<AddOfflinePointsView>(ViewList::AddOfflinePointsView);
    ASSERT_TRUE(view);
    const auto& panel = view->MainPanel;
    // Three items at 500 points each make the 1500 in the text.
    panel->Slider->SetValue(3);
    RunFrames();
    EXPECT_EQ(panel->TextBuyCount->GetText(), "增加点数：<color=#F9DB13>1500</color>");
    // The bag holds 150, yet the request below carries 99.
    panel->Slider->SetValue(150);
    Script<Calls::OnAddOTreasurePointsByItem>(Ok(Calls::HuntReply{.OffData = Hunt(50'000)}));
    view->Uix_Buy();
    // No frame has run, so the screen closes without waiting for the reply. The reply must still
    // reach the user's record afterwards, as the last line checks.
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::AddOfflinePointsView));
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnAddOTreasurePointsByItem>()->Count, 99);
    EXPECT_EQ(User().UserOfflineTreasureData->CurTreasurePoints, 50'000);
}

TEST_F(OfflineTreasureTest, AnItemOutOfStockAddsNothing) {
    User().UserOfflineTreasureData = Hunt(100);
    API().ViewMgr->Open(ViewList::AddOfflinePointsView, ViewParams::NotCloseOher());
    RunFrames();
    const auto view = OpenView<AddOfflinePointsView>(ViewList::AddOfflinePointsView);
    // With none in the bag the slider rests at 0. Buying then does nothing and, unlike a real
    // purchase, leaves the screen open.
    EXPECT_EQ(view->MainPanel->Slider->Value(), 0);
    EXPECT_EQ(view->MainPanel->TextBuyCount->GetText(), "增加点数：<color=#F9DB13>0</color>");
    view->Uix_Buy();
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::AddOfflinePointsView));
}

}  // namespace
}  // namespace QZ::Game
