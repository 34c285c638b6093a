/*
 * Moves a piece from the bag into an equipment slot, with class, level and slot checked first so
 * that a refusal leaves the record unchanged. The piece that it displaces goes to the bag position
 * just vacated.
 */
#include "server/state/Wearing.h"

#include <utility>

#include "server/state/PlayerRecord.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {

using namespace Game;

WearRefusal WearFromBag(PlayerRecord& record, int work, int bagPos) {
    const std::shared_ptr<EquipItem> piece = record.EquipBag.GetByPos(bagPos);
    const int pieceWork = TableDef::GetTableInt(TableDef::EQUIP, piece->EquipID, TABEquip::Work);
    if (pieceWork != 0 && pieceWork != work) return WearRefusal::WrongClass;
    if (record.Level < TableDef::GetTableInt(TableDef::EQUIP, piece->EquipID, TABEquip::UseLevel))
        return WearRefusal::Level;

    UserEquipEquipList& worn = record.EquipList;
    const int set = worn.CurUseEquip;
    EquipEquipPart* slot = nullptr;
    for (EquipEquipPart& candidate : worn.AllList) {
        if (candidate.Part != piece->GetPart() || candidate.IsLock != 0) continue;
        // The first open slot is only the fallback: with it full and a second one free, the loop
        // goes on and picks the second.
        if (!slot) slot = &candidate;
        if (!candidate.HasData(set)) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) return WearRefusal::NoSlot;
    std::shared_ptr<EquipItem> taken = std::exchange(slot->GetCurEquipItemData(set), piece);
    // An invalid leftover in the slot counts as nothing, so the bag position is set to null.
    if (taken && !taken->IsValid()) taken = nullptr;
    record.EquipBag.SetByPos(bagPos, taken);
    return WearRefusal::None;
}

}  // namespace QZ::Server
