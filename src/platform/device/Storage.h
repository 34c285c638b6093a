// The two folders of the app: what it shipped with, and what it may write to. Any thread may ask.
#pragma once

#include "platform/base/Files.h"

namespace platform {

// What the packer made. Read-only.
Path PackagedContentFolder();

// By default "emberroad" in the user's data folder. It is created when first asked for.
Path StorageFolder();
// The preferences and credentials move with it.
void SetStorageFolder(const Path& folder);
// Whether a file can be written there now: a folder that is read-only, full or in the way of a file cannot, nor one
// where a write has run out of room since the last time this was asked. The folder is created when it is missing.
bool StorageIsWritable();

}  // namespace platform
