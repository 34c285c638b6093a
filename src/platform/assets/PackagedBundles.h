// Loads bundles straight out of the content folders' archives, and keeps them loaded while it lives.
// For tests and tools: the game unpacks the archive into its storage and counts who holds each bundle.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/Bundle.h"
#include "platform/packing/Zip.h"

namespace platform {

class PackagedBundles {
public:
    PackagedBundles();

    // FindAsset, after loading the asset's bundle and all that the asset names. Also for a built-in asset.
    template <class T = Asset>
    std::shared_ptr<T> Load(std::string_view address) {
        Require(address);
        return FindAsset<T>(address);
    }

    // Loads every bundle of that group ("prefibs"), and gives their addresses.
    std::vector<std::string> LoadGroup(std::string_view group);

private:
    void Require(std::string_view address);
    const AssetFile* FindOrLoad(std::string_view address);

    std::vector<ZipReader> mArchives;
    std::vector<std::unique_ptr<Bundle>> mBundles;
    std::set<std::string> mRequired;
};

}  // namespace platform
