#include "foundation/threads/ThreadCall.h"

#include "foundation/log/QZLog.h"
#include "foundation/threads/Failure.h"
#include "platform/base/Log.h"

namespace QZBase {

std::atomic<int> GameQZThread::mNextUID = 1;

void SimpleThreadCall::OnUpdate() {
    try {
        MainUpdate();
    } catch (...) {
        const std::string line = "Handle Thread Update Error:" + DescribeCurrentFailure();
        platform::Log(platform::LogLevel::Error, line);
        QZLog::Error(line, "QZThread");
    }
}

GameQZThread::GameQZThread(std::function<bool()> func, int spanTime)
    : UID(mNextUID++), SpanTime(spanTime), mThreadUpdate(std::move(func)) {}

void GameQZThread::MainUpdate() {
    if (mIsThreadAlive && mThreadUpdate) mIsThreadAlive = mThreadUpdate();
}

}  // namespace QZBase
