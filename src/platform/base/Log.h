// The engine's log, and the net that catches what a callback or routine throws.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Any thread may log. Lines go to standard error unless a sink is set.
void Log(LogLevel level, std::string_view line);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Gives back the previous sink; an empty one means standard error.
LogSink SetLogSink(LogSink sink);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Logs and counts the exception being handled as a script error. The game goes on, but a test fails.
void ReportScriptError();
// Logs and counts a fault of the program that throws nothing, such as a routine that could never run.
void ReportScriptError(std::string_view what);
// The script errors since the last call.
int TakeScriptErrorCount();

template <class Action>
void Guarded(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (...) {
        ReportScriptError();
    }
}

}  // namespace platform
