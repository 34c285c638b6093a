// The game log: the engine's log behind a switch. Any thread may write to it; never give it a password or key.
#pragma once

#include <atomic>
#include <string_view>

#include "platform/base/Log.h"

namespace QZ::Game {

class LogManager {
public:
    static LogManager& Ins();

    void Log(std::string_view msg) const { Write(platform::LogLevel::Info, msg); }
    void LogWarning(std::string_view msg) const { Write(platform::LogLevel::Warning, msg); }
    void LogError(std::string_view msg) const { Write(platform::LogLevel::Error, msg); }

    void SetLogOpen(bool isOpen) { mLogOpen = isOpen; }
    bool CheckLogIsOpen() const { return mLogOpen; }

private:
    void Write(platform::LogLevel level, std::string_view msg) const;

    std::atomic<bool> mLogOpen = true;
};

// The same with formatting: GameLog("Loaded {} rows", count).
template <class... Args>
void GameLog(fmt::format_string<Args...> format, Args&&... args) {
    LogManager::Ins().Log(fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void GameLogWarning(fmt::format_string<Args...> format, Args&&... args) {
    LogManager::Ins().LogWarning(fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void GameLogError(fmt::format_string<Args...> format, Args&&... args) {
    LogManager::Ins().LogError(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace QZ::Game
