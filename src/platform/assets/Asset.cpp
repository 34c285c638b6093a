/*
 * Keeps the one resolver behind every address lookup; until SetAssetResolver installs one,
 * ResolveAsset gives null.
 */
#include "platform/assets/Asset.h"

#include <utility>

namespace platform {
namespace {

AssetResolver& Resolver() {
    static AssetResolver resolver;
    return resolver;
}

}  // namespace

AssetResolver SetAssetResolver(AssetResolver resolver) { return std::exchange(Resolver(), std::move(resolver)); }

std::shared_ptr<Asset> ResolveAsset(std::string_view address) { return Resolver() ? Resolver()(address) : nullptr; }

}  // namespace platform
