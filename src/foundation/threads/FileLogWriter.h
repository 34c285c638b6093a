// A log file that any thread queues lines for, and a periodic call writes.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "foundation/threads/ThreadCall.h"
#include "platform/base/Files.h"

namespace QZBase {

class FileLogWriter : public SimpleThreadCall {
public:
    // With `partDate`, each day has a folder of its own under `fileRoot`.
    FileLogWriter(platform::Path fileRoot, std::string fileName, bool partDate);

    void Enqueue(std::string line);
    bool HasFile() const { return !mFileName.empty(); }
    // Makes the file if need be; empty when it cannot be made.
    platform::Path GetFilePath() const;

private:
    void MainUpdate() override;

    const platform::Path mFileRoot;
    const std::string mFileName;
    const bool mPartDate;
    std::mutex mLock;
    std::deque<std::string> mQueue;
};

}  // namespace QZBase
