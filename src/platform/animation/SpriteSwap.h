// A rig of plain images whose pictures are chosen by category and label from one library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Markup.h"

namespace platform {

// A <Wardrobe> document of entries such as <Sprite category="head" label="normal" sprite="@…"/>.
class Wardrobe : public Asset {
public:
    explicit Wardrobe(const Markup& document);

    // Null when there is none.
    std::shared_ptr<Sprite> Find(const std::string& category, const std::string& label) const;

    std::map<std::string, std::map<std::string, std::shared_ptr<Sprite>>> Categories;
};

// At the root of a rig.
class SpriteLibrary : public Component {
public:
    void Declare(Fields& fields) override;

    std::shared_ptr<Wardrobe> wardrobe;
};

// Beside an Image, which it gives a sprite of the nearest library above, at that sprite's own size and pivot.
class SpriteSlot : public Component {
public:
    const std::string& Category() const { return mCategory; }
    const std::string& Label() const { return mLabel; }
    // False, and the image is hidden, when the library has no such sprite.
    bool Show(std::string category, std::string label);

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override { Show(mCategory, mLabel); }

private:
    std::string mCategory;
    std::string mLabel = "normal";
};

}  // namespace platform
