#include "server/core/Workers.h"

#include "platform/base/Log.h"

namespace QZ::Server {

Workers::~Workers() {
    {
        const std::scoped_lock lock(mLock);
        mStopping = true;
        mQueue.clear();
    }
    mWake.notify_all();
    for (std::thread& thread : mThreads) thread.join();
}

void Workers::Run(std::function<void()> work) {
    {
        const std::scoped_lock lock(mLock);
        mQueue.push_back(std::move(work));
        if (static_cast<int>(mThreads.size()) < mCount) mThreads.emplace_back([this] { Serve(); });
    }
    mWake.notify_one();
}

void Workers::Serve() {
    std::unique_lock lock(mLock);
    while (true) {
        mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
        if (mStopping) return;
        const std::function<void()> work = std::move(mQueue.front());
        mQueue.pop_front();
        lock.unlock();
        platform::Guarded(work);
        lock.lock();
    }
}

}  // namespace QZ::Server
