// A packed asset in memory, which becomes the asset itself when it is first asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/packing/PackedAsset.h"

namespace platform {

class AssetFile {
public:
    explicit AssetFile(PackedAsset packed) : mPacked(std::move(packed)) {}

    const std::string& Address() const { return mPacked.Address; }
    const std::vector<std::string>& References() const { return mPacked.References; }
    // Of a plain text or a document.
    std::optional<std::string> Text() const;

    // The same object every time. Null, with an error logged, when its content is bad.
    std::shared_ptr<Asset> Get();
    // Null unless it is an atlas with that sprite.
    std::shared_ptr<Asset> GetSprite(std::string_view name);

private:
    std::shared_ptr<Asset> Make() const;
    bool IsText() const { return mPacked.Kind == PackedKind::Text || mPacked.Kind == PackedKind::Document; }

    PackedAsset mPacked;
    std::shared_ptr<Asset> mAsset;
};

}  // namespace platform
