#include "foundation/threads/QZThread.h"

#include <utility>

#include "platform/base/Log.h"

namespace QZBase {
namespace {

std::mutex gInstanceLock;

}  // namespace

[[clang::no_destroy]] std::unique_ptr<QZThread> QZThread::mIns;

QZThread& QZThread::Ins() {
    const std::scoped_lock lock(gInstanceLock);
    if (!mIns) mIns = std::make_unique<QZThread>();
    return *mIns;
}

void QZThread::StopAll() {
    std::unique_lock lock(gInstanceLock);
    const auto stopped = std::move(mIns);
    lock.unlock();
}

QZThread::QZThread() {
    StartThread(1);
    mMainCtrlThread = std::thread(&QZThread::RunController, this);
}

QZThread::~QZThread() { DestroyAll(); }

void QZThread::DestroyAll() {
    {
        const std::scoped_lock lock(mLock);
        mIsWork = false;
    }
    mControllerWake.notify_all();
    mWorkerWake.notify_all();
    if (mMainCtrlThread.joinable()) mMainCtrlThread.join();
    for (std::thread& worker : mWorkers) worker.join();
    mWorkers.clear();
}

void QZThread::Add(std::shared_ptr<IThreadCall> call) {
    if (!call) return;
    const std::scoped_lock lock(mLock);
    mCallList.push_back({std::move(call)});
    mCounters.CellCount.Add();
    mControllerWake.notify_one();
}

void QZThread::StartThread(int count) {
    const std::scoped_lock lock(mLock);
    for (int i = 0; i < count; ++i) AddThreadCall();
}

int QZThread::CalcAliveThreadCount() const {
    const std::scoped_lock lock(mLock);
    return 1 + static_cast<int>(mWorkers.size());
}

ThreadCalc QZThread::Counters() const {
    const std::scoped_lock lock(mLock);
    return mCounters;
}

bool QZThread::AddThreadCall() {
    if (!mIsWork || std::ssize(mWorkers) >= MaxThread) return false;
    mWorkers.emplace_back(&QZThread::RunWorker, this);
    return true;
}

void QZThread::RunController() {
    std::unique_lock lock(mLock);
    while (mIsWork) {
        mCallList.remove_if([this](const ThreadCallCell& cell) {
            const bool ended = !cell.InBusy && !cell.Cell->Alive();
            if (ended) mCounters.CellCount.Sub();
            return ended;
        });
        mControllerWake.wait_until(lock, HandOutDueCalls());
    }
}

QZThread::Clock::time_point QZThread::HandOutDueCalls() {
    const Clock::time_point now = Clock::now();
    Clock::time_point next = now + std::chrono::seconds(1);
    for (ThreadCallCell& cell : mCallList) {
        if (cell.InBusy) continue;
        const Clock::time_point due = cell.LastCallTime + std::chrono::milliseconds(cell.Cell->Span());
        if (due > now) {
            next = std::min(next, due);
            continue;
        }
        // Past the limit of workers, a call waits in the queue for the first that comes free.
        if (mCounters.BusyCount.Val + std::ssize(mHandedOut) >= std::ssize(mWorkers)) AddThreadCall();
        cell.InBusy = true;
        mHandedOut.push_back(&cell);
        mWorkerWake.notify_one();
    }
    return next;
}

void QZThread::RunWorker() {
    std::unique_lock lock(mLock);
    while (true) {
        mWorkerWake.wait(lock, [this] { return !mIsWork || !mHandedOut.empty(); });
        if (!mIsWork) return;
        ThreadCallCell& cell = *mHandedOut.front();
        mHandedOut.pop_front();
        cell.LastCallTime = Clock::now();
        mCounters.BusyCount.Add();

        lock.unlock();
        platform::Guarded([&] { cell.Cell->OnUpdate(); });
        lock.lock();

        mCounters.BusyCount.Sub();
        cell.InBusy = false;
        mControllerWake.notify_one();
    }
}

}  // namespace QZBase
