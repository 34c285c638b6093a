/*
 * Exercises the event bus, the waits that a raise releases, the typed arguments an event carries,
 * and calls repeated per frame. Listeners write their names into a shared trace, so the order of
 * delivery can be compared as text. Timed waits follow a fake device clock, and routines move on
 * only when the test runs frames.
 */
#include <thread>

#include "foundation/events/NotifyWait.h"
#include "foundation/threads/ThreadManager.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/StageTest.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;

// Appends its name to a trace that it does not own, so the trace must outlive it.
struct Listener : platform::Tracked {
    Listener(std::string& trace, char name) : Trace(trace), Name(name) {}
    void Hear() { Trace += Name; }
    NotifyHandler Handler() { return {this, &Listener::Hear}; }

    std::string& Trace;
    char Name;
};

class Events : public StageTest {
protected:
    // Hands out the trace and empties it, so successive raises are judged separately. If a handler
    // throws, the exchange is not reached and the trace keeps what was heard until then.
    std::string Raise() {
        mBus.Notify("E");
        return std::exchange(mTrace, {});
    }

    NotifyManager mBus;
    std::string mTrace;
    Listener mA{mTrace, 'a'};
    Listener mB{mTrace, 'b'};
};

TEST_F(Events, AHandlerIsListedOnceAtItsLatestPlaceWhileItsOwnerLives) {
    // Registering the first listener again moves it behind the second instead of listing it twice,
    // hence "ba".
    for (Listener* listener : {&mA, &mB, &mA}) mBus.Reg("E", listener->Handler());
    // This listener is a temporary that dies at the end of the statement, so its 'x' is never
    // heard.
    mBus.Reg("E", Listener(mTrace, 'x').Handler());
    EXPECT_EQ(Raise(), "ba");
    // The listener stands second in the list here, and IsReg reports it only once the one before
    // it has been removed.
    EXPECT_FALSE(mBus.IsReg("E", mA.Handler()));
    mBus.UnReg("E", mB.Handler());
    EXPECT_TRUE(mBus.IsReg("E", mA.Handler()));
    mBus.UnReg("E", mA.Handler());
    EXPECT_EQ(Raise(), "");
    // The key stays known after its last handler has gone.
    EXPECT_TRUE(mBus.HasKey("E"));
}

// The first raise still reaches the handler that is removed during it and not the one that is
// added, so it gives "a". The second raise works with the changed list and gives "b".
TEST_F(Events, ChangesDuringADeliveryApplyToTheNext) {
    mBus.Reg("E", [this] {
        mBus.UnReg("E", mA.Handler());
        mBus.Reg("E", mB.Handler());
    });
    mBus.Reg("E", mA.Handler());
    EXPECT_EQ(Raise(), "a");
    EXPECT_EQ(Raise(), "b");
}

TEST_F(Events, AFailingHandlerEndsTheRaise) {
    const NotifyWait wait("E");
    mBus.Reg("E", [] { throw std::runtime_error("no"); });
    mBus.Reg("E", mA.Handler());
    EXPECT_THROW(Raise(), std::runtime_error);
    // The exception leaves the raise before the next handler is called and before the waits are
    // released, so the wait still keeps waiting.
    EXPECT_TRUE(mTrace.empty() && wait.Keep());
}

TEST_F(Events, AWaitArmedByAHandlerWaitsForTheNextRaise) {
    std::optional<NotifyWait> armed;
    NotifyWait before("E");
    mBus.Reg("E", [&armed] {
        // Without this guard the second raise would replace the wait with a fresh one, and the
        // last check would find it still waiting.
        if (!armed) armed.emplace("E");
    });
    Raise();
    EXPECT_TRUE(before.IsDone());
    ASSERT_TRUE(armed);
    EXPECT_TRUE(armed->Keep()) << "the raise that armed it is not the one it waits for";
    Raise();
    EXPECT_FALSE(armed->Keep());
}

// An int is not handed out as a float. In a list of names and values the later of two equal names
// wins, so "n" gives 2, and an absent name reads as empty text.
TEST(EventArguments, KeepTheirExactTypes) {
    EXPECT_FALSE(NotifyParams::Of().GetData<std::string>());
    EXPECT_EQ(NotifyParams::Of(5).GetData<int>(), 5);
    EXPECT_FALSE(NotifyParams::Of(5).GetData<float>());
    const auto pairs = NotifyParams::Of("text", "ouch", "n", 1, "n", 2);
    EXPECT_EQ(pairs.GetParams<std::string>("text"), "ouch");
    EXPECT_EQ(pairs.GetParams<int>("n"), 2);
    EXPECT_EQ(pairs.GetParams<std::string>("absent"), "");
    EXPECT_FALSE(pairs.GetParams<int>("absent"));
}

TEST_F(Events, ARaiseFromAWorkerReleasesTheWaitsThatExist) {
    NotifyWait first("E"), second("E");
    std::jthread worker([raise = mBus.Raiser("E")] { raise(NotifyParams::Of(7)); });
    // Other waits are created and destroyed and handlers registered while the worker may be
    // raising, so both sides use the shared lists at the same time.
    for (int i = 0; i < 100; ++i) {
        const NotifyWait other("Other");
        mBus.Reg("Other", mA.Handler());
    }
    worker.join();
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(second.GetData<int>(), 7);
    // A wait made after the raise is not released by it.
    EXPECT_FALSE(NotifyWait("E").IsDone());
    mBus.Notify("Other");
}

// The result stays empty while the wait lasts and then tells a timeout from a raise. The pointer
// must stay valid until the routine has ended.
platform::Routine WaitFiveSeconds(std::optional<bool>* timedOut) {
    NotifyWaitWithTime wait("E", 5);
    co_await wait;
    *timedOut = wait.IsTimeOut;
}

TEST_F(Events, ATimedWaitEndsByARaiseOrByTheDeviceClock) {
    FakeDeviceClock clock;
    std::optional<bool> first, second;
    platform::StartRoutine(WaitFiveSeconds(&first));
    // Exactly five seconds are not enough: the first routine is still waiting until the clock
    // passes them by one more millisecond. By then the second has waited for just that
    // millisecond, so the raise is what ends it.
    clock.Advance(5s);
    RunFrames();
    EXPECT_FALSE(first.has_value());
    platform::StartRoutine(WaitFiveSeconds(&second));
    clock.Advance(1ms);
    RunFrames();
    Raise();
    RunFrames();
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, false);
}

// The first call happens at registration, before any frame. The stopped counter therefore ends at
// 1 and the endless one at 1 + 9 = 10, while the finite one ends at 4, when its call returns
// false. Once running is false, nine more frames add nothing.
TEST_F(Events, ARepetitionRunsUntilItIsDoneOrStopped) {
    bool running = true;
    ThreadManager threads([&] { return running; });
    threads.OnInit();
    int finite = 0, stopped = 0, endless = 0;
    threads.OnUixThread([&] { return ++finite < 4; });
    threads.OnStopUixThread(threads.OnUixThread([&] { return ++stopped > 0; }));
    threads.OnUixThread([&] { return ++endless > 0; });
    RunFrames(9);
    EXPECT_EQ(threads.UixThreadCount(), 1);
    running = false;
    RunFrames(9);
    EXPECT_THAT((std::array{finite, stopped, endless}), testing::ElementsAre(4, 1, 10));
    EXPECT_EQ(threads.StartThread(nullptr, 10), -1);
}

}  // namespace
}  // namespace QZ::Game
