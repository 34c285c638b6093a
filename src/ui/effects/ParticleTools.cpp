/*
 * Estimates how long particle effects run and fits them to narrow screens. Durations are built up
 * from single values to a system and then to an object with its children. For scaling, OnWake
 * records the starting scales that OnStart may then use.
 */
#include "ui/effects/ParticleTools.h"

#include "platform/device/Screen.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

// 1 unless the screen is narrower than the design.
float Narrowness() {
    constexpr float kDesignAspect = 0.5625f;
    // A screen of 1080 by 2400 has an aspect of 0.45, which gives 0.8; wider screens are held at
    // 1.
    return std::min(Screen::Size().x / Screen::Size().y / kDesignAspect, 1.0f);
}

}  // namespace

float QZMinMaxCurve::GetMaxValue(const ParticleValue& curve) {
    const auto mode = curve.GetMode();
    return mode == ParticleValue::Mode::Constant || mode == ParticleValue::Mode::TwoConstants ? curve.ConstantMax() : 0;
}

float QZParticleSystem::GetDuration(const Particles& particle, bool allowLoop) {
    using QZMinMaxCurve::GetMaxValue;
    if (!particle.emits) return 0;
    if (particle.loop && !allowLoop) return -1;
    const float life = GetMaxValue(particle.life);
    // A system that emits over time lasts for the longer of duration and life: delay 0.5, duration
    // 2 and life 3 give 3.5. Without a rate only the life counts.
    return GetMaxValue(particle.delay) + (GetMaxValue(particle.rate) > 0 ? std::max(particle.duration, life) : life);
}

float QZParticleSystemSceneobj::GetParticleDuration(const SceneObject& sceneObject, bool includeChildren,
                                                    bool includeInactive, bool allowLoop) {
    // Looping systems also yield -1, so they lose to any finite one, and -1 comes back if nothing
    // else was found.
    float longest = -1;
    for (const auto& system :
         sceneObject.GetAllInChildren<Particles>(includeInactive ? Hidden::Include : Hidden::Skip)) {
        if (includeChildren || &system->Object() == &sceneObject)
            longest = std::max(longest, QZParticleSystem::GetDuration(*system, allowLoop));
    }
    return longest;
}

REGISTER_COMPONENT(UIParticleScale);

// Multiplies the current scale, by 1.25 at a narrowness of 0.8, so each further call grows the
// object again.
void UIParticleScale::ParticleScale() const { Object().SetLocalScale(Object().LocalScale() / Narrowness()); }

void UIParticleScale::ParticleScaleByUI() const {
    for (const auto& [system, beginScale] : mScaleDatas) {
        // Starts from the recorded scale, so repeated calls do not add up.
        if (system) system->SetLocalScale(beginScale * Narrowness());
    }
}

void UIParticleScale::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ScaleType);
}

void UIParticleScale::OnWake() {
    for (const auto& system : Object().GetAllInChildren<Particles>())
        mScaleDatas.push_back({system->Object(), system->Object().LocalScale()});
}

}  // namespace QZ::Game
