/*
 * Turns the member counts of a `UserAttrSuitCalcCache` into summed bonuses. `BuildData` chooses
 * the static suit or the player's own for each entry, and `AddBuildData` adds its tiers to the
 * fixed values, the fractions and the buff list. Only `BuildData` clears them; direct calls of
 * `AddBuildData` pile up.
 */
#include "player/records/UserAttrSuitCalc.h"

#include "player/records/AttrRules.h"
#include "player/records/UserAttrSuitCalcCache.h"
#include "player/records/UserDynamicSuit.h"
#include "staticdata/items/SuitStaticInfo.h"

namespace QZ::Game {

void UserAttrSuitCalc::BuildData(const UserAttrSuitCalcCache& cache, const UserDynamicSuit* dynamicSuits) {
    Clear();
    for (const auto& [name, count, kind, isDynSuit] : cache.SuitList()) {
        const int extra = kind == SuitShowKind::EquipSuit ? cache.EquipSuitSubCount() : cache.HelperSuitSubCount();
        if (!isDynSuit) {
            AddBuildData(false, SuitStaticInfo::Get(name), count, extra);
        } else if (dynamicSuits) {
            AddBuildData(true, dynamicSuits->GetSuitStaticInfo(name), count, extra);
        }
    }
}

void UserAttrSuitCalc::AddBuildData(bool isDynSuit, const SuitStaticInfo& suit, int activeCount, int extraActiveCount) {
    // Two members and a lent one reach tier 3; one member and a lent one stay at 1, which is below
    // a static suit's first tier.
    const int lastTier = activeCount >= 2 ? activeCount + extraActiveCount : activeCount;
    for (int count = isDynSuit ? 1 : 2; count <= lastTier; ++count) {
        const SuitPartAttrDataStaticInfo* tier = suit.GetPartAttr(count);
        // A count without a tier is a gap, not the end: higher tiers may follow.
        if (!tier) continue;
        for (const AttrData& entry : tier->AttrList) {
            if (AttrRules::IsFixed(entry)) {
                mFixed[entry.AttrKind] += static_cast<float>(entry.AttrValue);
            } else {
                mPercent[entry.AttrKind] += AttrRules::Fraction(entry.AttrValue);
            }
        }
        AttrRules::AddKnownBuffs(*tier, mBuffList);
    }
}

}  // namespace QZ::Game
