/*
 * Keeps a map from each bundle file to the bundles it depends on, and converts it to and from a
 * sealed file. FromBytes and Encode must agree on the tag and the layout: a count, then for each
 * bundle its name and its list of dependencies.
 */
#include "platform/packing/BundleManifest.h"

#include <algorithm>

#include "platform/packing/SealedFile.h"

namespace platform {
namespace {

constexpr std::string_view kTag = "EmberManifest1";

// A manifest may have been downloaded, and its names become paths.
bool IsPlainFileName(std::string_view name) {
    return PathInside("group", name) && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::optional<BundleManifest> BundleManifest::FromFile(const Path& file) {
    const auto bytes = ReadFile(file);
    return bytes ? FromBytes(*bytes) : std::nullopt;
}

std::optional<BundleManifest> BundleManifest::FromBytes(ByteView bytes) {
    SealedReader reader(bytes, kTag);
    BundleManifest manifest;
    for (int left = reader.ReadCount(); left > 0; --left) {
        std::string file = reader.ReadText();
        std::vector<std::string> dependencies = reader.ReadTexts();
        // One bad name rejects the whole manifest, before that entry is added.
        if (!IsPlainFileName(file) || !std::ranges::all_of(dependencies, IsPlainFileName)) return std::nullopt;
        manifest.Add(std::move(file), std::move(dependencies));
    }
    // Asked only after the last read. Until then the entries are provisional, and they are dropped
    // if the reader was not whole.
    if (!reader.WasWhole()) return std::nullopt;
    return manifest;
}

Bytes BundleManifest::Encode() const {
    SealedWriter writer(kTag);
    writer.WriteInt(static_cast<int>(mBundles.size()));
    for (const auto& [file, dependencies] : mBundles) {
        writer.WriteText(file);
        writer.WriteTexts(dependencies);
    }
    return std::move(writer).Seal();
}

void BundleManifest::Add(std::string file, std::vector<std::string> dependencies) {
    // A file added twice keeps the later list.
    mBundles[std::move(file)] = std::move(dependencies);
}

std::vector<std::string> BundleManifest::AllBundles() const {
    std::vector<std::string> files;
    for (const auto& [file, dependencies] : mBundles) files.push_back(file);
    return files;
}

const std::vector<std::string>& BundleManifest::AllDependencies(std::string_view file) const {
    // Static, so that the reference returned for an unknown file stays valid after the call.
    static const std::vector<std::string> kNone;
    const auto found = mBundles.find(file);
    return found == mBundles.end() ? kNone : found->second;
}

}  // namespace platform
