// The zip archives of the updates: unpacking in the background, and a few operations that block.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/base/Files.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {
namespace ZipFile {

// The sizes count bytes of the archive file.
using UnZipProcess = std::function<void(bool complete, float pro, std::int64_t cursize, std::int64_t totalsize)>;

// Returns at once. Both callbacks run on the worker, and the job ends with one completion or one failure. An archive
// with an entry that would leave the folder fails before anything is written.
void UnZipFile(Path zipFilePath, Path destDir, UnZipProcess process, std::function<void()> failed = {});

// False when the archive or the entry is missing, or the file cannot be written.
bool UnZipAFileInZip(const Path& zipFilePath, std::string fileFullPathInZip, const Path& destFileFullPath);
// The entries are named without their folders. Failures are logged.
void CreateZipFile(const std::vector<Path>& filenames, const Path& zipFilePath);
// Of the files directly in a folder, dated now.
void CreateZipFile(const Path& filesPath, const Path& zipFilePath);
void DeleteAllZipFileUnder(const Path& srcDir);
std::string ConnectPath(std::initializer_list<std::string_view> args);

}  // namespace ZipFile

// An unpacking under way, as the main thread polls it.
class UnZipJob {
public:
    UnZipJob(Path archive, Path folder);

    float Progress() const { return mState->Progress; }
    bool IsDone() const { return mState->Succeeded || mState->Failed; }
    bool Succeeded() const { return mState->Succeeded; }

private:
    struct State {
        std::atomic<float> Progress = 0;
        std::atomic<bool> Succeeded = false;
        std::atomic<bool> Failed = false;
    };
    std::shared_ptr<State> mState = std::make_shared<State>();
};

// Two pauses that are kept for older callers; `GameInitLoading` handles the update packages.
namespace GameVersionCheck {
Routine DownloadUpdateFile();
Routine UnZipUpdateFile();
}  // namespace GameVersionCheck

}  // namespace QZ::Game
