// How long a particle effect lasts, and how it adapts to a tall screen.
#pragma once

#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/behaviours/SmallBehaviours.h"
#include "platform/animation/Particles.h"

namespace QZ::Game {

namespace QZMinMaxCurve {
// 0 for curves.
float GetMaxValue(const ParticleValue& curve);
}  // namespace QZMinMaxCurve

namespace QZParticleSystem {
// In seconds; -1 for a looping system, unless loops are allowed.
float GetDuration(const Particles& particle, bool allowLoop = false);
}  // namespace QZParticleSystem

namespace QZParticleSystemSceneobj {
// The longest of them; -1 when there are none.
float GetParticleDuration(const SceneObject& sceneObject, bool includeChildren = true, bool includeInactive = false,
                          bool allowLoop = false);
}  // namespace QZParticleSystemSceneobj

enum class ParticleScaleType { TypeParentScale, TypeAllScale };
constexpr std::string_view EnumNames(ParticleScaleType) { return "parent all"; }

// On a screen taller than the design, either grows this object or shrinks each particle system below it.
class UIParticleScale : public QZVelk {
public:
    void ParticleScale() const;
    void ParticleScaleByUI() const;
    void Declare(Fields& fields) override;

    ParticleScaleType ScaleType = ParticleScaleType::TypeAllScale;

private:
    void OnWake() override;
    void OnStart() override { ScaleType == ParticleScaleType::TypeAllScale ? ParticleScaleByUI() : ParticleScale(); }

    std::vector<ScaleData> mScaleDatas;
};

}  // namespace QZ::Game
