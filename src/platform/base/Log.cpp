/*
 * Hands a line to the current sink, or to standard error without one, while holding one lock.
 * FileLogSink makes a sink that stamps lines and writes them to a file, and SetLogSink puts a sink
 * in place. Script errors go through the same path but are also counted, until
 * TakeScriptErrorCount resets the count.
 */
#include "platform/base/Log.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/base/DeviceClock.h"
#include "platform/base/LogFile.h"

namespace platform {
namespace {

struct Output {
    // Recursive because the sink is called with the lock held: a sink that logs enters again on
    // its own thread instead of blocking.
    std::recursive_mutex Lock;
    LogSink Sink;
};

// Never destroyed: background threads and destructors of statics may still log at exit.
Output& TheOutput() {
    static auto& output = *new Output;
    return output;
}

std::atomic<int> gScriptErrors = 0;

// Indexed by LogLevel, so the order must follow the enum's.
constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};

}  // namespace

void Log(LogLevel level, std::string_view line) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.Lock);
    if (output.Sink) return output.Sink(level, line);
    LogToStandardError(level, line);
}

void LogToStandardError(LogLevel level, std::string_view line) {
    std::fputs(fmt::format("{}{}\n", kPrefixes[static_cast<int>(level)], line).c_str(), stderr);
}

LogSink FileLogSink(const Path& file) {
    struct Kept {
        std::mutex Lock;
        std::ofstream Stream;
    };
    // Shared by the copies of the sink, which threads may still hold at exit.
    auto kept = std::make_shared<Kept>();
    kept->Stream.open(file, std::ios::trunc);
    if (!kept->Stream) throw std::runtime_error("cannot write " + file.string());
    return [kept](LogLevel level, std::string_view line) {
        constexpr std::int64_t kTicksPerMillisecond = DeviceClock::kTicksPerSecond / 1000;
        // Ticks count from a midnight, so the remainder by a day's 86,400,000 ms is the time of
        // day: 45,296,789 prints as 12:34:56.789.
        const std::int64_t milliseconds = DeviceClock::Ticks() / kTicksPerMillisecond % (24 * 3600 * 1000);
        const std::scoped_lock lock(kept->Lock);
        // The endl flushes each line, so lines already logged survive a kill of the process.
        kept->Stream << fmt::format("{:02}:{:02}:{:02}.{:03} {}{}", milliseconds / 3'600'000,
                                    milliseconds / 60'000 % 60, milliseconds / 1000 % 60, milliseconds % 1000,
                                    kPrefixes[static_cast<int>(level)], line)
                     << std::endl;
    };
}

LogSink SetLogSink(LogSink sink) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.Lock);
    return std::exchange(output.Sink, std::move(sink));
}

void ReportScriptError() {
    ++gScriptErrors;
    try {
        // Rethrows the current exception to learn its type. Call this only while one is being
        // handled, as Guarded does: with none, a bare throw terminates the program.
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
