/*
 * Derives a battle pet's attributes and spirit limits from its stored fields and its table row.
 * `CalcAttr` runs in a fixed order: growth at its level, scaling by the capped spirit, bonuses on
 * the primary attributes, conversion into the others, then bonuses on those. The bonuses are
 * gathered once from passive skills and the table row, and both rounds draw on them.
 */
#include "player/records/PetItem.h"

#include <algorithm>
#include <utility>

#include "platform/base/Numbers.h"
#include "player/records/AttrRules.h"
#include "player/records/UserStaticBuffManager.h"
#include "staticdata/attributes/AttrTransStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

std::string Cell(const PetItem& pet, TabColumn column) {
    return TableDef::GetTableString(TableDef::FIGHTPET, pet.PetID, column);
}

void ScaleBySpirit(ActorAttr& attr, int spirit) {
    const float factor = static_cast<float>(spirit) * TableDef::PetSpiritualAttrRate;
    for (int kind = ALLAttrDef::力量; kind <= ALLAttrDef::幸运; ++kind)
        attr.Set(kind, platform::ToInt(factor * static_cast<float>(attr[kind])));
}

// From its passive skills and from its table row.
BuffFinalData Bonuses(const PetItem& pet) {
    UserStaticBuffManager passives;
    for (const int skillId : pet.SkillList) {
        const SkillInfoStaticInfo& skill = SkillInfoStaticInfo::Get(skillId);
        // Other skills add nothing here, nor do passive ones that name no buff.
        if (skill.STarget == SKILLTarget::被动技能 && !skill.BeSkillBuff.empty())
            passives.AddBuff({QZBase::StringEx::ToInt(skill.BeSkillBuff), 1});
    }

    BuffFinalData bonuses = passives.BuildBuffCache();
    ComStrAttr(Cell(pet, TABFightPet::Attr)).ForAll([&](DefPercent flag, int kind, int value) {
        // A percentage raises a plain attribute in proportion, but on a kind that is itself a
        // percentage it is added as points.
        const bool isPercent = flag == DefPercent::百分比 && !ALLAttrDef::IsPercent(kind);
        isPercent ? bonuses.AddPercent(kind, AttrRules::Fraction(value)) : bonuses.AddFixed(kind, value);
    });
    return bonuses;
}

}  // namespace

// Takes over only the kind of pet and its quality; level, spirit, nick and skills of the target
// stay as they were.
void PetItem::CloneFrom(const PetItem& other) {
    PetID = other.PetID;
    Quality = other.Quality;
}

int PetItem::CalcMaxSpiritual() const {
    const auto limits = Tables().GetParameter<std::vector<int>>("战宠灵性上限");
    const bool isListed = limits && Quality >= 0 && std::cmp_less(Quality, limits->size());
    // A quality outside the list makes the base spirit the limit, so raises then add nothing to
    // the attributes.
    return isListed ? (*limits)[Quality] : Spiritual;
}

int PetItem::CalcAttrFinalSpiritual() const { return std::min(CalcMaxSpiritual(), FinalSpiritual()); }

// A negative count is taken as no raises, so the result never drops below the base spirit.
int PetItem::CalcFinalSpiritual(int count) const { return Spiritual + kSpiritPerRaise * std::max(count, 0); }

int PetItem::CalcMaxUpSpiritualCount(int max) const {
    const int distance = max - Spiritual;
    // An odd distance takes one more raise: with 2 points per raise, a distance of 7 gives 3 + 1 =
    // 4. This rounds up correctly only for that step size.
    return distance / kSpiritPerRaise + (distance & 1);
}

void PetItem::CalcAttr(ActorAttr& attr, const ActorAttr& supporters) const {
    const std::string growthSys = Cell(*this, TABFightPet::GrowKind);
    if (growthSys.empty()) return;
    AttrRules::AddGrowthAtLevel(attr, growthSys, Level);
    // This scales whatever `attr` holds, so the caller must pass it without other sums. Bonuses
    // and supporters come later and are not scaled by spirit.
    ScaleBySpirit(attr, CalcAttrFinalSpiritual());

    const BuffFinalData bonuses = Bonuses(*this);
    const auto addBonuses = [&](int firstKind, int lastKind) {
        for (int kind = firstKind; kind <= lastKind; ++kind)
            attr.Set(kind,
                     AttrRules::Raise(attr[kind] + bonuses.Fixed(kind) + supporters[kind], bonuses.Percent(kind)));
    };
    // The primary attributes are complete before they yield the others.
    addBonuses(ALLAttrDef::力量, ALLAttrDef::幸运);
    AttrTransStaticInfo::Get(Cell(*this, TABFightPet::AttrTrans)).TransActorAttr(attr);
    // These bonuses follow the conversion, so their percentages also cover what the primary
    // attributes yielded.
    addBonuses(ALLAttrDef::生命, ActorAttr::Length - 1);
}

void PetItem::Tags(QZBase::RecordTags& tag) {
    tag(1, PetID);
    tag(2, Quality);
    tag(3, Level);
    tag(4, Spiritual);
    tag(5, UpSpiritualCount);
    tag(10, Nick);
    tag(11, SkillList);
}

}  // namespace QZ::Game
