#include "platform/assets/AssetFile.h"

#include "platform/assets/DocumentKinds.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/packing/Addresses.h"

namespace platform {
namespace {

std::shared_ptr<SpriteAtlas> MakeAtlas(const PackedAsset& packed) {
    auto decoded = PackedAtlas::Decode(packed.Content);
    if (!decoded) throw std::runtime_error("its pictures are damaged");
    auto atlas = std::make_shared<SpriteAtlas>(std::move(*decoded));
    atlas->Name = AddressName(packed.Address);
    return atlas;
}

}  // namespace

std::optional<std::string> AssetFile::Text() const {
    return IsText() ? std::optional(std::string(AsText(mPacked.Content))) : std::nullopt;
}

std::shared_ptr<Asset> AssetFile::Get() {
    if (mAsset) return mAsset;
    try {
        mAsset = Make();
    } catch (const std::exception& error) {
        LogError("Cannot load \"{}\": {}", Address(), error.what());
    }
    if (!mAsset) return nullptr;
    mAsset->Name = AddressName(Address());
    if (!IsText()) mPacked.Content = Bytes();
    return mAsset;
}

std::shared_ptr<Asset> AssetFile::GetSprite(std::string_view name) {
    const auto atlas = mPacked.Kind == PackedKind::Atlas ? std::static_pointer_cast<SpriteAtlas>(Get()) : nullptr;
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::shared_ptr<Asset> AssetFile::Make() const {
    switch (mPacked.Kind) {
        case PackedKind::Text: {
            auto text = std::make_shared<TextAsset>();
            text->Text = AsText(mPacked.Content);
            return text;
        }
        case PackedKind::Document:
            return MakeDocumentAsset(AsText(mPacked.Content), mPacked.SourceFile);
        case PackedKind::Picture:
            return MakeAtlas(mPacked)->GetSprite(AddressName(Address()));
        case PackedKind::Atlas:
            return MakeAtlas(mPacked);
        case PackedKind::Sound:
            return std::make_shared<AudioClip>(mPacked.Content);
    }
    return nullptr;
}

}  // namespace platform
