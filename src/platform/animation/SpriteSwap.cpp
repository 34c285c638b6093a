/*
 * Picks pictures for the images of a rig by category and label. A Wardrobe reads its entries into
 * a two-level map, and a SpriteLibrary carries one for the objects below it. SpriteSlot::Show
 * looks in the nearest library above and passes what it finds to the Image on its own object; a
 * change of the slot's fields runs Show again.
 */
#include "platform/animation/SpriteSwap.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace platform {

REGISTER_COMPONENT(SpriteLibrary);
REGISTER_COMPONENT(SpriteSlot);

Wardrobe::Wardrobe(const Markup& document) {
    for (const Markup& entry : document.Children) {
        if (entry.Element != "Sprite") entry.Place.Fail("a wardrobe holds only sprites");
        entry.Allow("category label sprite");
        // A repeated category and label replaces the earlier sprite.
        Categories[entry.Get("category")][entry.Get("label")] = entry.Get<std::shared_ptr<Sprite>>("sprite");
    }
}

std::shared_ptr<Sprite> Wardrobe::Find(const std::string& category, const std::string& label) const {
    const auto labels = Categories.find(category);
    if (labels == Categories.end()) return nullptr;
    const auto found = labels->second.find(label);
    return found == labels->second.end() ? nullptr : found->second;
}

void SpriteLibrary::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(wardrobe);
}

bool SpriteSlot::Show(std::string category, std::string label) {
    // Stored before anything can fail, so that a slot without a library still knows its choice
    // when Show next runs.
    mCategory = std::move(category);
    mLabel = std::move(label);
    // A clone has no library above it until it is attached; it keeps the original's picture.
    const auto library = Object().GetInParents<SpriteLibrary>();
    if (!library || !library->wardrobe) return false;

    const auto sprite = library->wardrobe->Find(mCategory, mLabel);
    const auto image = Object().Get<Image>();
    image->SetEnabled(sprite != nullptr);
    if (!sprite) return false;
    image->SetSprite(sprite);
    Object().SetPivot(sprite->Pivot);
    Object().SetSize(sprite->Size());
    return true;
}

void SpriteSlot::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("category", mCategory);
    fields.Add("label", mLabel);
}

}  // namespace platform
