// The built-in resources, and the search behind FindAsset: first those, then the loaded bundles. Case does not count.
// A built-in resource is read on first use and then kept. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/base/Files.h"

namespace platform {

class AssetFile;

namespace Resources {

// As FindAsset, which logs a miss as an error, but quiet.
std::shared_ptr<Asset> TryFindAny(std::string_view address);
template <class T>
std::shared_ptr<T> TryFind(std::string_view address) {
    return std::dynamic_pointer_cast<T>(TryFindAny(address));
}

// A built-in plain text, or the source of a built-in document.
std::optional<std::string> BuiltInText(std::string_view address);
// In lower case and sorted; below that folder ("kit"), or all of them. An atlas counts as one.
std::vector<std::string> BuiltInAddresses(std::string_view folder = "");
AssetFile* FindBuiltInFile(std::string_view address);

// The packaged content, then what was added (the tests' own content).
const std::vector<Path>& ContentFolders();
void AddContentFolder(const Path& folder);

}  // namespace Resources
}  // namespace platform
