// One part of a figure that comes in several looks: the image shows the sprite of its category and label, from the
// atlas "playershow" as "<category>_<label>".
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class UISpriteResolver : public QZVelk {
public:
    static constexpr char kAtlas[] = "playershow";

    // A look that the atlas lacks leaves the image as it is.
    void SetCategoryAndLabel(std::string category, std::string label);
    const std::string& Category() const { return mCategory; }
    const std::string& Label() const { return mLabel; }

private:
    std::string mCategory;
    std::string mLabel;
};

}  // namespace QZ::Game
