/*
 * Feeds the age check with result codes and with play times, and counts what comes out of it. The
 * fixture starts the game on a fake clock and counts two notifications, one for a player let in
 * and one for the enter button given back. The first test sets a player's age and day start in the
 * service by hand and calls the manager's callback directly. The second goes the whole way through
 * StartUp and the buttons on the screen, moving the clock between entries. Whether a check is
 * still under way is read from the login manager's flag.
 */
#include "app/LoginMode.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "login/AntiAddictionManager.h"
#include "login/LoginManager.h"
#include "protocol/Login.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;

class AntiAddictionTest : public GameTest {
protected:
    AntiAddictionTest() {
        StartGame();
        API().NotifyMgr->Reg(NotifyKeys::OnAntiAddictionSuccess, {&mCounts, &Counts::Passed});
        API().NotifyMgr->Reg(NotifyKeys::OnResetAreaViewClickState, {&mCounts, &Counts::Reset});
    }

    static AntiAddictionManager& Manager() { return *API().AntiAddicationMgr; }
    static bool Checking() { return API().LoginMgr->isAntiAddictioning; }
    // Starts the check, and answers the age question when the stand-in asks it.
    void Enter(const char* answer = nullptr) {
        Manager().StartUp("13800000005");
        RunSeconds(0.5f);
        if (answer) Answer(answer);
    }
    // The quotes inside the string make Tap look for the button by its caption instead of by its
    // object name.
    void Answer(const char* button) {
        Tap(fmt::format("\"{}\"", button));
        RunSeconds(0.5f);
    }

    struct Counts : Tracked {
        int Passes = 0;
        int Resets = 0;
        void Passed() { ++Passes; }
        void Reset() { ++Resets; }
    } mCounts;
    // Members are built before the constructor's body, so StartGame already runs at 20:00 of this
    // clock. From there ninety minutes end at 21:30, still on the same day, which the second test
    // needs.
    FakeDeviceClock mClock{{2024, 3, 7, 20, 0, 0}};
};

TEST_F(AntiAddictionTest, TheCodesDecideWhetherThePlayerEntersByAgeAndTimeLeft) {
    RealNameService& service = Manager().Service();
    service.Players["13800000005"] = {.Age = 16, .DayStart = QZBase::DateTime::Now()};
    service.Start("13800000005");  // the account that the codes below are about
    RunFrames();
    // Read after Start has run its frames, since Start may report a result of its own; from here
    // only the direct callbacks are counted.
    const int passes = mCounts.Passes;
    Manager().AntiAddicationCallBack(RealNameService::kLoginSuccess, "");
    EXPECT_EQ(mCounts.Passes, passes + 1) << "a minor with time left enters";
    EXPECT_EQ(API().GetCurrentAge(), 16);

    // Two hours are past the ninety minutes that a minor has, so none of the three codes may let
    // the player in.
    service.Players["13800000005"].DayStart = QZBase::DateTime::Now() - 2h;
    API().LoginMgr->isAntiAddictioning = true;
    for (const int code : {RealNameService::kDurationLimit, RealNameService::kNetError, RealNameService::kExited})
        Manager().AntiAddicationCallBack(code, "");
    EXPECT_EQ(mCounts.Passes, passes + 1) << "nor with none, whatever the code";
    EXPECT_TRUE(Checking());

    service.Players["13800000005"].Age = 18;
    Manager().AntiAddicationCallBack(RealNameService::kLoginSuccess, "");
    EXPECT_EQ(mCounts.Passes, passes + 2) << "an adult enters whatever the time";

    Manager().AntiAddicationCallBack(RealNameService::kRealNameClosed, "");
    EXPECT_FALSE(Checking());
    EXPECT_EQ(mCounts.Resets, 1);

    API().LoginMgr->isAntiAddictioning = true;
    Manager().AntiAddicationCallBack(RealNameService::kSwitchAccount, "");
    RunFrames(2);
    EXPECT_FALSE(Checking());
    EXPECT_TRUE(API().LoginMgr->isEnterAreaView);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LoginView));
}

// The stand-in remembers the age it was told and counts a minor's ninety minutes a day from the first entry.
TEST_F(AntiAddictionTest, AMinorIsStoppedWhenTheDaysTimeIsUsedUpUntilTheNextDay) {
    Enter("未满18岁");
    EXPECT_EQ(mCounts.Passes, 1);
    mClock.Advance(89min + 59s);
    Enter();
    EXPECT_EQ(mCounts.Passes, 2) << "one second is left";

    // 89:59 and 2 s make 90:01, one second over the limit.
    mClock.Advance(2s);
    Enter();
    EXPECT_EQ(mCounts.Passes, 2);
    EXPECT_TRUE(Checking());
    EXPECT_TRUE(Sees("今日游戏时间已用完"));
    Answer("确定");
    EXPECT_FALSE(Checking()) << "the enter button is given back";
    EXPECT_EQ(mCounts.Resets, 1);

    Enter("切换账号");
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LoginView));

    // The clock goes from 21:30:01 to 01:30:01 of the next day.
    mClock.Advance(4h);  // past midnight
    Enter();
    EXPECT_EQ(mCounts.Passes, 3);

    Manager().StartUp("13800000006");
    RunSeconds(0.5f);
    Answer("已满18岁");
    mClock.Advance(10h);
    // No answer is given this time: the age told at the first entry has to be enough for the pass
    // to be counted.
    Manager().StartUp("13800000006");
    RunSeconds(0.5f);
    EXPECT_EQ(mCounts.Passes, 5) << "an adult is never stopped";
}

}  // namespace
}  // namespace QZ::Game
