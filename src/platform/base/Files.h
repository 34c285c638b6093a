// Whole-file reading and writing that reports failure by its result.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Bytes.h"

namespace platform {

using Path = std::filesystem::path;

std::optional<Bytes> ReadFile(const Path& file);
std::optional<std::string> ReadTextFile(const Path& file);

// Creates missing folders, writes beside the file and renames, so a kill leaves the old content or the new.
[[nodiscard]] bool WriteFile(const Path& file, ByteView content);
[[nodiscard]] bool WriteTextFile(const Path& file, std::string_view content);

// Whether a write has failed for want of room (the storage full, or its quota spent) since this was last asked. A
// storage that is nearly full still takes a small file, so that only the write that failed can tell.
bool TakeRoomRanOut();
// Remembers a failed write's error, as the writes here do, for writers of their own.
void NoteFailedWrite(int error);

// `folder / name` for a name from outside; none if the name is empty, absolute or would leave the folder.
std::optional<Path> PathInside(const Path& folder, std::string_view name);

// The folder that holds the running program.
Path ProgramFolder();

}  // namespace platform
