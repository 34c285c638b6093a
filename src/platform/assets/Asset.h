// Loaded content, shared by whoever uses it, and the way to find it by address.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;

    std::string Name;
};

// Finds an asset by an address such as "kit/panel" (templates write it "@kit/panel"); null when there is none.
using AssetResolver = std::function<std::shared_ptr<Asset>(std::string_view address)>;
// Gives back the one before.
AssetResolver SetAssetResolver(AssetResolver resolver);
std::shared_ptr<Asset> ResolveAsset(std::string_view address);

template <class T>
std::shared_ptr<T> FindAsset(std::string_view address) {
    return std::dynamic_pointer_cast<T>(ResolveAsset(address));
}

}  // namespace platform
