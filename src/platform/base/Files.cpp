/*
 * Reads regular files whole through a descriptor, and writes by filling a temporary file beside
 * the target and renaming it into place. Failure comes back as an empty optional or false. A write
 * that fails for want of room also sets a process-wide flag, which stays set until TakeRoomRanOut
 * reads and clears it.
 */
#include "platform/base/Files.h"

#include <atomic>
#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Strings.h"

namespace platform {
namespace {

std::atomic<bool> gRoomRanOut = false;

// The size is that of the file that was opened: one that is replaced meanwhile is read whole, as it was or as it is.
template <class Content>
std::optional<Content> Read(const Path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status{};
    std::optional<Content> content;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        content.emplace(static_cast<std::size_t>(status.st_size), 0);
        // One read may bring less than asked, so it goes on from `done`. An end of file before the
        // full size means the file shrank, and gives none; an empty file skips the loop and gives
        // empty content.
        for (std::size_t done = 0; content && done < content->size();) {
            const ssize_t count = read(descriptor, content->data() + done, content->size() - done);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0)
                content.reset();
            else
                done += static_cast<std::size_t>(count);
        }
    }
    close(descriptor);
    return content;
}

}  // namespace

std::optional<Bytes> ReadFile(const Path& file) { return Read<Bytes>(file); }

std::optional<std::string> ReadTextFile(const Path& file) { return Read<std::string>(file); }

bool WriteFile(const Path& file, ByteView content) { return WriteTextFile(file, AsText(content)); }

bool WriteTextFile(const Path& file, std::string_view content) {
    static std::atomic<int> writes = 0;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    // The process id and the counter keep writers of the same file, in one process or several,
    // from sharing a partial file.
    const Path partial = fmt::format("{}.{}-{}.partial", file.string(), getpid(), writes++);
    // Cleared so that an older error is not taken for this write's.
    errno = 0;
    std::ofstream stream(partial, std::ios::binary);
    stream << content;
    // Closing flushes the buffer, so a full storage may show only here; the stream is tested
    // afterwards.
    stream.close();
    if (!stream) NoteFailedWrite(errno);
    if (stream) {
        std::filesystem::rename(partial, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(partial, error);
    return false;
}

bool TakeRoomRanOut() { return gRoomRanOut.exchange(false); }

void NoteFailedWrite(int error) {
    if (error == ENOSPC || error == EDQUOT) gRoomRanOut = true;
}

std::optional<Path> PathInside(const Path& folder, std::string_view name) {
    // Normalized before the tests: "a/../../b" becomes "../b" and is refused, while "a/../b"
    // becomes "b" and passes.
    const Path relative = Path(ReplaceAll(name, "\\", "/")).lexically_normal();
    if (relative.empty() || relative.is_absolute() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (*relative.begin() == ".." || relative == ".") return std::nullopt;
    return folder / relative;
}

Path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace platform
