#include "foundation/threads/ThreadCall.h"

#include "foundation/log/QZLog.h"
#include "foundation/threads/Failure.h"
#include "platform/base/Log.h"

namespace QZBase {
namespace {

std::atomic<int> gNextUID = 1;

}  // namespace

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
    : UID(gNextUID++), SpanTime(spanTime), mThreadUpdate(std::move(func)) {}

void GameQZThread::MainUpdate() {
    if (mIsThreadAlive && mThreadUpdate) mIsThreadAlive = mThreadUpdate();
}

}  // namespace QZBase
