/*
 * Downloads or copies files into the storage and swaps unpacked folders into place. DownloadFile
 * polls a transfer frame by frame and lets Store test the body before writing it; CopyFile is the
 * same path with a local source. ReplaceFolder unpacks into a neighbouring folder and has SwapIn
 * exchange the two by renaming.
 */
#include "shell/startup/Transfers.h"

#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "platform/device/Http.h"
#include "shell/startup/ZipFile.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;

constexpr float kTimeoutSeconds = 1800;

// Refused means that the transfer worked but the body did not pass; a write that fails counts as
// Failed.
DownloadOutcome Store(const Download& download, const HttpResponse& response) {
    if (!response.Succeeded()) return DownloadOutcome::Failed;
    if (download.Accepts && !download.Accepts(response.Body)) return DownloadOutcome::Refused;
    return WriteFile(download.To, response.Body) ? DownloadOutcome::Stored : DownloadOutcome::Failed;
}

// By renaming only, since a folder that is half deleted would pass for a whole one.
bool SwapIn(const Path& fresh, const Path& folder) {
    const Path old = folder.string() + ".old";
    std::error_code ignored;
    // A leftover from an earlier run would block the rename that follows.
    fs::remove_all(old, ignored);
    // Fails harmlessly when there is no folder yet.
    fs::rename(folder, old, ignored);
    std::error_code failure;
    fs::rename(fresh, folder, failure);
    // Puts the previous folder back if the new one could not take its place.
    if (failure) fs::rename(old, folder, ignored);
    fs::remove_all(old, ignored);
    return !failure;
}

}  // namespace

bool HasMD5(ByteView content, std::string_view md5) { return EqualsIgnoreCase(Md5Hex(content), md5); }

bool FileHasMD5(const Path& file, std::string_view md5) {
    const auto content = ReadFile(file);
    return content && HasMD5(*content, md5);
}

Routine DownloadFile(Download download, std::function<void(DownloadOutcome)> done) {
    DownloadOutcome outcome = DownloadOutcome::Failed;
    for (int attempt = 0; attempt < download.Attempts && outcome != DownloadOutcome::Stored; ++attempt) {
        if (download.BeforeAttempt) download.BeforeAttempt(attempt);
        const HttpTransfer transfer({.Url = download.Url, .TimeoutSeconds = kTimeoutSeconds});
        while (!transfer.IsDone()) {
            // Gives control back to the game until the next frame while the transfer runs.
            co_await NextFrame{};
            if (download.Progress) download.Progress(transfer.Progress());
        }
        outcome = Store(download, transfer.Response());
    }
    if (done) done(outcome);
}

Routine CopyFile(Path fromfile, Path tofile) {
    // One attempt and no handler: the caller learns of a failure only by looking at the target.
    return DownloadFile({.Url = fs::absolute(fromfile), .To = std::move(tofile), .Attempts = 1});
}

Routine ReplaceFolder(Path archive, Path folder, OnProgress progress, OnOutcome done) {
    // A path such as "a/b/" has no file name, and appending to it would put the new folder inside
    // the old one; its parent path is "a/b".
    if (!folder.has_filename()) folder = folder.parent_path();
    const Path fresh = folder.string() + ".new";
    std::error_code ignored;
    // Files left by an interrupted unpacking would otherwise mix with the new ones.
    fs::remove_all(fresh, ignored);

    const UnZipJob job(archive, fresh);
    do {
        co_await NextFrame{};
        if (progress) progress(job.Progress());
    } while (!job.IsDone());

    const bool replaced = job.Succeeded() && SwapIn(fresh, folder);
    // Cleans up after a failure; after a successful swap nothing is left under this name.
    fs::remove_all(fresh, ignored);
    done(replaced);
}

}  // namespace QZ::Game
