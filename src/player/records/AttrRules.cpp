/*
 * Does the attribute arithmetic that the records share. Kinds below ActorAttr::Length have a
 * numbered slot, while kinds above it are kept apart as extras, and many steps begin by telling
 * the two apart. For a single item, ItemAttrs collects growth and affix values, scales or raises
 * its slots, and then AddTo passes the result on to the totals. Each scaling turns its result into
 * a whole number at once, so a different order of steps can give different numbers.
 */
#include "player/records/AttrRules.h"

#include "platform/base/Numbers.h"
#include "player/records/AffixSet.h"
#include "staticdata/attributes/AttrBonus.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "tables/parameters/EnhanceParameters.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

using platform::ToInt;

// Kind 50 is neither an extra nor a slot, and is lost.
bool IsExtra(int kind) { return kind > ActorAttr::Length; }

}  // namespace

void ItemAttrs::AddGrowth(std::string_view growthSys, float factor) {
    const AttrGrowthStaticInfo& growth = AttrGrowthStaticInfo::Get(growthSys);
    const auto scaled = [factor](int sum) { return ToInt(factor * static_cast<float>(sum)); };
    for (int kind = 1; kind < ActorAttr::Length; ++kind) Slots.Add(kind, scaled(growth.Attr[kind]));

    // Extras of the same kind are summed first and scaled afterwards, so each kind is converted to
    // a whole number only once. Two entries of 3 at a factor of 0.5 make exactly 3, while scaling
    // them singly would convert 1.5 twice.
    ActorAttrEx sums;
    growth.ForEach([&](int kind, int value, int, int) {
        if (IsExtra(kind)) sums.AddFixed(kind, value);
    });
    sums.ForAllFixed([&](int kind, int sum) {
        if (sum != 0) Extras.AddFixed(kind, scaled(sum));
    });
}

void ItemAttrs::AddAffixValue(int kind, int value) {
    if (value == 0) return;
    kind < ActorAttr::Length ? Slots.Add(kind, value) : Extras.AddFixed(kind, value);
}

// Works on what the slots hold at this moment, so a value added later does not get the percentage.
void ItemAttrs::ScaleAttackAndDefence(const AffixSet& affixes) {
    const auto scale = [this](std::initializer_list<int> kinds, int percent) {
        // The product is formed in whole numbers and only the division is in floating point: 250
        // at 20 percent is 250 * 120 / 100 = 300.
        for (const int kind : kinds) Slots.Set(kind, ToInt(static_cast<float>(Slots[kind] * (percent + 100)) / 100));
    };
    scale({ALLAttrDef::物攻, ALLAttrDef::魔攻}, affixes.GetExtureAttackPercent());
    scale({ALLAttrDef::物防, ALLAttrDef::魔防}, affixes.GetExtureDefencePercent());
}

void ItemAttrs::ApplyFormless(int lastKind) {
    // The percentage comes from the extras, so whatever supplies it has to be added before this
    // call. At 25, a slot of 200 becomes 250.
    const int percent = Extras.Fixed(ALLAttrDef::无形的);
    if (percent == 0) return;
    for (int kind = 1; kind <= lastKind; ++kind) {
        if (kind != ALLAttrDef::攻速) Slots.Set(kind, AttrRules::Raise(Slots[kind], AttrRules::Fraction(percent)));
    }
}

void ItemAttrs::AddTo(ActorAttr& attr, ActorAttrEx* attrEx) const {
    AttrRules::AddSlots(attr, Slots);
    // A caller that passes null gets the slots alone, and the extras are dropped.
    if (!attrEx) return;
    Extras.ForAllFixed([&](int kind, int value) {
        if (kind != ALLAttrDef::无形的) attrEx->AddFixed(kind, value);
    });
}

void AttrRules::AddSlots(ActorAttr& to, const ActorAttr& from) {
    for (int kind = 1; kind < ActorAttr::Length; ++kind) to.Add(kind, from[kind]);
}

void AttrRules::AddGrowthAtLevel(ActorAttr& attr, std::string_view growthSys, int level) {
    AttrGrowthStaticInfo::Get(growthSys).ForEach([&](int kind, int value, int startLevel, int eachLevel) {
        // Such an entry ignores its start level too, and taking it out here keeps the division
        // below from dividing by zero.
        if (eachLevel < 1) {
            attr.Add(kind, value);
        } else if (level >= startLevel) {
            // The start level itself counts as the first step. A value of 5 from level 10 with a
            // step of 3 gives 5 at level 10 and 15 at level 16, but nothing at level 9.
            attr.Add(kind, value * ((level - startLevel) / eachLevel + 1));
        }
    });
}

int AttrRules::Raise(int value, float fraction) { return ToInt((fraction + 1) * static_cast<float>(value)); }

bool AttrRules::IsFixed(const AttrData& entry) {
    return entry.Percent == DefPercent::固定值 || ALLAttrDef::IsPercent(entry.AttrKind);
}

void AttrRules::AddEntry(const AttrData& entry, ActorAttr& fixed, ActorAttrFloat& percent, ActorAttrEx* attrEx) {
    // The names are bound by position, so they depend on the order of the members of AttrData.
    const auto [flag, kind, value] = entry;
    // Besides dropping the entry, this is what allows the branches below to use `attrEx` without
    // another check.
    if (IsExtra(kind) && !attrEx) return;
    // Asked before the flag, so that a kind which is itself a percentage is stored whole: 15 stays
    // 15. For other kinds flagged as a percentage, 15 goes into the separate sums as 0.15.
    if (IsFixed(entry)) {
        IsExtra(kind) ? attrEx->AddFixed(kind, value) : fixed.Add(kind, value);
    } else if (flag == DefPercent::百分比) {
        IsExtra(kind) ? attrEx->AddPercent(kind, Fraction(value)) : percent.Add(kind, Fraction(value));
    }
}

void AttrRules::AddRefine(ActorAttr& attr, std::string_view parameter, int level) {
    // Without the parameter `attr` stays as it was.
    if (const auto bases = Tables().GetParameter<std::vector<RefineBase>>(parameter))
        STabParamHelperJingLianBase::TryGetEnhanceValue(level, *bases, attr);
}

std::optional<float> AttrRules::CurveAt(std::string_view parameter, int level) {
    const auto points = Tables().GetParameter<std::vector<LevelPoint>>(parameter);
    if (!points) return std::nullopt;
    return STabParamHelperBaseEnhance::TryGetEnhanceValue(level, *points);
}

void AttrRules::AddKnownBuffs(const AttrBonus& bonus, std::vector<std::string>& list) {
    for (const std::string& name : bonus.BuffList) {
        if (Tables().HasTab(BuffStaticInfo::kTable, QZBase::StringEx::ToInt(name))) list.push_back(name);
    }
}

void AttrRules::AddKnownBuffs(const AttrBonus& bonus, std::vector<BuffAddDB>& list) {
    std::vector<std::string> names;
    // Going through the other overload keeps one filter for both forms of the list.
    AddKnownBuffs(bonus, names);
    for (const std::string& name : names) list.push_back({QZBase::StringEx::ToInt(name), 1});
}

std::vector<AttrShow> AttrRules::MakeRows(const ActorAttr& attr, const ActorAttrEx& attrEx) {
    std::vector<AttrShow> rows;
    for (int kind = 1; kind < ActorAttr::Length; ++kind) {
        if (attr[kind] != 0) rows.push_back({kind, attr[kind]});
    }
    attrEx.ForAllFixed([&](int kind, int fixed) {
        // An extra is shown with its own percentage already applied: a fixed 40 with a fraction of
        // 0.5 appears as 60.
        const int value = Raise(fixed, attrEx.Percent(kind));
        if (AttrShow::IsAttrExShow(kind) && value != 0) rows.push_back({kind, value});
    });
    return rows;
}

std::vector<AttrShow> AttrRules::MakeDescriptionRows(const AffixSet& affixes) {
    std::vector<AttrShow> rows;
    for (const Affix& affix : affixes.PresentAffixes()) {
        const AffixStaticInfo& info = affix.AffixInfo();
        if (IsExtra(info.IntAttrType) && !info.Des.empty())
            rows.push_back({info.IntAttrType, info.BaseValue, info.Des});
    }
    return rows;
}

}  // namespace QZ::Game
