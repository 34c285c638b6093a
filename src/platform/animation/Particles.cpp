/*
 * Simulates particles in the object's local space and builds one quad for each. Play resets the
 * clock and the emission state, and Advance then moves the living particles before it emits new
 * ones, so a newborn is not aged by the step that made it. When a run without loop is over,
 * emission stops but the remaining particles live on.
 */
#include "platform/animation/Particles.h"

#include <cmath>

#include "platform/animation/SceneRandom.h"
#include "platform/base/Numbers.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace platform {
namespace {

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

}  // namespace

REGISTER_COMPONENT(Particles);

void Particles::Play() {
    Clear();
    // The clock starts below zero and Emit waits until it reaches zero.
    mTime = -delay.At(0, SceneRandom());
    mOwed = 0;
    mEmitting = mBurstDue = true;
    constexpr float kWarmStep = 0.1f;
    // Runs in fixed steps, rounded up: a duration of 0.25 takes 3. A delay uses up part of this
    // time.
    for (int step = 0; prewarm && step < CeilToInt(duration / kWarmStep); ++step) Advance(kWarmStep);
}

void Particles::Clear() {
    mParticles.clear();
    MarkDirty();
}

void Particles::Advance(float seconds) {
    if (!IsPlaying() || seconds <= 0) return;
    Move(seconds);
    if (mEmitting) Emit(seconds);
    MarkDirty();
}

void Particles::Declare(Fields& fields) {
    Graphic::Declare(fields);
    FIELDS(emits, playOnEnable, loop, prewarm, leaveBehind, duration, delay, rate, burst, limit);
    FIELDS(sprite, shape, area, life, speed, direction, startSize, stretch, startAngle, tints);
    FIELDS(sizeOverLife, alphaOverLife, colorOverLife, spin, gravity, drag, aligned);
}

void Particles::OnEnable() {
    if (playOnEnable) Play();
}

void Particles::OnDisable() {
    Stop();
    Clear();
}

void Particles::OnUpdate() { Advance(Time::Delta()); }

void Particles::Move(float seconds) {
    // Removing these first keeps Age below Life for the samples taken over a particle's life.
    std::erase_if(mParticles, [seconds](const Particle& particle) { return particle.Age + seconds >= particle.Life; });
    // Drag is the share of velocity lost per second, whatever the step: at 0.5, two half-second
    // steps keep about 0.71 each, together 0.5.
    const float kept = std::pow(1 - Clamp01(drag), seconds);
    for (Particle& particle : mParticles) {
        particle.Age += seconds;
        particle.Velocity = (particle.Velocity + gravity * seconds) * kept;
        particle.Position += particle.Velocity * seconds;
        particle.Angle += spin.At(particle.Age / particle.Life, particle.Pick) * seconds;
    }
}

void Particles::Emit(float seconds) {
    mTime += seconds;
    if (mTime < 0) return;
    if (std::exchange(mBurstDue, false)) Spawn(burst);
    mOwed += rate.At(mTime / duration, SceneRandom()) * seconds;
    const int count = ToInt(mOwed);
    // The remainder is carried over: a rate of 10 with steps of 0.016 owes just 0.16 each time,
    // which would otherwise be lost.
    mOwed -= static_cast<float>(count);
    Spawn(count);
    if (mTime < duration) return;
    // Keeps the overrun, so laps do not drift.
    mTime -= duration;
    mEmitting = mBurstDue = loop;
}

void Particles::Spawn(int count) {
    const auto draw = [this](const ParticleValue& value) { return value.At(mTime / duration, SceneRandom()); };
    // Particles beyond the limit are dropped, not owed for later.
    for (; emits && count > 0 && Count() < limit; --count) {
        Vec2 place = Vec2{SceneRandom(), SceneRandom()} - 0.5f;
        float outward = 0;
        if (shape != Shape::Box) {
            outward = SceneRandom() * 360;
            // The square root spreads particles evenly over the disc; a plain draw would crowd the
            // centre.
            place = Heading(outward) * 0.5f * (shape == Shape::Disc ? std::sqrt(SceneRandom()) : 1);
        }
        Particle& particle = mParticles.emplace_back();
        particle.Position = place * area;
        // For shapes other than a box, direction is relative to the way outward, so 0 flies
        // straight away from the centre.
        particle.Velocity = Heading(outward + draw(direction));
        particle.Velocity *= draw(speed);
        particle.Size = draw(startSize);
        particle.Angle = draw(startAngle);
        // Ages are divided by Life, so it must stay above 0.
        particle.Life = std::max(draw(life), 0.001f);
        // Drawn once and kept, so a particle stays at the same point between two curves all its
        // life.
        particle.Pick = SceneRandom();
        particle.Tint = tints.empty() ? kWhite : tints[SceneRandom(static_cast<int>(tints.size()))];
        particle.Birthplace = Object().Position();
    }
}

void Particles::BuildMesh(Mesh& mesh) {
    // Size is the width, and the height follows the sprite: 20 by 40 with stretch 1 gives 2.
    const float aspect = stretch * (sprite ? sprite->Size().y / sprite->Size().x : 1);
    const Vec2 pivot = sprite ? sprite->Pivot : Vec2(0.5f);
    for (const Particle& particle : mParticles) {
        const float age = particle.Age / particle.Life;
        const Vec2 size = Vec2(1, aspect) * particle.Size * sizeOverLife.At(age, particle.Pick);
        const float turn = aligned ? glm::degrees(std::atan2(particle.Velocity.y, particle.Velocity.x)) : 0;
        const Vec2 right = Heading(particle.Angle + turn);
        // The birthplace is converted on every build, so the particle stays behind when the object
        // moves.
        const Vec2 centre = particle.Position + (leaveBehind ? Vec2(Object().ToLocal(particle.Birthplace)) : Vec2(0));

        Corners corners = CornersOf({-size * pivot, size * (1.0f - pivot)});
        // Rotates the corner: `right` is the quad's x axis and the vector at a right angle to it
        // is the y axis.
        for (Vec2& corner : corners) corner = centre + right * corner.x + Vec2(-right.y, right.x) * corner.y;
        Color tint = colorOverLife.empty() ? particle.Tint : particle.Tint * SampleStops(colorOverLife, age);
        tint.A *= Clamp01(alphaOverLife.At(age, particle.Pick));
        mesh.Add(sprite.get(), corners, tint);
    }
}

}  // namespace platform
