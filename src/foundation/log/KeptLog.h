// The game log's lines that its switch holds back, for a tool that keeps the whole log.
#pragma once

#include "platform/base/Log.h"

namespace QZ::Game {

// Gives `sink` each line that LogManager's switch holds back. Set it before the first line.
void KeepGameLogWhileClosed(platform::LogSink sink);

}  // namespace QZ::Game
