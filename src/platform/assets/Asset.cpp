#include "platform/assets/Asset.h"

namespace platform {
namespace {

AssetResolver& Resolver() {
    static AssetResolver resolver;
    return resolver;
}

}  // namespace

void SetAssetResolver(AssetResolver resolver) { Resolver() = std::move(resolver); }

std::shared_ptr<Asset> ResolveAsset(std::string_view address) { return Resolver() ? Resolver()(address) : nullptr; }

}  // namespace platform
