/*
 * Covers two worker pools and a queued log writer. One pool starts a thread for a call when the
 * others are blocked and keeps a few idle; the other repeats its calls and limits its threads.
 * Latches force calls to overlap, and polling waits for counts that other threads change.
 */
#include <future>
#include <latch>

#include <gmock/gmock.h>

#include "foundation/log/QZLog.h"
#include "foundation/threads/AsyncCall.h"
#include "foundation/threads/FileLogWriter.h"
#include "foundation/threads/QZThread.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Eventually.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/TempFolder.h"

namespace QZBase {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(AsyncCall, StartsAWorkerPerBlockedCallAndKeepsOnlyThePool) {
    AsyncCall workers;
    workers.SetMaxPoolCount(2);
    // A negative size is ignored: the pool below still settles at two workers.
    workers.SetMaxPoolCount(-1);
    std::latch together(3);
    // Each call waits until all three have arrived, so this would hang if the pool did not start a
    // third worker.
    for (int i = 0; i < 3; ++i) workers.Call([&] { together.arrive_and_wait(); });
    EXPECT_TRUE(Eventually([&] { return workers.WorkerCount() == 2; }));

    std::promise<int> workersDuringCall;
    workers.Call([&] { workersDuringCall.set_value(workers.WorkerCount()); });
    EXPECT_EQ(workersDuringCall.get_future().get(), 2);
    // The calls use the latch and the promise by reference, and both are destroyed before the
    // pool, so its work has to end here.
    EXPECT_TRUE(workers.Drain(30s));
}

// A thread-local that a call makes, as the transport's random stream is, and that takes its time to go.
std::atomic<int> gSlowlyDestroyed = 0;
struct SlowToDestroy {
    ~SlowToDestroy() {
        std::this_thread::sleep_for(100ms);
        ++gSlowlyDestroyed;
    }
};

TEST(AsyncCall, ADrainedPoolLeavesNoneOfItsWorkersThreadLocalsBehind) {
    AsyncCall workers;
    // Two calls that wait for each other must run on two threads, which makes two thread-local
    // objects. Their slow destruction would show up as a lower count if draining returned before
    // the threads had really ended.
    std::latch together(2);
    for (int i = 0; i < 2; ++i) {
        workers.Call([&] {
            thread_local const SlowToDestroy made;
            together.arrive_and_wait();
        });
    }
    EXPECT_TRUE(workers.Drain(30s));
    EXPECT_EQ(gSlowlyDestroyed, 2) << "the end of the program would find them on threads on their way out";
}

TEST(AsyncCall, ACallThatMeetsAnEndingWorkerRunsOnce) {
    AsyncCall workers(1ms);
    std::atomic<int> runs = 0;
    for (int i = 0; i < 200; ++i) {
        workers.Call([&] { ++runs; });
        // The pauses grow from 0 to 1.99 ms and so sweep across the 1 ms given to the pool. Some
        // calls then arrive just as a worker is giving up, and a lost or doubled call would change
        // the total of 200.
        std::this_thread::sleep_for(i * 10us);
    }
    EXPECT_TRUE(Eventually([&] { return workers.WorkerCount() == 0; }));
    EXPECT_EQ(runs, 200);
}

TEST(AsyncCall, LogsAFailureAndEndsThatWorker) {
    std::string logged;
    QZLog::LogInfoShowAction = [&](std::string_view line) { logged = line; };
    AsyncCall workers;
    workers.Call([] { throw std::runtime_error("no luck"); });
    // The worker writes the logged text, so the test reads it only after that worker has gone.
    EXPECT_TRUE(Eventually([&] { return workers.WorkerCount() == 0; }));
    // The action is static and refers to a local string, so it must be reset before the test
    // returns.
    QZLog::LogInfoShowAction = nullptr;
    EXPECT_THAT(logged, HasSubstr(">>>AsyncCall Error:no luck:"));
}

TEST(QZThread, RepeatsACallThroughFailuresUntilItIsDone) {
    const CapturedLog log;
    std::atomic<int> runs = 0;
    QZThread pool;
    const auto run = [&] {
        // The first run throws, which is logged but does not end the repetition. Runs two and
        // three return true and the fourth returns false.
        if (++runs == 1) throw std::runtime_error("once");
        return runs < 4;
    };
    const auto start = std::chrono::steady_clock::now();
    pool.Add(std::make_shared<GameQZThread>(run, 10));
    EXPECT_TRUE(Eventually([&] { return pool.Counters().CellCount.Val == 0; }));
    EXPECT_EQ(runs, 4);
    // Four runs have three pauses of 10 ms between them.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    EXPECT_THAT(log.Text(), HasSubstr("Handle Thread Update Error:once:"));
}

TEST(QZThread, CallsBeyondTheWorkerLimitRunLater) {
    // Declared before the pool, the gate outlives the workers that wait on it.
    std::latch gate(1);
    QZThread pool;
    for (int i = 0; i < 60; ++i) {
        pool.Add(std::make_shared<GameQZThread>([&] {
            gate.wait();
            return false;
        }));
    }
    // The gate holds the workers that have started, so the busy count stops at the limit while the
    // remaining calls queue.
    EXPECT_TRUE(Eventually([&] { return pool.Counters().BusyCount.Val == QZThread::MaxThread; }));
    gate.count_down();
    EXPECT_TRUE(Eventually([&] { return pool.Counters().CellCount.Val == 0; }));
    // The pool has one thread of its own besides the workers, and finished workers stay alive.
    EXPECT_EQ(pool.CalcAliveThreadCount(), 1 + QZThread::MaxThread);
}

TEST(FileLogWriter, WritesItsQueueIntoTheDaysFolder) {
    const TempFolder folder;
    const FakeDeviceClock clock;
    FileLogWriter writer(folder.Path(), "net.log", true);
    writer.Enqueue("one");
    writer.Enqueue("two");
    // The updates are called by hand, so the writing happens on this thread and needs no waiting.
    writer.OnUpdate();
    writer.OnUpdate();
    EXPECT_EQ(platform::ReadTextFile(folder / "2024_03_07/net.log"), "one\ntwo\n");
}

}  // namespace
}  // namespace QZBase
