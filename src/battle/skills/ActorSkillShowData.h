// The plain records by which a battle tells its scene of a skill use and of a hit result.
#pragma once

#include "battle/BattleTypes.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// One effect of a skill pulse.
struct ActorSkillShowData {
    int SkillID = 0;
    bool IsFirst = false;  // the pulse that activated the skill
    int CostMP = 0;        // on that pulse only
    int CD = 0;
    int PubCD = 0;
    ActorPtr ActorAttker;
    ActorList Targets;  // a copy
};

// One hit result.
struct ActorSkillEffShowData {
    int SkillID = 0;
    int EffectID = 0;
    SkillResultKind ResultKind = SkillResultKind::normal;
    DamageKind DmgKind = DamageKind::Null;
    int Damage = 0;
    ActorPtr Attker;
    ActorPtr Target;
};

}  // namespace QZ::Game
