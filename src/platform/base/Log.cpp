#include "platform/base/Log.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>

namespace platform {
namespace {

struct Output {
    std::recursive_mutex Lock;
    LogSink Sink;
};

// Never destroyed: background threads and destructors of statics may still log at exit.
Output& TheOutput() {
    static auto& output = *new Output;
    return output;
}

std::atomic<int> gScriptErrors = 0;

}  // namespace

void Log(LogLevel level, std::string_view line) {
    static constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
    Output& output = TheOutput();
    const std::scoped_lock lock(output.Lock);
    if (output.Sink) return output.Sink(level, line);
    std::fputs(fmt::format("{}{}\n", kPrefixes[static_cast<int>(level)], line).c_str(), stderr);
}

LogSink SetLogSink(LogSink sink) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.Lock);
    return std::exchange(output.Sink, std::move(sink));
}

void ReportScriptError() {
    ++gScriptErrors;
    try {
        throw;
    } catch (const std::exception& error) {
        LogError("script error: {}", error.what());
    } catch (...) {
        LogError("script error of an unknown kind");
    }
}

void ReportScriptError(std::string_view what) {
    ++gScriptErrors;
    LogError("script error: {}", what);
}

int TakeScriptErrorCount() { return gScriptErrors.exchange(0); }

}  // namespace platform
