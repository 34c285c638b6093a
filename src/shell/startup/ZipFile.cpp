/*
 * Unpacks and packs zip archives. UnZipFile hands the unpacking to AsyncCall and reports through
 * two handlers, one for progress and one for failure; UnZipJob records those reports in a state
 * that a waiting routine can poll. Packing and reading a single entry run directly in the caller.
 * Errors are logged here, and the caller learns of them at most through a handler or a false
 * result.
 */
#include "shell/startup/ZipFile.h"

#include <algorithm>

#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "platform/base/Strings.h"
#include "platform/packing/Zip.h"
#include "platform/routines/PendingWork.h"

namespace QZ::Game {
namespace ZipFile {
namespace {

namespace fs = std::filesystem;

constexpr int compressLevel = 1;

// Owns its paths and handler, because the queued call may run after the caller's arguments are
// gone.
struct ZipAsyncArgs {
    void Process(bool complete, float pro, std::int64_t cursize, std::int64_t totalsize) const {
        if (Action) Action(complete, pro, cursize, totalsize);
    }

    UnZipProcess Action;
    Path FilePath;
    Path Dir;
};

void AsyncCallUnZipFile(const ZipAsyncArgs& args) {
    const ZipReader archive(args.FilePath);
    fs::create_directories(args.Dir);
    const auto onProgress = [&](std::int64_t done, std::int64_t total) {
        // Converted before dividing, since whole numbers would give 0 until the end: 50 of 200 is
        // reported as 0.25.
        args.Process(false, static_cast<float>(done) / static_cast<float>(total), done, total);
    };
    archive.UnpackInto(args.Dir,
                       {.Progress = onProgress,
                        .Replacing = [](const Path& file) { GameLog("ZIP:文件已经存在:删除重建:{}", file.string()); },
                        .EntryDone = [] { AsyncCall::Wait(1); }});
    const auto size = static_cast<std::int64_t>(fs::file_size(args.FilePath));
    // The one report with complete set, made after the entries are unpacked. Its two sizes are the
    // archive's own size, unlike those of the earlier reports.
    args.Process(true, 1, size, size);
}

// Reads the files before writing anything, so an unreadable file means that no archive is written.
// Entries carry the bare file name without its folder. A ZipError ends in the log and does not
// reach the caller.
void Pack(const std::vector<Path>& files, const Path& zipFilePath, std::optional<std::time_t> date) {
    try {
        std::vector<ZipEntry> entries;
        for (const Path& file : files) {
            auto content = ReadFile(file);
            if (!content) throw ZipError("cannot read " + file.string());
            entries.push_back({file.filename(), std::move(*content)});
        }
        if (!WriteFile(zipFilePath, MakeZip(entries, {.Level = compressLevel, .Date = date})))
            throw ZipError("cannot write " + zipFilePath.string());
    } catch (const ZipError& failure) {
        GameLogError("Exception during processing {0}", failure.what());
    }
}

}  // namespace

void UnZipFile(Path zipFilePath, Path destDir, UnZipProcess process, std::function<void()> failed) {
    const ZipAsyncArgs args{std::move(process), std::move(zipFilePath), std::move(destDir)};
    // The closure holds its own copies and the PendingWork until the call is done with. Exceptions
    // are caught inside it, so a failure reaches the caller only through the handler, possibly
    // after some files were already unpacked.
    AsyncCall::Ins().Call([args, failed = std::move(failed), pending = PendingWork()] {
        try {
            AsyncCallUnZipFile(args);
        } catch (const std::exception& failure) {
            GameLogError("ZIP:{}", failure.what());
            if (failed) failed();
        }
    });
}

bool UnZipAFileInZip(const Path& zipFilePath, std::string fileFullPathInZip, const Path& destFileFullPath) {
    if (!fs::exists(zipFilePath)) {
        GameLogError("Cannot find file '{0}'", zipFilePath.string());
        return false;
    }
    // Zip entries are named with forward slashes, so "lan\en.txt" is looked up as "lan/en.txt".
    std::ranges::replace(fileFullPathInZip, '\\', '/');
    try {
        const auto content = ZipReader(zipFilePath).Read(fileFullPathInZip);
        // False also when the entry is missing or the target cannot be written. The target is
        // touched only after the entry has been read.
        return content && WriteFile(destFileFullPath, *content);
    } catch (const ZipError& failure) {
        GameLogError("ZIP:{}", failure.what());
        return false;
    }
}

void CreateZipFile(const std::vector<Path>& filenames, const Path& zipFilePath) {
    Pack(filenames, zipFilePath, std::nullopt);
}

// Takes the regular files directly in the folder and leaves out subfolders. Unlike the other form,
// it passes the current time as the date.
void CreateZipFile(const Path& filesPath, const Path& zipFilePath) {
    if (!fs::is_directory(filesPath)) return GameLogError("Cannot find directory '{0}'", filesPath.string());
    std::vector<Path> files;
    for (const auto& entry : fs::directory_iterator(filesPath)) {
        if (entry.is_regular_file()) files.push_back(entry);
    }
    // Directory iteration has no fixed order; sorting gives the archive a stable one.
    std::ranges::sort(files);
    Pack(files, zipFilePath, std::time(nullptr));
}

// Collects the matches first, because deleting while iterating may disturb what the iterator still
// sees. A folder that cannot be opened yields nothing to delete. The ending is compared by case.
void DeleteAllZipFileUnder(const Path& srcDir) {
    std::error_code ignored;
    std::vector<Path> archives;
    for (const auto& entry : fs::recursive_directory_iterator(srcDir, ignored)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(".zip")) archives.push_back(entry);
    }
    for (const Path& archive : archives) fs::remove(archive, ignored);
}

// Adds no separators itself: "a/" and "/b" give "a/b", but "a" and "b" give "ab".
std::string ConnectPath(std::initializer_list<std::string_view> args) {
    std::string path;
    for (const std::string_view part : args) path += part;
    return ReplaceAll(path, "//", "/");
}

}  // namespace ZipFile

// The handlers keep copies of mState rather than the job itself, so they do not depend on the job
// object still existing when they run.
UnZipJob::UnZipJob(Path archive, Path folder) {
    const auto onProgress = [state = mState](bool complete, float pro, std::int64_t, std::int64_t) {
        state->Progress = pro;
        // Stays false through the progress reports and turns true with the last one.
        state->Succeeded = complete;
    };
    ZipFile::UnZipFile(std::move(archive), std::move(folder), onProgress, [state = mState] { state->Failed = true; });
}

Routine GameVersionCheck::DownloadUpdateFile() { co_await Seconds{0.1f}; }

Routine GameVersionCheck::UnZipUpdateFile() { co_await Seconds{0.1f}; }

}  // namespace QZ::Game
