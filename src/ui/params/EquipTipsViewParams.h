// What the equipment tip is opened with: a piece of the equipment bag, or one worn in a slot of the set in use.
#pragma once

#include <memory>

#include "player/records/EquipEquipPart.h"
#include "player/records/EquipItem.h"

namespace QZ::Game {

// Where a piece shown in the tip lies. The forge numbers the same places from 1.
enum class EquipBagKind { Bag = 0, EquipList = 1 };

struct EquipTipsViewParams {
    EquipBagKind BKind = EquipBagKind::Bag;
    // The slot of the bag, or the position of the worn slot (0..17); -1 for none.
    int PosInBag = -1;
    // The part whose name the tip shows.
    int Part = 0;
    std::shared_ptr<EquipItem> Equip;
    // Only for a worn piece.
    const EquipEquipPart* EPart = nullptr;

    int EquipID() const { return Equip ? Equip->EquipID : 0; }
};

}  // namespace QZ::Game
