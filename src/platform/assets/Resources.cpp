/*
 * Indexes the files under each content folder's built-in folder by address, and decodes one when
 * it is first asked for. One shared library holds the folders and the decoded files, and lookups
 * by address reach it through FindBuiltInFile. TryFindAny falls back to the loaded bundles when
 * that gives nothing. Static initialisation hooks FindOrComplain in as the asset resolver, and
 * AddKitDocuments as the shared source of kits.
 */
#include "platform/assets/Resources.h"

#include <algorithm>

#include "platform/assets/Bundle.h"
#include "platform/assets/MissingContent.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Storage.h"
#include "platform/packing/Addresses.h"
#include "platform/scene/Kit.h"
#include "platform/scene/Template.h"

namespace platform::Resources {
namespace {

struct BuiltIn {
    Path File;
    std::optional<AssetFile> Loaded;
};

struct Library {
    Library() { Add(PackagedContentFolder()); }

    void Add(const Path& content) {
        // A folder is listed once, so adding it again changes nothing.
        if (std::ranges::count(Folders, content) > 0) return;
        Folders.push_back(content);
        const Path root = content / kBuiltInFolder;
        // With an error code to fill, the iterator of a folder that cannot be opened is simply at
        // its end, so content without built-in resources is accepted instead of throwing.
        std::error_code noBuiltIns;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, noBuiltIns)) {
            if (entry.path().extension() != kBuiltInExtension) continue;
            // The address is the path below the root without its extension, as in "kit/button". An
            // address that is there already stays, so the folder added first wins.
            BuiltIns.emplace(entry.path().lexically_relative(root).replace_extension(), BuiltIn{entry.path(), {}});
        }
    }

    std::vector<Path> Folders;
    StringMap<BuiltIn> BuiltIns;
};

// Never destroyed: its textures and sounds would outlive their devices.
Library& TheLibrary() {
    // Built on the first call, which lists the packaged folder before any other can be added.
    static auto& library = *new Library;
    return library;
}

std::shared_ptr<Asset> FindIn(AssetFile* (*findFile)(std::string_view), std::string_view address) {
    // A file at the whole address settles the search. Otherwise "icons/sword" is taken as the
    // sprite "sword" of the atlas "icons".
    if (AssetFile* file = findFile(address)) return file->Get();
    AssetFile* atlas = findFile(AddressFolder(address));
    return atlas ? atlas->GetSprite(AddressName(address)) : nullptr;
}

std::shared_ptr<Asset> FindOrComplain(std::string_view address) {
    if (const auto asset = TryFindAny(address)) return asset;
    LogError("The asset \"{}\" is missing: it is neither built in nor in a loaded bundle", address);
    NoteMissingContent(std::string(address));
    return nullptr;
}

void AddKitDocuments(Kit& kit) {
    for (const std::string& address : BuiltInAddresses("kit")) {
        const auto document = TryFind<Template>(address);
        // Other templates may lie in that folder too; only those whose root element is Kit are
        // added, in the sorted order of their addresses.
        if (document && document->Source().Element == "Kit") kit.Add(document->Source());
    }
}

// The value is never needed: initialising it runs both calls of the comma expression.
[[maybe_unused]] const bool kInstalled =
    (SetAssetResolver(FindOrComplain), Kit::SetSharedSource(AddKitDocuments), true);

}  // namespace

std::shared_ptr<Asset> TryFindAny(std::string_view address) {
    // A built-in asset hides one of the same address in a bundle.
    const auto builtIn = FindIn(FindBuiltInFile, address);
    return builtIn ? builtIn : FindIn(Bundle::FindLoaded, address);
}

std::optional<std::string> BuiltInText(std::string_view address) {
    const AssetFile* file = FindBuiltInFile(address);
    return file ? file->Text() : std::nullopt;
}

std::vector<std::string> BuiltInAddresses(std::string_view folder) {
    // The slash keeps "kit" from matching "kitchen/table", while an empty prefix matches every
    // address.
    const std::string prefix = folder.empty() ? "" : ToLower(folder) + "/";
    std::vector<std::string> addresses;
    for (const auto& [address, builtIn] : TheLibrary().BuiltIns) {
        if (address.starts_with(prefix)) addresses.push_back(address);
    }
    std::ranges::sort(addresses);
    return addresses;
}

AssetFile* FindBuiltInFile(std::string_view address) {
    const auto found = TheLibrary().BuiltIns.find(ToLower(address));
    if (found == TheLibrary().BuiltIns.end()) return nullptr;

    auto& [file, loaded] = found->second;
    if (loaded) return &*loaded;
    // A file that cannot be read is decoded as empty bytes. When decoding fails nothing is stored,
    // so each later request reads the file and logs the error again.
    if (auto packed = PackedAsset::Decode(ReadFile(file).value_or(Bytes()))) return &loaded.emplace(std::move(*packed));
    LogError("The built-in resource {} is damaged", file.string());
    return nullptr;
}

const std::vector<Path>& ContentFolders() { return TheLibrary().Folders; }

void AddContentFolder(const Path& folder) { TheLibrary().Add(folder); }

}  // namespace platform::Resources
