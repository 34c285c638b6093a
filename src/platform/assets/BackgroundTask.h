// Work on a thread of its own, for a routine to await. It is never done in the frame that began it, so callers need
// not be ready for both cases. Destroying it asks the work to stop and waits for that.
#pragma once

#include <future>
#include <stdexcept>
#include <thread>

#include "platform/routines/PendingWork.h"
#include "platform/routines/Time.h"

namespace platform {

// Workers allocate what they unpack. With an arena of their own each, the megabytes that they free would stay apart
// from the main thread's and the process would keep growing, so the whole process makes do with two.
void ShareAllocatorArenas();

template <class T>
class BackgroundTask {
public:
    explicit BackgroundTask(std::invocable<std::stop_token> auto work) {
        [[maybe_unused]] static const bool kShared = (ShareAllocatorArenas(), true);
        std::packaged_task<T(std::stop_token)> task(std::move(work));
        mResult = task.get_future().share();
        mThread = std::jthread(
            [task = std::move(task), pending = PendingWork()](std::stop_token stop) mutable { task(std::move(stop)); });
    }

    bool IsDone() const {
        return Time::FrameCount() != mFirstFrame &&
               mResult.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Throws what the work threw.
    const T& Result() const {
        if (!IsDone()) throw std::logic_error("the background task is not done");
        return mResult.get();
    }

private:
    int mFirstFrame = Time::FrameCount();
    std::shared_future<T> mResult;
    std::jthread mThread;
};

}  // namespace platform
