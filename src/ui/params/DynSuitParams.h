// What the dynamic suit's screens are opened with: the forge, from the equipment tip, and the tip of a suit gem, from
// the role's bag. They open them by their keys, so the records lie where both can reach them.
#pragma once

#include <memory>
#include <optional>

#include "player/records/BagItem.h"
#include "player/records/EquipItem.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

struct DynSuitForgeViewParams {
    // Slot 1 holds the legend gem, and the legend tab shows it; the normal tab shows slots 2 to 6.
    enum class ViewTabMode { NormalDynSuit = 0, LegendDynSuit = 1 };

    std::shared_ptr<EquipItem> Equip;
    // Worn: `Pos` is a position of the worn list; otherwise a slot of the equipment bag.
    bool IsFromEquipList = false;
    int Pos = -1;
    ViewTabMode TabMode = ViewTabMode::NormalDynSuit;

    // A piece of a dynamic suit, where it lies. The servers spell it "Vaild".
    bool IsVaild() const {
        return Equip && Equip->EquipID != 0 && Pos >= 0 &&
               TableDef::GetTableIntAsBool(TableDef::EQUIP, Equip->EquipID, TABEquip::IsDynamicSuit) &&
               !TableDef::GetTableString(TableDef::EQUIP, Equip->EquipID, TABEquip::DynamicSuitName).empty();
    }
    std::string SuitName() const {
        return Equip ? TableDef::GetTableString(TableDef::EQUIP, Equip->EquipID, TABEquip::DynamicSuitName) : "";
    }
};

// The tip of a suit gem: the stack and its slot of the item bag.
struct DynSuitEffectItemParams {
    int PosInBag = -1;
    std::optional<BagItem> BagItem;

    int BagItemID() const { return BagItem ? BagItem->ItemID : 0; }
};

}  // namespace QZ::Game
