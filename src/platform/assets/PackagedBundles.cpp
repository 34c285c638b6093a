/*
 * Loads bundles from the archives in the content folders, together with what they refer to.
 * LoadGroup picks the entries of a folder, Require follows their references, and FindOrLoad opens
 * what is not yet loaded. The bundles stay in mBundles, since dropping one would unload it.
 */
#include "platform/assets/PackagedBundles.h"

#include "platform/assets/Resources.h"
#include "platform/base/Strings.h"
#include "platform/packing/Addresses.h"

namespace platform {

PackagedBundles::PackagedBundles() {
    for (const Path& folder : Resources::ContentFolders()) mArchives.emplace_back(folder / kBundleArchive);
}

std::vector<std::string> PackagedBundles::LoadGroup(std::string_view group) {
    std::vector<std::string> addresses;
    for (const ZipReader& archive : mArchives) {
        for (const std::string& name : archive.Names()) {
            if (AddressFolder(name) != group || AddressName(name) == group) continue;
            // An entry that cannot be read or decoded throws here.
            addresses.push_back(PackedAsset::Decode(archive.Read(name).value()).value().Address);
            Require(addresses.back());
        }
    }
    return addresses;
}

void PackagedBundles::Require(std::string_view address) {
    // Noted before its references are followed, so two bundles that refer to each other do not
    // recurse forever.
    if (!mRequired.insert(ToLower(address)).second) return;
    if (const AssetFile* file = FindOrLoad(address)) {
        for (const std::string& reference : file->References()) Require(reference);
    } else {
        FindOrLoad(AddressFolder(address));  // a sprite's atlas
    }
}

const AssetFile* PackagedBundles::FindOrLoad(std::string_view address) {
    if (const AssetFile* builtIn = Resources::FindBuiltInFile(address)) return builtIn;
    const auto file = BundleFileOf(address);
    for (const ZipReader& archive : mArchives) {
        // Checked before each archive, so nothing is loaded twice and the earliest folder that has
        // the bundle wins.
        if (!file || Bundle::FindLoaded(address)) break;
        if (const auto bytes = archive.Read(PathOfBundleFile(*file))) mBundles.push_back(Bundle::FromBytes(*bytes));
    }
    return Bundle::FindLoaded(address);
}

}  // namespace platform
