// The sprites that a skeleton wears, by slot and attachment name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

class Skin {
public:
    explicit Skin(std::string name = "") : Name(std::move(name)) {}

    // Null when there is none. A sprite hangs on its slot by its pivot.
    std::shared_ptr<Sprite> Attachment(int slot, std::string_view name) const;
    void SetAttachment(int slot, std::string name, std::shared_ptr<Sprite> sprite);
    // The other's attachments win.
    void AddAll(const Skin& other);

    // A skin that looks the same but has all its sprites on one new texture. One that finds no room keeps its own.
    // While a skin repacked of the same sprites is worn, its texture serves again. The pictures that it is written
    // from let go of their pixels.
    Skin Repacked(std::string name, int largestSide = 2048, int padding = 2) const;

    // The same sprites on the same slots, whatever the names.
    bool SameAttachments(const Skin& other) const { return mAttachments == other.mAttachments; }

    std::string Name;

private:
    friend class SkinRepack;

    Skin SharedOrRepacked(std::string name, int largestSide, int padding) const;

    std::map<std::pair<int, std::string>, std::shared_ptr<Sprite>> mAttachments;
};

// Skin::Repacked in three steps, so that the sheet, megabytes of fresh memory, can be written on a worker: the places
// are found on the main thread, the sheet is written on any thread, and the skin is made of it on the main thread.
class SkinRepack {
public:
    // `elsewhere`: the sheet is written on another thread, which then unpacks a copy of its own of each picture whose
    // pixels the renderer may let go of meanwhile.
    SkinRepack(const Skin& skin, std::string name, bool elsewhere = false, int largestSide = 2048, int padding = 2);
    SkinRepack(const SkinRepack&) = delete;
    SkinRepack& operator=(const SkinRepack&) = delete;

    // What it repacks.
    const Skin& Source() const { return mSource; }
    // Any thread, while the skin's sprites live.
    Bytes SheetPixels() const;
    // The repacked skin, of the pixels that SheetPixels gave. Once.
    Skin Take(Bytes pixels);

private:
    // A sprite's place on the new sheet, and where its pixels lie on its own texture: none when they are not to be
    // had, or when the writer unpacks them.
    struct Place {
        std::shared_ptr<Sprite>* Held;
        PixelRect Area;
        const Texture* Source;
        PixelRect From;
        const std::uint8_t* Pixels = nullptr;
        std::function<std::optional<Bytes>()> Unpack;
    };

    Skin mSource;
    Skin mPacked;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Place> mPlaces;
};

}  // namespace platform
