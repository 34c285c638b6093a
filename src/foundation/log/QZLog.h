// The file log: time-stamped lines in one file per name, day and kind. A line that cannot be written is dropped.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/Files.h"

namespace QZBase {

// Any thread may write; the settings are made before the first line.
struct QZLog {
    enum class Type { Info = 0, Log = 1, Warning = 2, Error = 3 };

    // Until start-up names a folder, no file is written.
    [[clang::no_destroy]] static inline platform::Path LogFileRoot;
    [[clang::no_destroy]] static inline std::function<void(std::string_view line)> LogInfoShowAction;
    static inline bool NotWriteFile = false;
    // One folder a day, instead of the date in each file's name.
    static inline bool UseDateLogRoot = false;

    static void Error(std::string_view str, std::string_view filename = "", bool writelog = true);
    static void WriteLog(std::string_view filename, std::string_view log, Type type);

    static platform::Path GetLogFilePath(std::string_view filename, Type type);
    static std::string_view TypeFileName(Type type);
    // Today's folder, or an empty path when it cannot be made.
    static platform::Path PrepareDayDir();
};

namespace FileLog {

inline const platform::Path& LogRoot() { return QZLog::LogFileRoot; }

}  // namespace FileLog
}  // namespace QZBase
