// Reading, unpacking and making zip archives. Any thread may use these, one thread per reader.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Files.h"

struct zip;

namespace platform {

// A missing, damaged or unsafe archive, or a file that cannot be written.
struct ZipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct UnzipReports {
    // After each piece written: how many bytes of the archive file are dealt with, and its size.
    std::function<void(std::int64_t done, std::int64_t total)> Progress;
    // Before a file that exists is replaced.
    std::function<void(const Path& file)> Replacing;
    // After each entry.
    std::function<void()> EntryDone;
};

// Every member throws ZipError.
class ZipReader {
public:
    explicit ZipReader(const Path& archive);

    // In the archive's order. A folder's name ends in "/".
    std::vector<std::string> Names() const;
    // None when no entry has exactly that name.
    std::optional<Bytes> Read(const std::string& name) const;

    // Writes nothing if any name is absolute or would leave the folder. Each file is replaced whole or not at all.
    void UnpackInto(const Path& folder, const UnzipReports& reports = {}) const;

private:
    Path mArchive;
    std::shared_ptr<zip> mZip;
};

struct ZipEntry {
    std::string Name;
    Bytes Content;
};

struct ZipOptions {
    int Level = 6;                    // of deflate, 1 to 9; 0 stores
    std::optional<std::time_t> Date;  // none is the earliest that zip can hold, so the bytes never vary
    std::function<void(double fraction)> Progress;
};

// The bytes of an archive of these entries. Throws ZipError for a name that occurs twice.
Bytes MakeZip(const std::vector<ZipEntry>& entries, ZipOptions options = {});

}  // namespace platform
