/*
 * Turns a message into a time-stamped line, shows it to an optional callback and appends it to a
 * file chosen by name, day and kind. The folder is made on demand and the file is opened and
 * closed for each line, so no handle is kept between calls.
 */
#include "foundation/log/QZLog.h"

#include <fstream>
#include <mutex>

#include <fmt/format.h>

#include "foundation/util/DateTime.h"
#include "platform/base/Strings.h"

namespace QZBase {
namespace {

// One mutex for each name, so different names don't wait for each other, while all kinds of one
// name share a lock. The table has its own lock because a lookup may insert.
std::mutex& LockOf(std::string_view filename) {
    static std::mutex tableLock;
    [[clang::no_destroy]] static platform::StringMap<std::mutex> locks;
    const std::scoped_lock lock(tableLock);
    return locks[std::string(filename)];
}

bool MakeFolder(const platform::Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

}  // namespace

void QZLog::Error(std::string_view str, std::string_view filename, bool writelog) {
    // The default name is needed because WriteLog drops a line whose name is empty.
    if (writelog) WriteLog(filename.empty() ? "QzLog" : filename, str, Type::Error);
}

void QZLog::WriteLog(std::string_view filename, std::string_view log, Type type) {
    if (filename.empty() || log.empty()) return;
    const std::string line = fmt::format("{}>>>{}", QZDate::GetFullTimeStr(":"), log);
    // Runs before the file settings are looked at, so the callback receives lines even when no
    // file is written.
    if (LogInfoShowAction) LogInfoShowAction(line);
    if (NotWriteFile || LogFileRoot.empty()) return;

    // The name "Net" with Type::Error gives Net.error in the day's folder, or else Net_, the date
    // and .error directly under the root.
    const platform::Path file = UseDateLogRoot ? PrepareDayDir() / fmt::format("{}{}", filename, TypeFileName(type))
                                               : GetLogFilePath(filename, type);
    if (!MakeFolder(file.parent_path())) return;
    const std::scoped_lock lock(LockOf(filename));
    std::ofstream(file, std::ios::app) << line << '\n';
}

platform::Path QZLog::GetLogFilePath(std::string_view filename, Type type) {
    return LogFileRoot / fmt::format("{}_{}{}", filename, QZDate::GetCurYearMonthDayStr("-"), TypeFileName(type));
}

std::string_view QZLog::TypeFileName(Type type) {
    switch (type) {
        case Type::Info:
            return ".info";
        case Type::Log:
            return ".log";
        case Type::Warning:
            return ".warning";
        case Type::Error:
            return ".error";
    }
    // Reached only by a value outside the four enumerators.
    return ".txt";
}

platform::Path QZLog::PrepareDayDir() {
    const platform::Path folder = LogFileRoot / QZDate::GetCurYearMonthDayStr("_");
    return MakeFolder(folder) ? folder : platform::Path();
}

}  // namespace QZBase
