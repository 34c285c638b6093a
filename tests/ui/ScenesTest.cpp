/*
 * Follows scene switches and the loading screens around them. Note and Break are routines handed
 * to AsyncLoadScene as its steps; Note and the event listeners write into the one list mSteps, so
 * a test can compare the order of steps and events. Finish drives a switch to its end before the
 * checks.
 */
#include "foundation/events/NotifyManager.h"
#include "platform/device/Screen.h"
#include "shell/scenes/LoadingView.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTest.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

class ScenesTest : public GameTest {
protected:
    ScenesTest() { StartGame(); }

    static bool IsCovered() { return API().ViewMgr->IsViewOpen(ViewList::GameEnterView); }
    Routine Note(std::string step) {
        co_await NextFrame{};
        // The entry holds the scene at the moment of writing, and the word uncovered if the cover
        // was off, so one string shows the order, the scene and the cover together.
        mSteps.push_back(fmt::format("{} in '{}'{}", step, Stage::SceneName(), IsCovered() ? "" : " uncovered"));
    }
    static Routine Break() {
        co_await NextFrame{};
        throw std::runtime_error("broken");
    }

    std::vector<std::string> mSteps;
};

TEST_F(ScenesTest, ASwitchRunsItsStepsInOrderBehindTheCover) {
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchScene, [&] { mSteps.push_back("announced"); });
    API().NotifyMgr->Reg(NotifyKeys::ScenePreLoadOver, [&] { mSteps.push_back("preloaded"); });
    Finish(API().SceneMgr->AsyncLoadScene(
        SceneDef::PVEScene, [&] { return Note("before"); }, [&] { return Note("after"); }));
    EXPECT_THAT(mSteps, testing::ElementsAre("before in ''", "announced", "preloaded", "after in 'PVEScene'"));
    EXPECT_TRUE(GameSceneManager::IsInMatch() && !IsCovered());
    EXPECT_FALSE(API().MainPage->Find("FullBottomScreen")->IsActive());

    Finish(API().SceneMgr->AsyncLoadScene(SceneDef::MainScene));
    EXPECT_TRUE(API().MainPage->Find("FullBottomScreen")->IsActive());
}

TEST_F(ScenesTest, TheMainScenesBackIsHiddenOnlyWhereAScreenThatCoversAllDoesCoverIt) {
    Finish(API().SceneMgr->AsyncLoadScene(SceneDef::MainScene));
    const auto back = API().MainPage->Find("FullBottomScreen");
    // The hiding checked below rests on the main screen being one that covers all, so the test
    // stops here if it is not.
    ASSERT_TRUE(ViewList::CoversAll(ViewList::MainView));
    API().CoverBottomScreen(true);
    EXPECT_FALSE(back->IsActive());
    // A taller screen shows it above and below the main screen's pictures.
    platform::Screen::SetSize(1080, 2400);
    API().CoverBottomScreen(true);
    EXPECT_TRUE(back->IsActive());
    platform::Screen::SetSize(540, 960);
    API().CoverBottomScreen(true);
    EXPECT_FALSE(back->IsActive());
    // A window resized under the screen that covers all: the back comes around it, and goes, with no screen changed.
    platform::Screen::SetSize(480, 960);
    EXPECT_TRUE(back->IsActive());
    platform::Screen::SetSize(540, 960);
    EXPECT_FALSE(back->IsActive());
    API().CoverBottomScreen(false);
    EXPECT_TRUE(back->IsActive());
}

TEST_F(ScenesTest, TheCoverComesOffEvenIfAStepFails) {
    const CapturedLog log;
    // Break throws after a frame, from a step already under way. The error must be counted once,
    // and the switch must still go on to take the cover off.
    Finish(API().SceneMgr->AsyncLoadScene(SceneDef::WorldScene, {}, Break));
    EXPECT_FALSE(IsCovered());
    EXPECT_EQ(TakeScriptErrorCount(), 1);
}

TEST_F(ScenesTest, TheWaitingScreenShowsTheLatestTipAfterItsWholeSeconds) {
    API().ViewMgr->Open(ViewList::LoadingView, ViewParams::CloseOther(LoadingViewData{"first", 1000}));
    API().ViewMgr->Open(ViewList::LoadingView, ViewParams::CloseOther(LoadingViewData{"second", 2900}));
    // 2900 milliseconds count as 2 whole seconds: the tip is absent at 1.9 and seen at 2.1. It
    // comes from the second Open, made while the screen was already up.
    RunSeconds(1.9f);
    EXPECT_FALSE(Sees("second"));
    RunSeconds(0.2f);
    EXPECT_TRUE(Sees("second"));
}

}  // namespace
}  // namespace QZ::Game
