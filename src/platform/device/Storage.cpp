/*
 * Settles the storage folder at the first question or when it is set, and guards it with a lock
 * that Use expects to be held already.
 */
#include "platform/device/Storage.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex gLock;
Path gStorage;

Path UserDataFolder() {
    // A relative path in the variable is ignored, and the home folder serves instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && Path(data).is_absolute()) return data;
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share";
}

void Use(const Path& folder) {
    // Brings spellings of one folder to one form, since others compare the path: "/a/b", "/a/b/"
    // and "/a/./b" all become "/a/b".
    gStorage = (std::filesystem::absolute(folder) / "").lexically_normal().parent_path();
    std::error_code reportedByTheFirstWrite;
    std::filesystem::create_directories(gStorage, reportedByTheFirstWrite);
}

}  // namespace

Path PackagedContentFolder() { return ProgramFolder().parent_path() / "content"; }

Path StorageFolder() {
    const std::scoped_lock lock(gLock);
    if (gStorage.empty()) Use(UserDataFolder() / "emberroad");
    return gStorage;
}

void SetStorageFolder(const Path& folder) {
    const std::scoped_lock lock(gLock);
    Use(folder);
}

bool StorageIsWritable() {
    const Path probe = StorageFolder() / ".writable";
    const bool written = WriteTextFile(probe, "written");
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written && !TakeRoomRanOut();
}

}  // namespace platform
