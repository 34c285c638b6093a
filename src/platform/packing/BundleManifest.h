// The list of one group's bundle files, each with every bundle that it needs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Files.h"

namespace platform {

class BundleManifest {
public:
    // None for a missing or damaged manifest.
    static std::optional<BundleManifest> FromFile(const Path& file);
    static std::optional<BundleManifest> FromBytes(ByteView bytes);
    Bytes Encode() const;

    void Add(std::string file, std::vector<std::string> dependencies);

    // File names are in lower case, and are compared exactly.
    std::vector<std::string> AllBundles() const;
    bool Lists(std::string_view file) const { return mBundles.contains(file); }
    // Direct and indirect, each after those that it needs itself; there are no cycles. A dependency may lie in
    // another group (a screen that shows an icon), so find it with GroupOfBundleFile.
    const std::vector<std::string>& AllDependencies(std::string_view file) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> mBundles;
};

}  // namespace platform
