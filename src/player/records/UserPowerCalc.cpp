/*
 * Turns attributes into combat power by weighted sums. The player's formula multiplies its sum by
 * a factor from level, attack speed and resistances, while equipment and companions share one
 * weighting. For those two the attributes are first collected from the item, then transformed for
 * the player's class, and only then weighed.
 */
#include "player/records/UserPowerCalc.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "player/records/EquipItem.h"
#include "player/records/HelperItem.h"
#include "staticdata/attributes/AttrTransStaticInfo.h"

namespace QZ::Game::UserPowerCalc {
namespace {

using platform::ToInt;
using A = ALLAttrDef;

// Added up as integers, and only then converted.
float Sum(const ActorAttr& attr, auto... kinds) { return static_cast<float>((attr[kinds] + ...)); }

// Hit counts twice, on purpose.
float ItemWeight(const ActorAttr& attr) {
    float weight = Sum(attr, A::生命, A::魔法) / 10 + Sum(attr, A::物攻, A::魔攻) / 0.6f + Sum(attr, A::命中) / 3;
    weight += Sum(attr, A::命中, A::暴击) * 0.5f;
    return weight + Sum(attr, A::物防, A::魔防, A::闪避) * 3 / 5;
}

}  // namespace

void ConvertActorAttr(ActorAttr& attr, int transKind) {
    // Kind 0 leaves the attributes as they are, so a companion still has power without a class.
    if (transKind != 0) AttrTransStaticInfo::Get(transKind).TransActorAttr(attr);
}

int CalcUserPower(const ActorAttr& attr, int level) {
    float base = Sum(attr, A::生命) / 30 + Sum(attr, A::魔法) / 10;
    base += Sum(attr, A::物攻, A::魔攻) * 0.5f;
    base += Sum(attr, A::物防, A::魔防) * 0.25f;
    base += Sum(attr, A::命中) / 3;
    base += Sum(attr, A::暴击, A::闪避) * 0.5f;

    // An attack speed of 100 or less gives 0, 250 gives 1.5, and 400 or more gives 3.
    const float speed = std::clamp(static_cast<float>(attr[A::攻速] - 100) / 100, 0.f, 3.f);
    const float meanResistance = Sum(attr, A::抗晕, A::抗冰, A::抗毒, A::抗封) * 0.25f;
    // A mean of 100 or less gives 2, and 600 or more gives 7, so the factor stays above zero even
    // without resistances.
    const float resistance = std::clamp((meanResistance - 100) / 100, 0.f, 5.f) + 2;
    // Levels above 99 count as 99, which gives 9.9.
    const float levels = static_cast<float>(std::min(level, 99)) / 10;
    // With a base of 100, level 50, attack speed 150 and a mean resistance of 200, this is 100 *
    // ((5 + (0.5 + 3)) * 2.5) = 2125. The inner brackets matter, since another order of float
    // additions can round differently.
    return ToInt(base * ((levels + (speed + resistance)) * 2.5f));
}

int CalcHelperActorAttrPower(const ActorAttr& attr) { return ToInt(ItemWeight(attr)); }

int CalcEquipActorAttrPower(const ActorAttr& attr, float factor) { return ToInt(ItemWeight(attr) * factor); }

int CalcEquipPower(const EquipItem& item, int transKind, float basePrice) {
    if (transKind == 0) return 0;
    ActorAttr attr;
    item.CalcAttr(attr);
    ConvertActorAttr(attr, transKind);
    // A price of zero or less counts as 1 and gives the factor 0.025. A price of 40 gives 1.
    return CalcEquipActorAttrPower(attr, (basePrice > 0 ? basePrice : 1) * 0.025f);
}

void CalcHelperAttr(const HelperItem& item, ActorAttr& attr, int transKind) {
    item.CalcAttrDislodgeRune(attr);
    ConvertActorAttr(attr, transKind);
}

int CalcHelperPower(const HelperItem& item, int transKind) {
    ActorAttr attr;
    CalcHelperAttr(item, attr, transKind);
    return CalcHelperActorAttrPower(attr);
}

}  // namespace QZ::Game::UserPowerCalc
