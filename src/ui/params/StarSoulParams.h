// What the star soul's tip is opened with: by the star-soul bag box and by the worn slots of the star-fortune tab.
#pragma once

#include <memory>

#include "player/records/StarSoulItem.h"

namespace QZ::Game {

// Where the soul lies. The requests name the two places 1 and 2 in their "Type" key.
enum class StarSoulBagKind : int { Bag = 0, EquipList = 1 };

inline int StarSoulPlaceType(StarSoulBagKind kind) { return static_cast<int>(kind) + 1; }

struct StarSoulTipViewParams {
    StarSoulBagKind BKind = StarSoulBagKind::Bag;
    // A position of the bag for `Bag`, a worn slot 0..3 for `EquipList`.
    int PosInBag = -1;
    std::shared_ptr<StarSoulItem> StarSoul;

    int StarSoulID() const { return StarSoul ? StarSoul->StarSoulID : 0; }
};

}  // namespace QZ::Game
