// One hit on its way to the fighter that takes it, the context that battle triggers see, and damage formulas.
#pragma once

#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct AttackData {
    AttackData() = default;
    AttackData(int effectId, AttackSource source, ActorPtr attacker, ActorPtr target, DamageKind kind, int damage,
               int accept = 0)
        : EffectID(effectId),
          Attacker(std::move(attacker)),
          Target(std::move(target)),
          Kind(kind),
          Accept(accept),
          Damage(damage),
          AtkSource(source) {}

    bool Has(DamageAccept bit) const { return (Accept & static_cast<int>(bit)) != 0; }

    int EffectID = 0;
    ActorPtr Attacker;
    ActorPtr Target;
    DamageKind Kind = DamageKind::Null;
    int Accept = 0;  // `DamageAccept` flags
    int Damage = 0;
    AttackSource AtkSource = AttackSource::NULL_;
};

struct AtkTriggerData {
    ActorPtr Me;  // whose buffs are asked
    ActorPtr Initiator;
    ActorPtr Accepter;
    ActorPtr EffInitiator;
    ActorPtr EffAccepter;
    const AttackData* AttData = nullptr;
    DamageKind DmgKind = DamageKind::Null;
    int Damage = 0;  // negative for what raises
};

// A formula: terms joined by "+", each a fixed amount, attribute*factor, or #attribute*factor of the other side.
class DamageCalcAnalyze {
public:
    struct VO {
        int AType = 0;
        bool FixedDmg = false;
        bool ByOther = false;
        int DmgVal = 0;
        float DmgMagnification = 0;
    };

    explicit DamageCalcAnalyze(std::string_view text);

    // Skill hits: plain terms read `me`, "#" terms `enemy`.
    int CalcDamage(const DungeonActor* me, const DungeonActor* enemy) const;
    // Slot effects and ticks: every term reads `me`.
    int CalcDamageDHOT(const DungeonActor* me) const;
    // Trigger hits: plain terms the trigger's owner, "#" terms whom it lands on; 1003 the trigger's damage.
    int CalcAtkTriggerDamage(const AtkTriggerData& td) const;

    const std::vector<VO>& Terms() const { return mList; }

private:
    static int TermValue(const VO& term, const DungeonActor* actor, const AtkTriggerData* td);

    std::vector<VO> mList;
};

}  // namespace QZ::Game
