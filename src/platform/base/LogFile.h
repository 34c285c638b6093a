// The engine's log kept in a file as well, for a tool that looks back at what a run did.
#pragma once

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace platform {

// Writes each line to the end of `file`, made anew, stamped with the device's time of day, which a run on virtual time
// shares with its server. Any thread may use it. Throws when the file cannot be made.
LogSink FileLogSink(const Path& file);

// Where the log goes without a sink.
void LogToStandardError(LogLevel level, std::string_view line);

}  // namespace platform
