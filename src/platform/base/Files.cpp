#include "platform/base/Files.h"

#include <atomic>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/base/Strings.h"

namespace platform {
namespace {

template <class Content>
std::optional<Content> Read(const Path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream stream(file, std::ios::binary);
    if (error || !stream) return std::nullopt;
    Content content(size, 0);
    if (!stream.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(size))) return std::nullopt;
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

    const Path partial = fmt::format("{}.{}-{}.partial", file.string(), getpid(), writes++);
    std::ofstream stream(partial, std::ios::binary);
    stream << content;
    stream.close();
    if (stream) {
        std::filesystem::rename(partial, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(partial, error);
    return false;
}

std::optional<Path> PathInside(const Path& folder, std::string_view name) {
    const Path relative = Path(ReplaceAll(name, "\\", "/")).lexically_normal();
    if (relative.empty() || relative.is_absolute() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (*relative.begin() == ".." || relative == ".") return std::nullopt;
    return folder / relative;
}

Path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace platform
