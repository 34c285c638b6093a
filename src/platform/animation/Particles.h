// A flat particle system, in the world or in the interface. Lengths are in the object's units, angles in degrees.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/ParticleValue.h"
#include "platform/render/Graphic.h"

namespace platform {

class Particles : public Graphic {
public:
    // Where in `area` a particle is born. From the last two, `direction` counts from straight outward.
    enum class Shape { Box, Disc, Ring };

    // Begins anew, without the particles that are still alive.
    void Play();
    // Emits no more; those alive live on.
    void Stop() { mEmitting = false; }
    void Clear();
    // For a system that must move while time stands still.
    void Advance(float seconds);

    bool IsPlaying() const { return mEmitting || !mParticles.empty(); }
    int Count() const { return static_cast<int>(mParticles.size()); }

    void Declare(Fields& fields) override;

    // The system. Curves run over its duration.
    bool emits = true;
    bool playOnEnable = true;
    bool loop = false;
    // Starts as if it had been running for one duration.
    bool prewarm = false;
    // Particles stay where they were born when the object moves on.
    bool leaveBehind = false;
    float duration = 1;
    ParticleValue delay;
    // A second, and at the start of each duration.
    ParticleValue rate;
    int burst = 0;
    int limit = 300;

    // A particle at birth.
    std::shared_ptr<Sprite> sprite;
    Shape shape = Shape::Box;
    Vec2 area{0};
    ParticleValue life = 1;
    ParticleValue speed;
    ParticleValue direction{0, 360};
    // Its width; the height follows the sprite, times `stretch`.
    ParticleValue startSize = 32;
    float stretch = 1;
    ParticleValue startAngle;
    // One is picked.
    std::vector<Color> tints;

    // Over its life.
    ParticleValue sizeOverLife = 1;
    ParticleValue alphaOverLife = 1;
    std::vector<Color> colorOverLife;
    ParticleValue spin;
    Vec2 gravity{0};
    // The share of its speed that it loses in a second.
    float drag = 0;
    // Turns the sprite's x axis along its way.
    bool aligned = false;

private:
    struct Particle {
        Vec2 Position;
        Vec2 Velocity;
        // Where the object was in the world.
        Vec3 Birthplace;
        float Size;
        float Angle;
        float Life;
        float Age = 0;
        // Where it lies between the low and the high curves.
        float Pick;
        Color Tint;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void BuildMesh(Mesh& mesh) override;

    void Move(float seconds);
    void Emit(float seconds);
    void Spawn(int count);

    std::vector<Particle> mParticles;
    // Negative during the delay.
    float mTime = 0;
    float mOwed = 0;
    bool mEmitting = false;
    bool mBurstDue = false;
};

inline std::string_view EnumNames(Particles::Shape) { return "box disc ring"; }

}  // namespace platform
