/*
 * Splits the making of atlas sprites in two: a worker unpacks their pages, then Take makes the
 * sprites on the caller's thread. Find settles beforehand which sprite's slot receives each page.
 */
#include "platform/assets/SpritesAhead.h"

#include <algorithm>
#include <utility>

#include "platform/assets/Resources.h"
#include "platform/packing/Addresses.h"

namespace platform {

// The worker gets its own copy of the list, which also keeps the atlases alive. mWanted must be
// declared before mUnpacking, whose task is built from it.
SpritesAhead::SpritesAhead(const std::vector<std::string>& addresses)
    : mWanted(Find(addresses)), mUnpacking([wanted = mWanted](std::stop_token stop) {
          auto pages = std::make_shared<Pages>(wanted.size());
          // A requested stop leaves the remaining slots empty.
          for (std::size_t i = 0; i < wanted.size() && !stop.stop_requested(); ++i) {
              if (wanted[i].UnpacksPage) (*pages)[i] = wanted[i].Atlas->UnpackPage(wanted[i].Page);
          }
          return pages;
      }) {}

std::vector<SpritesAhead::Wanted> SpritesAhead::Find(const std::vector<std::string>& addresses) {
    std::vector<Wanted> wanted;
    for (const std::string& address : addresses) {
        const auto atlas = Resources::TryFind<SpriteAtlas>(AddressFolder(address));
        const auto page = atlas ? atlas->PackedPageOf(AddressName(address)) : std::nullopt;
        if (!page) continue;
        // Of two sprites on page 3 of one atlas, only the first is marked to unpack it.
        const bool pageIsTaken = std::ranges::any_of(
            wanted, [&](const Wanted& other) { return other.Atlas == atlas && other.Page == *page; });
        wanted.push_back({atlas, std::string(AddressName(address)), *page, !pageIsTaken});
    }
    return wanted;
}

std::vector<std::shared_ptr<Sprite>> SpritesAhead::Take() const {
    Pages& pages = *mUnpacking.Result();
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Same order as in Find, so the sprite that brings the pixels comes before those that share
    // its page.
    for (std::size_t i = 0; i < mWanted.size(); ++i) {
        // A sprite of a page that another unpacked finds its page made by that one.
        if (auto sprite = mWanted[i].Atlas->GetSprite(mWanted[i].Name, std::exchange(pages[i], std::nullopt)))
            sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace platform
