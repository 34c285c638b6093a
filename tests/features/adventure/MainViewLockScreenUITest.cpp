// The adventure page's overlay that swallows touches for a while.
#include "features/adventure/MainViewLockScreenUI.h"

#include <gtest/gtest.h>

#include "tests/support/UiTest.h"

namespace QZ::Game {
namespace {

class LockOverlayTest : public UiTest {};

TEST_F(LockOverlayTest, TheOverlaySwallowsTouchesForItsTimeAndAZeroEndsItAtTheNextFrame) {
    const auto lock =
        Show(R"(<Image name="Lock" behaviour="MainViewLockScreenUI" hit="false"/>)")->Get<MainViewLockScreenUI>();
    RunFrames();
    EXPECT_FALSE(lock->Catches());

    lock->Lock(1);
    // The checks stand on either side of the one-second lock: 0.9 seconds in it still catches
    // touches, and at 1.1 it has let go.
    RunSeconds(0.9f);
    EXPECT_TRUE(lock->Catches());
    RunSeconds(0.2f);
    EXPECT_FALSE(lock->Catches());
    EXPECT_FALSE(lock->IsLock);

    lock->Lock(5);
    RunFrames();
    // Zero replaces the five seconds still running, but a frame must pass before the overlay stops
    // catching.
    lock->Lock(0);
    RunFrames();
    EXPECT_FALSE(lock->Catches());
}

}  // namespace
}  // namespace QZ::Game
