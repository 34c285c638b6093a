/*
 * Keeps a few login settings as key=value lines in a text file. The constructor reads them into
 * the public fields, and `SaveCache` writes them all back. A caller changes the fields, marks the
 * cache with `MaskAsSave`, and the next `CheckSave` does the writing.
 */
#include "editor/TableEditorCache.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace QZ::Tools {

TableEditorCache::TableEditorCache(platform::Path file) : mFile(std::move(file)) {
    const std::optional<platform::Bytes> content = platform::ReadFile(mFile);
    // A file that can't be read leaves the defaults, port 0 among them.
    if (!content) return;
    for (const std::string& line : platform::Split(platform::AsText(*content), "\n", platform::EmptyPieces::Drop)) {
        // Only the first '=' divides the line, so "user=a=b" gives the value "a=b"; a line without
        // one is skipped.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "ip") LastIP = value;
        if (key == "port") LastPort = std::atoi(value.c_str());
        if (key == "user") LastUser = value;
        if (key == "check") GMCheckKey = value;
    }
}

std::shared_ptr<TableEditorCache> TableEditorCache::Ins() {
    static const std::shared_ptr<TableEditorCache> cache = [] {
        const char* home = std::getenv("XDG_CONFIG_HOME");
        const char* user = std::getenv("HOME");
        // With neither variable set the cache has an empty path, and `SaveCache` then returns
        // without writing.
        if (!home && !user) return std::make_shared<TableEditorCache>();
        const platform::Path folder =
            home ? platform::Path(home) / "emberroad-tabedit" : platform::Path(user) / ".config" / "emberroad-tabedit";
        return std::make_shared<TableEditorCache>(folder / "cache.txt");
    }();
    return cache;
}

std::string TableEditorCache::PasswordKey(const std::string& ip, int port, const std::string& user) {
    return fmt::format("tabedit {}:{} {}", ip, port, user);
}

void TableEditorCache::CheckSave() {
    if (!std::exchange(mSave, false)) return;
    SaveCache(*this);
}

void TableEditorCache::SaveCache(const TableEditorCache& data) const {
    if (mFile.empty()) return;
    std::error_code failed;
    // The error code is only there to stop a throw: a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(mFile.parent_path(), failed);
    const std::string text =
        fmt::format("ip={}\nport={}\nuser={}\ncheck={}\n", data.LastIP, data.LastPort, data.LastUser, data.GMCheckKey);
    if (!platform::WriteFile(mFile, platform::AsBytes(text)))
        platform::LogWarning("表编辑器缓存写入失败:{}", mFile.string());
}

}  // namespace QZ::Tools
