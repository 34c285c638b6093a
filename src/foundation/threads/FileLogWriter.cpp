#include "foundation/threads/FileLogWriter.h"

#include <fstream>

#include "foundation/util/DateTime.h"
#include "platform/base/Log.h"

namespace QZBase {

FileLogWriter::FileLogWriter(platform::Path fileRoot, std::string fileName, bool partDate)
    : mFileRoot(std::move(fileRoot)), mFileName(std::move(fileName)), mPartDate(partDate) {}

void FileLogWriter::Enqueue(std::string line) {
    const std::scoped_lock lock(mLock);
    mQueue.push_back(std::move(line));
}

platform::Path FileLogWriter::GetFilePath() const {
    const platform::Path folder = mPartDate ? mFileRoot / QZDate::GetCurYearMonthDayStr("_") : mFileRoot;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::ofstream(folder / mFileName, std::ios::app) ? folder / mFileName : platform::Path();
}

void FileLogWriter::MainUpdate() {
    const std::scoped_lock lock(mLock);
    if (!HasFile() || mQueue.empty()) return;
    const platform::Path path = GetFilePath();
    if (path.empty()) return mQueue.clear();

    std::ofstream file(path, std::ios::app);
    while (!mQueue.empty() && file << mQueue.front() << std::endl) mQueue.pop_front();
    if (!file) platform::LogError("写日志文件错误:{}", path.string());
}

}  // namespace QZBase
