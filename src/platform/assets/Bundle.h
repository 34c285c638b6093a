// A loaded bundle. While it lives, FindAsset finds what it holds; dropping it unloads it, and each of its assets goes
// once nothing else uses it. Load the bundles that its manifest names before using what it holds. Main thread only.
//
// To load one in the background, make an UnpackedBundle of its file's bytes on a worker, and the Bundle of that here.
#pragma once

#include <memory>
#include <optional>

#include "platform/assets/AssetFile.h"
#include "platform/base/Files.h"

namespace platform {

// A bundle's bytes, checked, with its picture unpacked: the slow part of loading a bundle, for any thread.
struct UnpackedBundle {
    // None, with an error logged, for damaged bytes.
    static std::optional<UnpackedBundle> FromBytes(ByteView bytes);

    PackedAsset Packed;
    std::shared_ptr<Asset> Made;
};

class Bundle {
public:
    // Null, with an error logged, for a missing or damaged bundle.
    static std::unique_ptr<Bundle> FromFile(const Path& file);
    static std::unique_ptr<Bundle> FromBytes(ByteView bytes);

    explicit Bundle(PackedAsset packed);
    // With the asset that UnpackedBundle made of it.
    Bundle(PackedAsset packed, std::shared_ptr<Asset> made);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    ~Bundle();

    // By the last part of its address, without regard to case. Null when the name or the kind is wrong.
    // The kinds are Template, Sprite, SpriteAtlas, AudioClip, TextAsset and those of DocumentKinds.h.
    template <class T = Asset>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAny(name));
    }

    // What the loaded bundle of that address holds, or null.
    static AssetFile* FindLoaded(std::string_view address);

private:
    std::shared_ptr<Asset> LoadAny(std::string_view name);

    AssetFile mFile;
};

}  // namespace platform
