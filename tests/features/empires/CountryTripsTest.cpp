/*
 * Checks the trip rules and the dialog that shows them: how powers, times and chances are written,
 * when the daily rescue cap applies, and what the rescue and event panels offer and send. The
 * tests place the trip, the points and the daily record in the user data before opening the
 * dialog, because the panel fills itself from them. Requests are answered by scripted replies,
 * which must be in place before the button is pressed.
 */
#include <gtest/gtest.h>

#include "app/GlobalAPI.h"
#include "features/empires/CountryTripsView.h"
#include "foundation/util/StringEx.h"
#include "protocol/Trips.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Ok;

class CountryTripsTest : public PlayerTest {
protected:
    static int Knight() { return ToInt("次元援军_骑士"); }
    static int Scout() { return ToInt("次元援军_斥候"); }

    // A trip at its start, waiting to be rescued, with two helpers offered.
    static UserCountryTripsData AtStart(int saveNum) {
        // The chance before any helper is 0.5, so a percentage on the panel shows directly what
        // the chosen helper adds. saveNum is the number of rescues already tried; at 0 the helpers
        // are on offer.
        return {.CurTrip = CurCountryTrip{.HelperIkeyList = {Knight(), Scout()},
                                          .CurTripSkey = "次元_无夜之城",
                                          .State = Trips::kToRescue,
                                          .Probability = 0.5f,
                                          .SaveNum = saveNum}};
    }

    // PanelType picks what the dialog shows: 2 is the rescue, 3 an event. A second runs before the
    // view is fetched, so that it is open and filled.
    Ref<CountryTripsTipView> OpenDialog(TripsTipParams params) {
        API().ViewMgr->Open(ViewList::CountryTripsTipView, ViewParams::NotCloseOher(std::move(params)));
        RunSeconds(1);
        return API().ViewMgr->TryGetView<CountryTripsTipView>(ViewList::CountryTripsTipView);
    }
};

TEST_F(CountryTripsTest, PowersTimesAndChancesShowAsTheTripScreensWriteThem) {
    // From 10000 up a power is written in ten-thousands with one decimal: 123456 becomes 12.3W,
    // while 9999 keeps its digits.
    EXPECT_EQ(Trips::MakePowerShow(9999), "9999");
    EXPECT_EQ(Trips::MakePowerShow(10000), "1.0W");
    EXPECT_EQ(Trips::MakePowerShow(123456), "12.3W");
    EXPECT_EQ(Trips::TimeText(3659), "01:00:59");
    // A time that has run out shows as zero, not as a negative clock.
    EXPECT_EQ(Trips::TimeText(-3), "00:00:00");
    EXPECT_EQ(Trips::ChancePercent(0.35f, 0), 35);
    EXPECT_EQ(Trips::ChancePercent(0.35f, Knight()), 50) << "the knight adds 0.15";
    EXPECT_EQ(Trips::ChancePercent(0.9f, Knight()), 100) << "never above 100";
    // One hourglass for every 600 seconds begun.
    EXPECT_EQ(Trips::CooldownPrice(1201), "<color=#00FF00>3 驿站沙漏</color>");
}

// A day that cannot be read blocked every rescue for good; it counts as no rescue today.
TEST_F(CountryTripsTest, TheDailyCapCountsOnlyTodaysRescues) {
    // Both days come from the server's clock, which keeps the test independent of the time set on
    // the machine.
    const std::string today = API().GetSvrTime().ToString();
    const std::string earlier = (API().GetSvrTime() - std::chrono::days(1)).ToString();
    struct Case {
        const char* what;
        std::optional<SaveTripTimeLimit> limit;
        bool allowed;
    };
    // The cap is ten: nine today still allows a rescue and ten does not. The same ten under
    // another day, or under text that is no day, does not count.
    for (const Case& c :
         {Case{"no record yet", std::nullopt, true}, Case{"ten today", SaveTripTimeLimit{today, 10}, false},
          Case{"nine today", SaveTripTimeLimit{today, 9}, true},
          Case{"ten on an earlier day", SaveTripTimeLimit{earlier, 10}, true},
          Case{"an empty day", SaveTripTimeLimit{"", 10}, true},
          Case{"an unreadable day", SaveTripTimeLimit{"yesterday-ish", 10}, true}}) {
        User().SaveTripLimitData = c.limit;
        EXPECT_EQ(Trips::UnderDailyCap(), c.allowed) << c.what;
    }
}

TEST_F(CountryTripsTest, TheRescuePanelOffersTheHelpersOnlyAtTheFirstTryAndSendsWhatWasChosen) {
    User().UserTripsData = AtStart(0);
    User().TripPoints = 10;
    // Ten rescues under an unreadable day would block the button if they were counted as today's.
    User().SaveTripLimitData = SaveTripTimeLimit{"unreadable", 10};
    const Ref<CountryTripsTipView> dialog = OpenDialog({.PanelType = 2});
    ASSERT_TRUE(dialog);
    CountryTripSaveEventPanel& panel = *dialog->SaveEventPanel;
    EXPECT_TRUE(panel.ObjBtnSave->IsActive());
    EXPECT_FALSE(panel.ObjBtnChallange->IsActive());
    EXPECT_TRUE(panel.ObjHelperBox->IsActive());
    EXPECT_EQ(panel.SelectedHelper(), Knight()) << "the first offered";
    // The knight is chosen without a tap and adds 0.15 to the trip's 0.5. Tapping the scout
    // replaces him instead of adding to him: 0.5 and 0.05 give 55.
    EXPECT_EQ(panel.TextSuccessPercent->GetText(), "成功率：65%");
    panel.ClickHelperItem(Scout());
    EXPECT_EQ(panel.TextSuccessPercent->GetText(), "成功率：55%");

    // The reply holds the same trip with one rescue tried, which is how the panel learns that the
    // roll failed.
    Script<Calls::OnTrySaveCountryTrip>(
        Ok(Calls::Values(Calls::OnTrySaveCountryTrip::Reply{.CountryTrips = AtStart(1)})));
    panel.Uix_OnClickSaveBtn();
    RunSeconds(1);
    const auto sent = LastRequest<Calls::OnTrySaveCountryTrip>();
    ASSERT_TRUE(sent.has_value()) << "an unreadable day does not block the rescue";
    EXPECT_EQ(*sent->SelectHelper, Scout());
    // The roll did not take: the panel stays, and a second try offers no helper.
    EXPECT_EQ(panel.TextSuccessPercent->GetText(), "成功率：50%");
    std::vector<Ref<HelperHeadUI>> heads;
    QZVelk::GetComponentsInChildrenDirect(panel.RTFHelperRoot, heads);
    // The heads may remain as children, so they are checked for being switched off, not for being
    // gone.
    EXPECT_TRUE(std::ranges::none_of(heads, [](const Ref<HelperHeadUI>& head) { return head->Object().IsActive(); }));
}

TEST_F(CountryTripsTest, AnEventPanelOffersTheFightAndTheSkipAndAskForPointsFirst) {
    UserGameEventData event{.EventID = ToInt("战斗_3_1"), .EventFlag = 1, .ClnIKey = 5};
    // This trip would offer helpers on the rescue panel; the event panel must keep their box
    // hidden all the same.
    User().UserTripsData = AtStart(0);
    User().TripPoints = 0;
    const Ref<CountryTripsTipView> dialog = OpenDialog({.PanelType = 3, .TEData = {.Uged = event}});
    ASSERT_TRUE(dialog);
    CountryTripSaveEventPanel& panel = *dialog->SaveEventPanel;
    EXPECT_FALSE(panel.ObjBtnSave->IsActive());
    EXPECT_TRUE(panel.ObjBtnChallange->IsActive());
    EXPECT_TRUE(panel.ObjBtnCancle->IsActive());
    EXPECT_FALSE(panel.ObjHelperBox->IsActive());
    EXPECT_EQ(panel.TextTitle->GetText(), "旅途事件");
    panel.Uix_OnClickSkipTripEvent();
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::OnTrySkipTripEvent>().has_value()) << "without trip points nothing is sent";
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::CountryTripsTipView));
}

}  // namespace
}  // namespace QZ::Game
