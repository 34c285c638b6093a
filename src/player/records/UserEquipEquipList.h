// The worn equipment: eighteen slots, two sets, and the sums of the set in use.
#pragma once

#include <span>

#include "player/records/ComUserBag.h"
#include "player/records/EquipEquipPart.h"
#include "player/records/PartSlots.h"
#include "staticdata/buffs/BuffStaticInfo.h"

namespace QZ::Game {

// How many pieces lend a member to the suits of equipment, and to those of companions.
struct SuitSubCount {
    int Equip = 0;
    int Helper = 0;

    bool operator==(const SuitSubCount&) const = default;
};

struct UserEquipEquipList : PartSlots<EquipEquipPart, 18> {
    int CurUseEquip = 1;  // the set in use: 1 or 2

    // As `CalcAttr` last left them; not serialised.
    ActorAttr ActAttr;
    ActorAttrFloat PercentActAttr;
    std::vector<BuffAddDB> AllBuffList;

    UserEquipEquipList() { Clear(); }
    // Empties the slots alone.
    void Clear();

    // -1 for a slot that is not one of these.
    int GetPosByEEP(const EquipEquipPart* slot) const;
    // These two search both sets.
    FoundAt<const EquipEquipPart*> GetEquipPartByID(int equipId) const;
    bool IsHasEquip(int equipId) const { return static_cast<bool>(GetEquipPartByID(equipId)); }
    // Of the set in use, by position.
    std::vector<std::shared_ptr<EquipItem>> WornPieces() const;

    // Gems count only under a piece.
    void CalcAttr(ActorAttrEx* attrEx = nullptr);
    void AddAttrToActorAttr(ActorAttr& attr) const;
    float Percent(int kind) const { return PercentActAttr[kind]; }

    SuitSubCount GetSuitSubCount() const;
    static SuitSubCount CalcSuitSubCountOfEquipList(std::span<const int> equipIds);

    void Tags(QZBase::RecordTags& tag);
};

}  // namespace QZ::Game
