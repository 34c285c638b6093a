// The formulas of combat power. The servers check them, so their precision and the order of their steps are fixed.
#pragma once

#include "tables/values/ActorAttr.h"

namespace QZ::Game::UserPowerCalc {

// Applies a class's row of the transformation table, by which strength yields attack and so on.
void ConvertActorAttr(ActorAttr& attr, int transKind);

int CalcUserPower(const ActorAttr& attr, int level);
int CalcHelperActorAttrPower(const ActorAttr& attr);
int CalcEquipActorAttrPower(const ActorAttr& attr, float factor);

}  // namespace QZ::Game::UserPowerCalc
