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
    // With the asset that MakeAhead made of it.
    AssetFile(PackedAsset packed, std::shared_ptr<Asset> made);

    // On any thread, since it may take some milliseconds: a picture with its pixels unpacked, or an atlas, whose pages
    // wait for their sprites. Null for other kinds, which only the main thread makes, and for bad content, which Get
    // then reports.
    static std::shared_ptr<Asset> MakeAhead(const PackedAsset& packed);

    const std::string& Address() const { return mPacked.Address; }
    const std::vector<std::string>& References() const { return mPacked.References; }
    // Of a plain text or a document.
    std::optional<std::string> Text() const;

    // The same object every time. Null, with an error logged, when its content is bad.
    std::shared_ptr<Asset> Get();
    // Null unless it is an atlas with that sprite.
    std::shared_ptr<Asset> GetSprite(std::string_view name);

private:
    static std::shared_ptr<Asset> Make(const PackedAsset& packed);
    void Keep(std::shared_ptr<Asset> asset);
    bool IsText() const { return mPacked.Kind == PackedKind::Text || mPacked.Kind == PackedKind::Document; }

    PackedAsset mPacked;
    std::shared_ptr<Asset> mAsset;
};

}  // namespace platform
