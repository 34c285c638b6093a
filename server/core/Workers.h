// A few threads for the slow work that must not hold up the server's loop, as checking a password. They start with
// the first work. Destroying them waits for the work under way and drops what has not begun.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace QZ::Server {

class Workers {
public:
    explicit Workers(int count) : mCount(count) {}
    ~Workers();

    // From any thread. What `work` throws is logged and goes no further.
    void Run(std::function<void()> work);

private:
    void Serve();

    const int mCount;
    std::mutex mLock;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mQueue;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

}  // namespace QZ::Server
