/*
 * Keeps the settings in a map and writes the whole map to a sealed file after a change. The public
 * functions all reach the map through Open, which takes the lock and loads the file if the storage
 * folder is another than before. Save and Load need that lock held by their caller. They must also
 * agree on the layout: a count, then key, type number and value for each entry.
 */
#include "platform/device/Preferences.h"

#include <map>
#include <mutex>
#include <thread>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/device/Storage.h"
#include "platform/packing/SealedFile.h"

namespace platform::Preferences {
namespace {

constexpr std::string_view kTag = "EmberPreferences1";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

std::mutex gLock;
Path gFile;
Values gValues;

// The type number is the index in Value that Save wrote: 0 for int, 1 for float, otherwise text.
// Reordering the variant's types would therefore change the meaning of existing files.
Value ReadValue(SealedReader& reader) {
    const int type = reader.ReadInt();
    if (type == 0) return reader.ReadInt();
    if (type == 1) return reader.ReadFloat();
    return reader.ReadText();
}

Values Load(const Path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) return {};

    SealedReader reader(*bytes, kTag);
    Values values;
    for (int left = reader.ReadCount(); left > 0; --left) {
        const std::string key = reader.ReadText();
        values[key] = ReadValue(reader);
    }
    // Judged only after everything has been read. If the answer is no, even the entries that
    // seemed readable are dropped.
    if (reader.WasWhole()) return values;

    const Path kept = file.string() + ".damaged";
    LogWarning("The preferences are damaged and start afresh; the old file is kept as {}", kept.string());
    std::error_code ignored;
    // Moves the file out of the way, so that the next Save does not replace it.
    std::filesystem::rename(file, kept, ignored);
    return {};
}

void Save() {
    SealedWriter writer(kTag);
    writer.WriteInt(static_cast<int>(gValues.size()));
    for (const auto& [key, value] : gValues) {
        writer.WriteText(key);
        writer.WriteInt(static_cast<int>(value.index()));
        if (const auto* number = std::get_if<int>(&value)) writer.WriteInt(*number);
        if (const auto* number = std::get_if<float>(&value)) writer.WriteFloat(*number);
        if (const auto* text = std::get_if<std::string>(&value)) writer.WriteText(*text);
    }
    // Replacing the file frees the old one's blocks, and where storage is trimmed as it is freed that waits for the
    // device, tens of milliseconds at times. So the old file is held open across the replacement and let go on a
    // thread of its own.
    const int replaced = open(gFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (!WriteFile(gFile, std::move(writer).Seal())) LogError("Cannot save the preferences to {}", gFile.string());
    // The first save finds no file to open, so replaced is negative and no thread is started.
    if (replaced >= 0) std::thread([replaced] { close(replaced); }).detach();
}

// While the result lives, gValues are those of the current storage folder.
[[nodiscard]] std::unique_lock<std::mutex> Open() {
    std::unique_lock lock(gLock);
    // gFile starts out empty, so the first call loads too.
    if (const Path file = StorageFolder() / "preferences"; file != gFile) {
        gFile = file;
        gValues = Load(file);
    }
    return lock;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto lock = Open();
    const auto found = gValues.find(key);
    const T* value = found == gValues.end() ? nullptr : std::get_if<T>(&found->second);
    // The value is copied out before the lock is released, since another thread may change the
    // entry right afterwards.
    return value ? *value : fallback;
}

void Set(std::string_view key, const Value& value) {
    const auto lock = Open();
    // emplace leaves an existing entry alone, so the old value can be compared. Setting 5 over 5
    // writes no file; setting 5.0f over the int 5 does, because the types differ.
    const auto [entry, added] = gValues.emplace(key, value);
    if (!added && entry->second == value) return;
    entry->second = value;
    Save();
}

}  // namespace

int GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
// The fallback is made a std::string so that Get looks for the type that SetString stores.
std::string GetString(std::string_view key, std::string_view fallback) { return Get(key, std::string(fallback)); }

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool HasKey(std::string_view key) {
    const auto lock = Open();
    return gValues.contains(key);
}

void DeleteKey(std::string_view key) {
    const auto lock = Open();
    if (gValues.erase(std::string(key)) > 0) Save();
}

void DeleteAll() {
    const auto lock = Open();
    gValues.clear();
    Save();
}

}  // namespace platform::Preferences
