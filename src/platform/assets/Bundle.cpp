/*
 * Opens bundles and keeps an index of the loaded ones by address. A Bundle enters its file in the
 * index when constructed and takes it out when destroyed, and FindLoaded searches there.
 * UnpackedBundle does the decoding without touching the index, so that part can run on a worker.
 */
#include "platform/assets/Bundle.h"

#include <map>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/packing/Addresses.h"

namespace platform {
namespace {

// By address in lower case. Never destroyed, since a bundle may be a static too.
std::multimap<std::string, AssetFile*>& Loaded() {
    static auto& loaded = *new std::multimap<std::string, AssetFile*>;
    return loaded;
}

std::unique_ptr<Bundle> Open(ByteView bytes, std::string_view origin) {
    if (auto packed = PackedAsset::Decode(bytes)) return std::make_unique<Bundle>(std::move(*packed));
    LogError("The bundle {} is damaged", origin);
    return nullptr;
}

}  // namespace

std::unique_ptr<Bundle> Bundle::FromFile(const Path& file) {
    if (const auto bytes = ReadFile(file)) return Open(*bytes, file.native());
    LogError("The bundle {} is missing", file.string());
    return nullptr;
}

std::unique_ptr<Bundle> Bundle::FromBytes(ByteView bytes) {
    return Open(bytes, fmt::format("of {} bytes", bytes.size()));
}

std::optional<UnpackedBundle> UnpackedBundle::FromBytes(ByteView bytes) {
    auto packed = PackedAsset::Decode(bytes);
    if (!packed) {
        LogError("The bundle of {} bytes is damaged", bytes.size());
        return std::nullopt;
    }
    // Null for kinds left to the main thread and for bad pictures. The content then stays, for
    // AssetFile::Get to make the asset or report the error.
    auto made = AssetFile::MakeAhead(*packed);
    // What it was made of is no longer needed.
    if (made) packed->Content = Bytes();
    return UnpackedBundle{std::move(*packed), std::move(made)};
}

// The index holds a bare pointer to mFile, which is one reason why a bundle must not be copied or
// moved.
Bundle::Bundle(PackedAsset packed) : mFile(std::move(packed)) { Loaded().emplace(ToLower(mFile.Address()), &mFile); }

Bundle::Bundle(PackedAsset packed, std::shared_ptr<Asset> made) : mFile(std::move(packed), std::move(made)) {
    Loaded().emplace(ToLower(mFile.Address()), &mFile);
}

Bundle::~Bundle() {
    // Several bundles may share an address, so the search goes on to this one's own entry. The
    // constructor added it, so the loop needs no end check.
    auto entry = Loaded().lower_bound(ToLower(mFile.Address()));
    while (entry->second != &mFile) ++entry;
    Loaded().erase(entry);
}

std::shared_ptr<Asset> Bundle::LoadAny(std::string_view name) {
    return EqualsIgnoreCase(name, AddressName(mFile.Address())) ? mFile.Get() : nullptr;
}

AssetFile* Bundle::FindLoaded(std::string_view address) {
    const auto [first, last] = Loaded().equal_range(ToLower(address));
    // Equal keys keep the order of insertion: of two bundles with one address the first loaded is
    // found, and the second once the first is gone.
    return first == last ? nullptr : first->second;
}

}  // namespace platform
