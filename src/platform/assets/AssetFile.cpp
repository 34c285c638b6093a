/*
 * Turns packed bytes into an asset on first use and keeps the result. Make chooses by kind and may
 * throw; Get logs the failure, while MakeAhead swallows it so that a later Get can report it. Keep
 * stores the asset, names it after its address and drops bytes that are no longer needed.
 */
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

AssetFile::AssetFile(PackedAsset packed, std::shared_ptr<Asset> made) : mPacked(std::move(packed)) {
    // Null when MakeAhead made nothing, which leaves the work to the first Get.
    if (made) Keep(std::move(made));
}

std::shared_ptr<Asset> AssetFile::MakeAhead(const PackedAsset& packed) {
    if (packed.Kind != PackedKind::Picture && packed.Kind != PackedKind::Atlas) return nullptr;
    try {
        return Make(packed);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Asset> AssetFile::Get() {
    if (mAsset) return mAsset;
    try {
        if (auto made = Make(mPacked)) Keep(std::move(made));
    } catch (const std::exception& error) {
        LogError("Cannot load \"{}\": {}", Address(), error.what());
    }
    // After a failure this is still null and the content is still there, so the next call tries,
    // and logs, again.
    return mAsset;
}

void AssetFile::Keep(std::shared_ptr<Asset> asset) {
    mAsset = std::move(asset);
    mAsset->Name = AddressName(Address());
    // Texts and documents keep their bytes, because Text reads them even after the asset is made.
    if (!IsText()) mPacked.Content = Bytes();
}

std::shared_ptr<Asset> AssetFile::GetSprite(std::string_view name) {
    // The kind is checked first, as the cast itself checks nothing; Make gives a SpriteAtlas for
    // this kind.
    const auto atlas = mPacked.Kind == PackedKind::Atlas ? std::static_pointer_cast<SpriteAtlas>(Get()) : nullptr;
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::shared_ptr<Asset> AssetFile::Make(const PackedAsset& packed) {
    switch (packed.Kind) {
        case PackedKind::Text: {
            auto text = std::make_shared<TextAsset>();
            text->Text = AsText(packed.Content);
            return text;
        }
        case PackedKind::Document:
            return MakeDocumentAsset(AsText(packed.Content), packed.SourceFile);
        case PackedKind::Picture:
            // A picture is packed as an atlas whose sprite bears the last part of the address.
            return MakeAtlas(packed)->GetSprite(AddressName(packed.Address));
        case PackedKind::Atlas:
            return MakeAtlas(packed);
        case PackedKind::Sound:
            return std::make_shared<AudioClip>(packed.Content);
    }
    return nullptr;
}

}  // namespace platform
