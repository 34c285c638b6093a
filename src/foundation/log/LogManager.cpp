#include "foundation/log/LogManager.h"

#include "foundation/log/KeptLog.h"

namespace QZ::Game {
namespace {

// Never destroyed: background threads may still log at exit.
platform::LogSink& Kept() {
    static auto& kept = *new platform::LogSink;
    return kept;
}

}  // namespace

LogManager& LogManager::Ins() {
    static LogManager instance;
    return instance;
}

void LogManager::Write(platform::LogLevel level, std::string_view msg) const {
    if (mLogOpen) {
        platform::Log(level, msg);
    } else if (Kept()) {
        Kept()(level, msg);
    }
}

void KeepGameLogWhileClosed(platform::LogSink sink) { Kept() = std::move(sink); }

}  // namespace QZ::Game
