// The battle team: a slot for each of the sixteen companion professions, and what its members add up to.
#pragma once

#include <memory>
#include <string_view>

#include "player/records/ComUserBag.h"
#include "player/records/HelperItem.h"
#include "player/records/PartSlots.h"
#include "player/records/UserAttrSuitCalcCache.h"
#include "staticdata/buffs/BuffStaticInfo.h"

namespace QZ::Game {

struct HelperAndSkill {
    int HelperID = 0;
    int SkillID = 0;

    bool operator==(const HelperAndSkill&) const = default;
};

struct HelperEquipPart {
    int Part = 0;  // a `HelperParts`
    std::shared_ptr<HelperItem> ItemData;

    bool HasData() const { return ItemData && ItemData->IsValid(); }
    void CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx) const;
    void AddBuffToList(std::vector<BuffAddDB>& list) const;
    // Those of her listed skills that exist.
    void CalcSkill(std::vector<HelperAndSkill>& list) const;
    // Whether the skill table has a row of exactly that name.
    static bool IfHasSkill(std::string_view name);

    void Tags(QZBase::RecordTags& tag) {
        tag(0, Part);
        tag(1, ItemData);
    }
};

// The team index runs through the professions 13 to 16, 9 to 12, 5 to 8 and 1 to 4.
struct UserHelperEquipList : PartSlots<HelperEquipPart, 16> {
    // As `CalcAttr` last left them; not serialised.
    ActorAttr ActAttr;
    std::vector<BuffAddDB> AllBuffList;
    std::vector<HelperAndSkill> AllSkillList;

    UserHelperEquipList() { Clear(); }
    // Both leave the sums alone. A clone has companions of its own, where a plain copy shares them.
    void Clear();
    void CloneFrom(const UserHelperEquipList& other);

    FoundAt<const HelperEquipPart*> GetHelperPosByID(int helperId) const;

    void CalcAttr(ActorAttrEx* attrEx = nullptr);
    void AddAttrToActorAttr(ActorAttr& attr) const;
    UserAttrSuitCalcCache CalcSuitActiveState() const;

    void Tags(QZBase::RecordTags& tag);
};

}  // namespace QZ::Game
