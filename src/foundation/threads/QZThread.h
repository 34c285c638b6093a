// Runs periodic calls, each at its own interval. A controller thread hands the due ones to a small set of workers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/threads/ThreadCall.h"

namespace QZBase {

// A count and the highest that it has been. It never falls below 0.
struct LockCount {
    std::int64_t Val = 0;
    std::int64_t MaxVal = 0;

    void Add() { MaxVal = std::max(MaxVal, ++Val); }
    void Sub() { Val = std::max<std::int64_t>(Val - 1, 0); }
};

struct ThreadCalc {
    // Registered calls.
    LockCount CellCount;
    // Workers inside a run.
    LockCount BusyCount;
};

class QZThread {
public:
    static constexpr int MaxThread = 50;

    // Starts the pool if it is not running.
    static QZThread& Ins();
    // Stops the pool if it is running, after the runs under way.
    static void StopAll();

    QZThread();
    ~QZThread();

    // Stops the controller and the workers, after the runs under way.
    void DestroyAll();

    // From any thread.
    void Add(std::shared_ptr<IThreadCall> call);
    // Starts that many workers ahead of need.
    void StartThread(int count);

    // The controller and the workers.
    int CalcAliveThreadCount() const;
    ThreadCalc Counters() const;

private:
    using Clock = std::chrono::steady_clock;

    struct ThreadCallCell {
        std::shared_ptr<IThreadCall> Cell;
        // From its hand-off to the end of the run.
        bool InBusy = false;
        Clock::time_point LastCallTime{};
    };

    bool AddThreadCall();
    void RunController();
    // Gives the time when the next call falls due.
    Clock::time_point HandOutDueCalls();
    void RunWorker();

    static std::unique_ptr<QZThread> mIns;

    mutable std::mutex mLock;
    std::condition_variable mControllerWake;
    std::condition_variable mWorkerWake;
    std::list<ThreadCallCell> mCallList;
    std::deque<ThreadCallCell*> mHandedOut;
    ThreadCalc mCounters;
    bool mIsWork = true;
    std::vector<std::thread> mWorkers;
    std::thread mMainCtrlThread;
};

}  // namespace QZBase
