// The formulas of combat power. The servers check them, so their precision and the order of their steps are fixed.
#pragma once

#include "tables/values/ActorAttr.h"

namespace QZ::Game {
struct EquipItem;
struct HelperItem;
}  // namespace QZ::Game

namespace QZ::Game::UserPowerCalc {

// Applies a class's row of the transformation table, by which strength yields attack and so on.
void ConvertActorAttr(ActorAttr& attr, int transKind);

int CalcUserPower(const ActorAttr& attr, int level);
int CalcHelperActorAttrPower(const ActorAttr& attr);
int CalcEquipActorAttrPower(const ActorAttr& attr, float factor);

// `transKind` is the player's. Without one, equipment has no power.
int CalcEquipPower(const EquipItem& item, int transKind, float basePrice);
// A companion's rune is left out.
void CalcHelperAttr(const HelperItem& item, ActorAttr& attr, int transKind);
int CalcHelperPower(const HelperItem& item, int transKind);

}  // namespace QZ::Game::UserPowerCalc
