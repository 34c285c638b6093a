/*
 * Translates between asset addresses and the names of the files that hold them, by text alone and
 * without touching the disk. Group names in kAssetGroups must be in lower case and free of "_":
 * addresses are lowered before they are compared, and GroupOfBundleFile cuts at the first "_".
 */
#include "platform/packing/Addresses.h"

#include <fmt/format.h>

#include "platform/base/Strings.h"

namespace platform {

const AssetGroup* FindAssetGroup(std::string_view address) {
    // Without a slash the whole address is taken as the group's name.
    const std::string first = ToLower(address.substr(0, address.find('/')));
    for (const AssetGroup& group : kAssetGroups) {
        if (group.Name == first) return &group;
    }
    return nullptr;
}

std::optional<std::string> BundleFileOf(std::string_view address) {
    const AssetGroup* group = FindAssetGroup(address);
    // A bare group name such as "sound" finds its group but names no asset in it.
    if (!group || !Contains(address, "/")) return std::nullopt;
    return fmt::format("{}{}.uix3d", ReplaceAll(ToLower(address), "/", "_"), group->Suffix);
}

std::string GroupOfBundleFile(std::string_view file) { return ToLower(file.substr(0, file.find('_'))); }

std::string PathOfBundleFile(std::string_view file) { return fmt::format("{}/{}", GroupOfBundleFile(file), file); }

std::string BuiltInFileOf(std::string_view address) {
    return fmt::format("{}/{}{}", kBuiltInFolder, ToLower(address), kBuiltInExtension);
}

// Returns a view into the address, which must outlive it.
std::string_view AddressFolder(std::string_view address) {
    const auto slash = address.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : address.substr(0, slash);
}

std::string_view AddressName(std::string_view address) {
    const auto slash = address.rfind('/');
    return slash == std::string_view::npos ? address : address.substr(slash + 1);
}

}  // namespace platform
