#include "foundation/threads/AsyncCall.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "foundation/log/QZLog.h"
#include "foundation/threads/Failure.h"

namespace QZBase {

// Workers never hold up the program's exit, so they share this with the pool instead of pointing at it.
struct AsyncCall::Shared {
    std::chrono::milliseconds IdleLimit;
    // Guards everything below and every worker's state.
    std::mutex Lock;
    std::condition_variable WorkerEnded;
    std::deque<AsyncCallVo*> Idle;
    int MaxIdle = 10;
    int Workers = 0;
    bool Draining = false;
};

// One worker; it lives on its own thread's stack.
class AsyncCall::AsyncCallVo {
public:
    static void Run(std::shared_ptr<Shared> pool, std::function<void()> call) {
        // Made before any call can make a thread-local of its own, so it goes after all of them.
        thread_local Ending ending;
        ending.Pool = pool;
        AsyncCallVo worker;
        while (call && Perform(std::exchange(call, nullptr))) call = worker.AwaitCall(*pool);
    }

    // Takes the longest-idle worker out of the pool. An empty call ends it.
    static void WakeOldest(Shared& pool, std::function<void()> call) {
        AsyncCallVo& worker = *pool.Idle.front();
        pool.Idle.pop_front();
        worker.mWaitCall = std::move(call);
        worker.mWoken = true;
        worker.mWake.notify_one();
    }

private:
    // A worker counts until its thread's own objects are gone, so that a drained pool leaves none of them behind for
    // the end of the program.
    struct Ending {
        std::shared_ptr<Shared> Pool;
        ~Ending() {
            const std::scoped_lock lock(Pool->Lock);
            --Pool->Workers;
            Pool->WorkerEnded.notify_all();
        }
    };

    static bool Perform(std::function<void()> call) {
        try {
            call();
            return true;
        } catch (...) {
            QZLog::Error("AsyncCall Error:" + DescribeCurrentFailure(), "AsyncCall");
            return false;
        }
    }

    std::function<void()> AwaitCall(Shared& pool) {
        std::unique_lock lock(pool.Lock);
        if (pool.Draining || std::ssize(pool.Idle) >= pool.MaxIdle) return nullptr;
        mWoken = false;
        pool.Idle.push_back(this);
        if (!mWake.wait_for(lock, pool.IdleLimit, [this] { return mWoken; })) std::erase(pool.Idle, this);
        return std::exchange(mWaitCall, nullptr);
    }

    std::condition_variable mWake;
    std::function<void()> mWaitCall;
    bool mWoken = false;
};

AsyncCall& AsyncCall::Ins() {
    [[clang::no_destroy]] static AsyncCall instance;
    return instance;
}

AsyncCall::AsyncCall(std::chrono::milliseconds idleLimit) : mShared(std::make_shared<Shared>()) {
    mShared->IdleLimit = idleLimit;
}

AsyncCall::~AsyncCall() {
    SetMaxPoolCount(0);
    ClearAll();
}

void AsyncCall::Call(std::function<void()> call) {
    if (!call) return;
    const std::scoped_lock lock(mShared->Lock);
    if (!mShared->Idle.empty()) return AsyncCallVo::WakeOldest(*mShared, std::move(call));
    std::thread(AsyncCallVo::Run, mShared, std::move(call)).detach();
    ++mShared->Workers;
}

void AsyncCall::SetMaxPoolCount(int count) {
    const std::scoped_lock lock(mShared->Lock);
    if (count >= 0) mShared->MaxIdle = count;
}

void AsyncCall::ClearAll() {
    const std::scoped_lock lock(mShared->Lock);
    while (!mShared->Idle.empty()) AsyncCallVo::WakeOldest(*mShared, nullptr);
}

bool AsyncCall::Drain(std::chrono::milliseconds limit) {
    std::unique_lock lock(mShared->Lock);
    mShared->Draining = true;
    while (!mShared->Idle.empty()) AsyncCallVo::WakeOldest(*mShared, nullptr);
    const bool drained = mShared->WorkerEnded.wait_for(lock, limit, [this] { return mShared->Workers == 0; });
    mShared->Draining = false;
    return drained;
}

int AsyncCall::WorkerCount() const {
    const std::scoped_lock lock(mShared->Lock);
    return mShared->Workers;
}

void AsyncCall::Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace QZBase
