// How an asset's address, such as "prefibs/LoginView", leads to the file that holds it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AssetGroup {
    std::string_view Name;
    std::string_view Suffix;  // ends the names of its bundles
    bool HasAtlases = false;  // otherwise every picture is a bundle of its own
};

inline constexpr std::array<AssetGroup, 8> kAssetGroups{{
    {"prefibs", "_prefab", true},
    {"sceneimg", "_jpg"},
    {"spriteatlas", "_spriteatlas", true},
    {"weather", "_prefab", true},
    {"halfbody", "_png"},
    {"monsters", "_png"},
    {"rolecloth", "_png"},
    {"sound", "_ogg"},
}};

// In the packaged content. It holds "<group>/<bundle file>" and each group's manifest, "<group>/<group>".
inline constexpr std::string_view kBundleArchive = "ab.zip";
// Beside it: 32 hexadecimal digits that change whenever the archive does.
inline constexpr std::string_view kBundleArchiveStamp = "ab.stamp";

inline constexpr std::string_view kBuiltInFolder = "builtin";
inline constexpr std::string_view kBuiltInExtension = ".asset";

// The group that the first part of the address names, or null.
const AssetGroup* FindAssetGroup(std::string_view address);

// "prefibs/a/Cell" gives "prefibs_a_cell_prefab.uix3d"; none for an address in no group.
std::optional<std::string> BundleFileOf(std::string_view address);
// "prefibs_a_cell_prefab.uix3d" gives "prefibs".
std::string GroupOfBundleFile(std::string_view file);
// "prefibs_a_cell_prefab.uix3d" gives "prefibs/prefibs_a_cell_prefab.uix3d".
std::string PathOfBundleFile(std::string_view file);
// Where a built-in resource lies in the packaged content.
std::string BuiltInFileOf(std::string_view address);

// "kit/icons/gem" has the folder "kit/icons" and the name "gem".
std::string_view AddressFolder(std::string_view address);
std::string_view AddressName(std::string_view address);

}  // namespace platform
