/*
 * Works out what a set of affixes gives: values scaled by grade and enhancement, percentages for
 * attack and defence, and buffs. An affix carries only its row id, its roll and a lock, and
 * everything else is read from its table row on use. The queries over a whole set go through
 * PresentAffixes, so an empty place is dropped before any row is looked up.
 */
#include "player/records/AffixSet.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"

namespace QZ::Game {
namespace {

int SumBaseValues(const AffixSet& set, int attr) {
    int sum = 0;
    for (const Affix& affix : set.PresentAffixes()) {
        if (affix.AffixInfo().IntAttrType == attr) sum += affix.AffixInfo().BaseValue;
    }
    return sum;
}

}  // namespace

const AffixStaticInfo& Affix::AffixInfo() const { return AffixStaticInfo::Get(AffixID); }

// The two kinds that GetExtureAttackPercent and GetExtureDefencePercent add up cannot be
// refreshed, even when unlocked.
bool Affix::CanRefresh() const {
    const int attr = AffixInfo().IntAttrType;
    return !LockAffix && attr != ALLAttrDef::装攻百分比 && attr != ALLAttrDef::装防百分比;
}

void Affix::CloneFrom(const Affix& other) {
    AffixID = other.AffixID;
    AffixValue = other.AffixValue;
}

int Affix::CalcAttrByGradeEnhance(float activeEnhance, float gradeEnhance) const {
    const AffixStaticInfo& info = AffixInfo();
    const auto hasFlag = [&](EquipAffixFlag flag) { return (info.Flag & static_cast<int>(flag)) != 0; };
    const float grade = hasFlag(EquipAffixFlag::不受档次影响) ? 1 : gradeEnhance;
    // This flag exempts the row from the roll as well as from `activeEnhance`. Without flags, a
    // base of 200 with a roll of 0.5, an active factor of 1 and a grade factor of 1.5 gives 150;
    // with this flag it gives 300.
    const float roll = hasFlag(EquipAffixFlag::不受强化影响) ? 1 : AffixValue * activeEnhance;
    return platform::ToInt(grade * (roll * static_cast<float>(info.BaseValue)));
}

AffixSet::Place AffixSet::CreateAffix(const Place& source) {
    if (!source || source->AffixID == 0) return std::nullopt;
    return Affix{source->AffixID, source->AffixValue};
}

AffixSet::Place AffixSet::CheckSetAffix(const Place& affix, Place old) {
    if (!old) return affix;
    // The lock is not copied, so the result has the new roll but still the lock of `old`.
    if (affix) old->CloneFrom(*affix);
    return old;
}

int AffixSet::PlacesAtQuality(int quality) {
    // The best quality opens two at once.
    return quality >= static_cast<int>(ItemQuality::紫色) ? kPlaces : std::max(quality, 1) - 1;
}

std::vector<Affix> AffixSet::PresentAffixes() const {
    std::vector<Affix> present;
    for (const Place& place : Affixes) {
        if (place) present.push_back(*place);
    }
    return present;
}

void AffixSet::ReplaceAffix(const AffixSet& other) {
    // Overwrites all the places, so the locks held here are lost and a place that is empty in
    // `other` becomes empty here.
    std::ranges::transform(other.Affixes, Affixes.begin(), CreateAffix);
}

void AffixSet::UnLockAffix() {
    for (Place& place : Affixes) {
        if (place) place->LockAffix = false;
    }
}

bool AffixSet::HasAttrKind(AffixKind kind, int attr) const {
    return std::ranges::any_of(PresentAffixes(), [&](const Affix& affix) {
        return affix.AffixInfo().AKind == kind && affix.AffixInfo().IntAttrType == attr;
    });
}

int AffixSet::GetExtureAttackPercent() const { return SumBaseValues(*this, ALLAttrDef::装攻百分比); }

int AffixSet::GetExtureDefencePercent() const { return SumBaseValues(*this, ALLAttrDef::装防百分比); }

void AffixSet::AddAffixBuffs(std::vector<BuffAddDB>& list, int level) const {
    for (const Affix& affix : PresentAffixes()) {
        for (const std::string& name : affix.AffixInfo().BuffList) {
            const int id = QZBase::StringEx::ToInt(name);
            // Reading the key back by id and comparing it with the name keeps out a name that the
            // buff table does not hold.
            if (!name.empty() && TableDef::GetTableString(TableDef::BUFF, id, TABBuff::SKey) == name)
                list.push_back({id, level});
        }
    }
}

}  // namespace QZ::Game
