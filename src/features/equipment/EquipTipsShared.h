// What the equipment tip and the bag item tip share: the title that a piece's affixes make, and the pop-up that
// explains legend bonuses beside the legend box.
#pragma once

#include <string>

#include "app/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "player/records/EquipItem.h"

namespace QZ::Game {

// Gold and better pieces have the title of their table row; the others take the first prefix after the first suffix.
std::string GetEquipItemTitle(const EquipItem* piece);

// The pop-up opens above the legend box while there is room, and else below it, drawn mirrored so that its tail
// points at the box; the text, mirrored twice, reads normally.
struct LegendDescriptionTip {
    static constexpr float kMaxUnmirrored = 160;

    struct Placement {
        bool Mirrored = false;
        float Y = 0;
        bool operator==(const Placement&) const = default;
    };
    // For the legend box at height `y` inside the pop-up's rectangle.
    static Placement Place(float y);

    void Open(const SceneObject& legendBox) const;
    void Close() const;

    Ref<SceneObject> descriptionTipRect;
    Ref<SceneObject> tipContentRect;
    Ref<Text> descriptionText;
};

}  // namespace QZ::Game
