/*
 * Reads, unpacks and builds zip archives through libzip. Reading goes from an entry's Stat to
 * ReadPieces, which passes the content on in pieces, to a string in Read or to a file in
 * UnpackFile. UnpackInto settles every target path before it writes the first. MakeZip builds in
 * memory: libzip only notes the entries until zip_close compresses and writes them, so the entries
 * and options must live until then.
 */
#include "platform/packing/Zip.h"

#include <array>
#include <cerrno>
#include <fstream>

#include <fmt/format.h>
#include <zip.h>

#include "platform/base/Numbers.h"

namespace platform {
namespace {

constexpr std::size_t kPieceSize = 8192;
constexpr zip_uint16_t kEarliestDosDate = (1 << 5) | 1;  // 1980-01-01
constexpr std::size_t kEmptyArchiveSize = 22;

using PieceHandler = std::function<void(std::string_view piece)>;

zip_stat_t Stat(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0) throw ZipError(zip_strerror(archive));
    return stat;
}

void ReadPieces(zip_t* archive, const zip_stat_t& entry, const PieceHandler& handle) {
    const auto fail = [&](const char* reason) { throw ZipError(fmt::format("{}: {}", entry.name, reason)); };
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    if (!file) fail(zip_strerror(archive));

    std::array<char, kPieceSize> buffer;
    zip_uint64_t total = 0;
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size())) {
        if (count < 0) fail(zip_file_strerror(file.get()));
        total += count;
        // Stops an entry that inflates past its stated size, before the surplus reaches the
        // handler.
        if (total > entry.size) fail("longer than the archive says");
        handle({buffer.data(), static_cast<std::size_t>(count)});
    }
}

void CreateFolder(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw ZipError(fmt::format("cannot create {}: {}", folder.string(), error.message()));
}

// Writes beside the target and renames at the end, so a failure midway leaves an existing file as
// it was.
void UnpackFile(zip_t* archive, const zip_stat_t& entry, const Path& file,
                const std::function<void(double fraction)>& progress) {
    CreateFolder(file.parent_path());
    const Path partial = file.string() + ".partial";
    std::error_code error;
    try {
        errno = 0;
        std::ofstream stream(partial, std::ios::binary);
        // The first failure's errno is kept, since later calls on the broken stream may change or
        // clear it.
        int failure = stream ? 0 : errno;
        double written = 0;
        ReadPieces(archive, entry, [&](std::string_view piece) {
            errno = 0;
            stream << piece;
            if (!stream && !failure) failure = errno;
            written += piece.size();
            // No division by zero: an empty entry yields no piece, and so never gets here.
            progress(written / entry.size);
        });
        errno = 0;
        // Closing flushes what is still buffered, so a full disk may show only here, and the
        // rename must wait for it.
        stream.close();
        if (!stream) NoteFailedWrite(failure ? failure : errno);
        if (stream) std::filesystem::rename(partial, file, error);
        if (!stream || error) throw ZipError(fmt::format("cannot write {}", file.string()));
    } catch (...) {
        // The stream is already closed, being local to the try block. This form of remove reports
        // its error instead of throwing, so the first exception is the one that goes on.
        std::filesystem::remove(partial, error);
        throw;
    }
}

void AddEntry(zip_t* archive, const ZipEntry& entry, const ZipOptions& options) {
    // The 0 leaves the buffer with the caller: libzip reads entry.Content later, when the archive
    // is closed.
    zip_source_t* source = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // The archive owns the source only once zip_file_add succeeds, so a failure, such as a name
    // already present, must free it here.
    if (index < 0) {
        zip_source_free(source);
        throw ZipError(fmt::format("{}: {}", entry.Name, zip_strerror(archive)));
    }
    zip_set_file_compression(archive, index, options.Level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, options.Level);
    if (options.Date) {
        zip_file_set_mtime(archive, index, *options.Date, 0);
    } else {
        zip_file_set_dostime(archive, index, 0, kEarliestDosDate, 0);
    }
}

Bytes ReadWhole(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0)
        throw ZipError("cannot finish the archive");
    Bytes bytes(stat.size);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

// The library makes no archive without entries. Such a one is only the end record.
Bytes EmptyArchive() {
    Bytes bytes{'P', 'K', 5, 6};
    bytes.resize(kEmptyArchiveSize);
    return bytes;
}

}  // namespace

ZipReader::ZipReader(const Path& archive) : mArchive(archive) {
    int code = 0;
    zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!opened) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Copied into a string before zip_error_fini, which frees the text.
        const std::string message = fmt::format("{}: {}", archive.string(), zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipError(message);
    }
    mZip.reset(opened, zip_discard);
}

std::vector<std::string> ZipReader::Names() const {
    std::vector<std::string> names(zip_get_num_entries(mZip.get(), 0));
    for (std::size_t index = 0; index < names.size(); ++index) names[index] = Stat(mZip.get(), index).name;
    return names;
}

std::optional<Bytes> ZipReader::Read(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(mZip.get(), name.c_str(), 0);
    if (index < 0) return std::nullopt;
    std::string content;
    ReadPieces(mZip.get(), Stat(mZip.get(), index), [&](std::string_view piece) { content += piece; });
    return ToBytes(content);
}

void ZipReader::UnpackInto(const Path& folder, const UnzipReports& reports) const {
    std::vector<Path> targets;
    for (const std::string& name : Names()) {
        // "./" means the folder itself. The added empty part ends the path in a separator, so it
        // has no filename and is made as a folder below.
        const auto target = name == "./" ? folder / "" : PathInside(folder, name);
        if (!target) throw ZipError(fmt::format("{}: the entry \"{}\" leaves its folder", mArchive.string(), name));
        targets.push_back(*target);
    }

    CreateFolder(folder);
    std::error_code ignored;
    const auto total = static_cast<double>(std::filesystem::file_size(mArchive, ignored));
    double done = 0;
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const Path& target = targets[index];
        const zip_stat_t entry = Stat(mZip.get(), index);
        if (target.has_filename()) {
            if (reports.Replacing && std::filesystem::exists(target, ignored)) reports.Replacing(target);
            UnpackFile(mZip.get(), entry, target, [&](double fraction) {
                // Compressed bytes are counted: with 300 done and half of a 200-byte entry
                // written, this reports 400. The cap matters if the entries' sizes add up to more
                // than the file.
                if (reports.Progress)
                    reports.Progress(ToLong(std::min(done + fraction * entry.comp_size, total)), ToLong(total));
            });
        } else {
            CreateFolder(target);
        }
        done += entry.comp_size;
        if (reports.EntryDone) reports.EntryDone();
    }
}

Bytes MakeZip(const std::vector<ZipEntry>& entries, ZipOptions options) {
    if (entries.empty()) return EmptyArchive();

    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                           zip_discard);
    if (!archive) throw ZipError("cannot start the archive");
    // ReadWhole needs the buffer after zip_close has dropped the archive's reference.
    zip_source_keep(memory.get());  // the archive took over the first reference

    for (const ZipEntry& entry : entries) AddEntry(archive.get(), entry, options);
    if (options.Progress) {
        const auto report = [](zip_t*, double fraction, void* state) {
            static_cast<ZipOptions*>(state)->Progress(fraction);
        };
        // Hands libzip the address of the local options, which outlives zip_close. The 0.01 asks
        // for a call at about each hundredth of the work.
        zip_register_progress_callback_with_state(archive.get(), 0.01, report, nullptr, &options);
    }
    // On failure the archive stays open, so its error can still be read and the unique_ptr
    // discards it.
    if (zip_close(archive.get()) != 0) throw ZipError(zip_strerror(archive.get()));
    std::ignore = archive.release();  // closing freed it
    return ReadWhole(memory.get());
}

}  // namespace platform
