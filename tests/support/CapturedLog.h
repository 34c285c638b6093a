// Collects what is logged, from any thread, while it lives.
#pragma once

#include <mutex>
#include <string>

#include "platform/base/Log.h"

// Swaps its own sink into the global log and puts the replaced one back at its end, so nested
// captures must end in the reverse order of their start.
class CapturedLog {
public:
    CapturedLog()
        : mPrevious(platform::SetLogSink([this](platform::LogLevel, std::string_view line) {
              const std::scoped_lock lock(mLock);
              mText.append(line) += '\n';
          })) {}
    ~CapturedLog() { platform::SetLogSink(std::move(mPrevious)); }

    std::string Text() const {
        const std::scoped_lock lock(mLock);
        return mText;
    }

private:
    mutable std::mutex mLock;
    std::string mText;
    // Declared last, so that the lock and the text exist before the sink can be called.
    platform::LogSink mPrevious;
};
