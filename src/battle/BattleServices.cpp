/*
 * Hands out one shared services object and draws battle random numbers from the stream set there,
 * or from a local fallback stream when none is set.
 */
#include "battle/BattleScene.h"
#include "foundation/util/QZRandom.h"

namespace QZ::Game {

BattleServices& Battle() {
    static BattleServices services;
    return services;
}

int BattleServices::NextRandomInt(int max) const {
    static QZBase::RandomStream fallback;
    return (AppRandom ? *AppRandom : fallback).NextInt(max);
}

// Draws in thousandths: a max of 1.5 calls NextRandomInt(1500), and a draw of 734 comes back as
// 0.734.
float BattleServices::NextRandomFloat3(float max) const {
    return static_cast<float>(NextRandomInt(static_cast<int>(max * 1000))) / 1000;
}

}  // namespace QZ::Game
