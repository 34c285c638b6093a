/*
 * Checks coroutine routines by letting them append to a string, whose contents then show how far a
 * routine has got. The Actor's routines are hosted either by the actor, through its own
 * StartRoutine, or by the test, while SetAfter turns the end of a wait into a flag. The tests
 * start routines, run frames by hand and then read the string, the flags or the handle.
 */
#include "platform/routines/Routine.h"

#include "platform/routines/Time.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/StageTest.h"

namespace platform {
namespace {

class Actor : public Component {
public:
    Routine Say(std::string* out, std::string word, float afterSeconds) {
        *out += "(";
        co_await Seconds{afterSeconds};
        *out += word + mEnding;
    }

    Routine SayTwo(std::string* out) {
        co_await Say(out, "a", 0.1f);
        co_await StartRoutine(Say(out, "b", 0.1f));
        *out += ".";
    }

    Routine DestroyItself(std::string* out) {
        co_await NextFrame{};
        // The body runs on past its host's destruction as far as the next wait, so the ending is
        // still read from the destroyed component.
        Object().DestroyNow();
        *out += mEnding;
        co_await NextFrame{};
        *out += "never";
    }

private:
    std::string mEnding = ")";
};

// Takes the wait by value, since the routine outlives the call that made it. The flag must outlive
// the routine.
template <class Wait>
Routine SetAfter(Wait wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

Routine Throw() {
    co_await NextFrame{};
    throw std::runtime_error("broken");
}

class RoutineTest : public StageTest {
protected:
    Ref<Actor> mActor = SceneObject::Create("actor")->Add<Actor>();
    std::string mOut;
};

TEST_F(RoutineTest, IsLazyThenRunsToItsFirstWaitAndNestsWithoutLosingFrames) {
    Routine routine = mActor->SayTwo(&mOut);
    EXPECT_EQ(mOut, "");
    const RoutineHandle handle = mActor->StartRoutine(std::move(routine));
    EXPECT_EQ(mOut, "(");
    while (mOut.size() < 5) RunFrames();
    // The loop ends on the first frame that leaves five characters or more, so the dot must come
    // in the same frame as "b)".
    EXPECT_EQ(mOut, "(a)(b).");
    EXPECT_NEAR(Time::Now(), 0.2f, 2.1f * kFrame);
    EXPECT_TRUE(handle.IsDone());
    handle.Stop();
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    bool scaled = false, fixed = false, real = false, endOfFrame = false, condition = false, released = false;
    Time::SetScale(0);
    StartRoutine(SetAfter(Seconds{0.1f}, &scaled));
    StartRoutine(SetAfter(NextFixedStep{}, &fixed));
    StartRoutine(SetAfter(RealSeconds{0.1f}, &real));
    StartRoutine(SetAfter(EndOfFrame{}, &endOfFrame));
    // Held by its condition, not by the clock: released stays false until the scale is back at 1.
    StartRoutine(SetAfter(Until{[&] { return released; }}, &condition));
    RunSeconds(1);
    EXPECT_TRUE(real && endOfFrame);
    EXPECT_FALSE(scaled || fixed || condition);

    Time::SetScale(1);
    released = true;
    RunSeconds(0.2f);
    EXPECT_TRUE(scaled && fixed && condition);
}

TEST_F(RoutineTest, EndsWithItsHostAndReleasesWhoeverWaitsForIt) {
    bool released = false;
    StartRoutine(SetAfter(mActor->StartRoutine(mActor->Say(&mOut, "never", 0.1f)), &released));
    mActor->Object().SetActive(false);
    mActor->Object().SetActive(true);
    mActor->StartRoutine(mActor->DestroyItself(&mOut));
    RunSeconds(1);
    // Say wrote "(" at once and ended when its host went inactive; reactivating did not resume it.
    // DestroyItself added the ")".
    EXPECT_EQ(mOut, "()");
    EXPECT_TRUE(released);
}

TEST_F(RoutineTest, OneStartedOnAnInactiveComponentNeverRunsAndIsAScriptError) {
    const CapturedLog log;
    mActor->Object().SetActive(false);
    bool released = false;
    StartRoutine(SetAfter(mActor->StartRoutine(mActor->Say(&mOut, "never", 0.1f)), &released));
    RunSeconds(1);
    EXPECT_EQ(mOut, "");
    EXPECT_TRUE(released);
    EXPECT_EQ(TakeScriptErrorCount(), 1);
    EXPECT_THAT(log.Text(), testing::HasSubstr("a routine cannot start on the inactive"));
}

TEST_F(RoutineTest, HostedElsewhereItKeepsItsDestroyedComponentInMemory) {
    StartRoutine(mActor->Say(&mOut, "still here", 0.5f));
    mActor->Object().DestroyNow();
    RunSeconds(1);
    EXPECT_EQ(mOut, "(still here)");
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeRoutineAsAScriptError) {
    const CapturedLog log;
    bool wentOn = false;
    // The exception passes through the co_await in SetAfter, so the flag is never set.
    const RoutineHandle handle = StartRoutine(SetAfter(Throw(), &wentOn));
    RunFrames(2);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(TakeScriptErrorCount(), 1);
}

}  // namespace
}  // namespace platform
