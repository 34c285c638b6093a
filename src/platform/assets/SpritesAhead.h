// Sprites made ahead of the screen that shows them, so that its first frame finds them ready: the pages that are not
// unpacked yet are unpacked on a worker. Main thread, but for that worker.
//
//     const SpritesAhead ahead(prefab->AssetAddresses());
//     co_await ahead;
//     mHeld = ahead.Take();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/BackgroundTask.h"
#include "platform/assets/SpriteAtlas.h"

namespace platform {

class SpritesAhead {
public:
    // Addresses that are no sprite of an atlas, or whose sprite is made already, are passed over.
    explicit SpritesAhead(const std::vector<std::string>& addresses);

    bool IsDone() const { return mUnpacking.IsDone(); }
    // Once done: the sprites, made. Whoever holds them keeps their pages unpacked.
    std::vector<std::shared_ptr<Sprite>> Take() const;

private:
    struct Wanted {
        std::shared_ptr<SpriteAtlas> Atlas;
        std::string Name;
        int Page = 0;
        // The first of those on its page unpacks it.
        bool UnpacksPage = false;
    };

    static std::vector<Wanted> Find(const std::vector<std::string>& addresses);

    std::vector<Wanted> mWanted;
    // For each wanted sprite, the pixels of its page if it is the one that unpacks it. They are moved out of the
    // task's result, which is why they lie behind a pointer.
    using Pages = std::vector<std::optional<Bytes>>;
    BackgroundTask<std::shared_ptr<Pages>> mUnpacking;
};

}  // namespace platform
