#include "foundation/log/LogManager.h"

namespace QZ::Game {

LogManager& LogManager::Ins() {
    static LogManager instance;
    return instance;
}

void LogManager::Write(platform::LogLevel level, std::string_view msg) const {
    if (mLogOpen) platform::Log(level, msg);
}

}  // namespace QZ::Game
