// The steps that the attribute calculations of the records share. The servers repeat this arithmetic: it is single
// precision, in this order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/records/AttrShow.h"
#include "staticdata/attributes/ComStrAttr.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

class AttrBonus;
struct AffixSet;
struct BuffAddDB;

// The attributes of one piece of equipment or one companion, while they are worked out.
struct ItemAttrs {
    ActorAttr Slots;
    ActorAttrEx Extras;

    // The values of a row of the growth table, whatever their levels.
    void AddGrowth(std::string_view growthSys, float factor);
    void AddAffixValue(int kind, int value);
    void ScaleAttackAndDefence(const AffixSet& affixes);
    // Raises the kinds up to `lastKind`, but never the attack speed.
    void ApplyFormless(int lastKind);
    // The formless bonus is spent by now, and is not passed on.
    void AddTo(ActorAttr& attr, ActorAttrEx* attrEx) const;
};

namespace AttrRules {

// Every slot but the first, which is no attribute.
void AddSlots(ActorAttr& to, const ActorAttr& from);

// What a row of the growth table gives at a level: an entry without a step once, the others at every step.
void AddGrowthAtLevel(ActorAttr& attr, std::string_view growthSys, int level);

// `value` raised by `fraction` of itself.
int Raise(int value, float fraction);
inline float Fraction(int percent) { return static_cast<float>(percent) / 100; }

// The values of a kind that is itself a percentage add up, whatever the entry's flag says.
bool IsFixed(const AttrData& entry);
// Kinds without a slot go to `attrEx`, if there is one. An entry with an unknown flag is ignored.
void AddEntry(const AttrData& entry, ActorAttr& fixed, ActorAttrFloat& percent, ActorAttrEx* attrEx);

// The bonus of a refine level, by the bases that a parameter holds.
void AddRefine(ActorAttr& attr, std::string_view parameter, int level);
// The curve that a parameter holds, at a level. None when it holds no curve.
std::optional<float> CurveAt(std::string_view parameter, int level);

// Those of a bonus that the buff table knows; as entries, at level 1.
void AddKnownBuffs(const AttrBonus& bonus, std::vector<std::string>& list);
void AddKnownBuffs(const AttrBonus& bonus, std::vector<BuffAddDB>& list);

// A line for each slot that is not 0, then for each extra that is shown.
std::vector<AttrShow> MakeRows(const ActorAttr& attr, const ActorAttrEx& attrEx = {});
// A line for each affix without a slot that describes itself, with its base value.
std::vector<AttrShow> MakeDescriptionRows(const AffixSet& affixes);

}  // namespace AttrRules
}  // namespace QZ::Game
