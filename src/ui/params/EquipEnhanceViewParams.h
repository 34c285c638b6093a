// What the forge is opened with: a piece of the equipment bag, or one worn in the set in use, and the tab to show.
// The forge's panels keep the same record, and resolve the piece again whenever the bags may have changed.
#pragma once

#include <memory>
#include <string>

#include "player/records/UserEquipBag.h"
#include "player/records/UserEquipEquipList.h"

namespace QZ::Game {

struct EquipEnhanceViewParams {
    // Sent as the forge calls' "Type". The equipment tip numbers the same places from 0.
    enum class EquipBagKind { Bag = 1, EquipList = 2 };

    EquipBagKind BKind = EquipBagKind::Bag;
    // The slot of the bag, or the position in the worn list.
    int PosInBag = -1;
    std::shared_ptr<EquipItem> Equip;
    std::string SelectKey;

    int EquipID() const { return Equip ? Equip->EquipID : 0; }
    // None when the place is empty.
    void RefreshEquipItem(const UserEquipBag& bag, const UserEquipEquipList& worn) {
        Equip = nullptr;
        if (BKind == EquipBagKind::EquipList) {
            if (const EquipEquipPart* part = worn.Item(PosInBag)) Equip = part->GetCurEquipItemData(worn.CurUseEquip);
        } else if (BKind == EquipBagKind::Bag) {
            Equip = bag.GetByPos(PosInBag);
        }
        if (Equip && !Equip->IsValid()) Equip = nullptr;
    }
};

}  // namespace QZ::Game
