/*
 * Makes sprites out of packed pages on request, and hands the same ones out while they live. Every
 * getter goes through FindSprite, which looks for a living sprite, then MakeSprite, which fills a
 * new one in, and GetPage, which does the same search for its texture. The atlas holds sprites and
 * textures weakly, while a sprite holds its texture, so the holders of sprites decide how long
 * pixels stay.
 */
#include "platform/assets/SpriteAtlas.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {
namespace {}  // namespace

// Both page lists have one element per packed page, so a sprite's Page indexes either. The weak
// ones start out expired, which means not unpacked.
SpriteAtlas::SpriteAtlas(PackedAtlas packed) : mPages(packed.Pages.size()) {
    for (PackedPage& page : packed.Pages) mPackedPages.push_back(std::make_shared<const PackedPage>(std::move(page)));
    // Keys are in lower case, so of two names that differ only in case the later sprite replaces
    // the earlier.
    for (const PackedSprite& sprite : packed.Sprites) mSprites[ToLower(sprite.Name)].Packed = sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) {
    return FindSprite(name, std::nullopt, Unpack::Now);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name, std::optional<Bytes> unpackedPage) {
    return FindSprite(name, std::move(unpackedPage), Unpack::Now);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSpriteUnpackedWhenDrawn(std::string_view name) {
    return FindSprite(name, std::nullopt, Unpack::WhenDrawn);
}

std::shared_ptr<Sprite> SpriteAtlas::FindSprite(std::string_view name, std::optional<Bytes> unpackedPage,
                                                Unpack unpack) {
    const auto found = mSprites.find(ToLower(name));
    if (found == mSprites.end()) return nullptr;
    Entry& entry = found->second;
    // Pixels that were handed in are dropped here, as the living sprite has its page already.
    if (auto made = entry.Made.lock()) return made;
    auto made = MakeSprite(entry.Packed, std::move(unpackedPage), unpack);
    // After a failure this stores null, which counts as expired, so the next request tries again.
    entry.Made = made;
    return made;
}

std::optional<int> SpriteAtlas::PackedPageOf(std::string_view name) const {
    const auto found = mSprites.find(ToLower(name));
    // A living sprite needs no page, and a living page needs no unpacking, even if another sprite
    // brought it in. An index comes back only when GetSprite would have to unpack.
    if (found == mSprites.end() || !found->second.Made.expired()) return std::nullopt;
    const int page = found->second.Packed.Page;
    return mPages[page].expired() ? std::optional(page) : std::nullopt;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    // The names as they were packed, not the lower-case keys.
    for (const auto& [key, entry] : mSprites) names.push_back(entry.Packed.Name);
    std::ranges::sort(names);
    return names;
}

std::shared_ptr<Sprite> SpriteAtlas::MakeSprite(const PackedSprite& packed, std::optional<Bytes> unpackedPage,
                                                Unpack unpack) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = packed.Name;
    sprite->Source = GetPage(packed.Page, std::move(unpackedPage), unpack);
    sprite->Area = {packed.Left, packed.Top, packed.Width, packed.Height};
    sprite->Pivot = packed.Pivot;
    sprite->Border = packed.Border;
    sprite->PixelsPerUnit = packed.PixelsPerUnit;
    // Without a page there is no sprite, so a caller never gets one whose Source is null.
    return sprite->Source ? sprite : nullptr;
}

std::shared_ptr<Texture> SpriteAtlas::GetPage(int index, std::optional<Bytes> unpacked, Unpack unpack) {
    if (auto page = mPages[index].lock()) return page;
    // The closure below copies this shared pointer, so a texture can unpack itself again even
    // after the atlas is gone.
    const std::shared_ptr<const PackedPage>& packed = mPackedPages[index];
    // Pixels handed in come before either way of unpacking. If a worker found none, Unpack::Now
    // tries the page once more here.
    std::optional<Bytes> pixels = std::move(unpacked);
    // Else the renderer unpacks it when it first copies from it, as a page whose pixels it let go of.
    if (!pixels) pixels = unpack == Unpack::Now ? packed->Pixels() : Bytes();
    // Empty pixels of a page left for later still count as a value, so only a failed unpacking
    // ends here.
    if (!pixels) {
        LogError("Page {} of the atlas {} is damaged", index, Name);
        return nullptr;
    }
    auto page = std::make_shared<Texture>();
    page->Name = Name;
    page->Width = packed->Width;
    page->Height = packed->Height;
    page->Pixels = std::move(*pixels);
    // The renderer lets go of the pixels once it holds them, on its sheet or in a copy of its own; the packed bytes are
    // a small share of them.
    page->Unpack = [packed] { return packed->Pixels(); };
    mPages[index] = page;
    return page;
}

}  // namespace platform
