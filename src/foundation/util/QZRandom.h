// Random numbers: streams that an owner seeds, and the shared source behind `QZRandom`.
#pragma once

#include <cstdint>
#include <functional>

namespace QZBase {

// One sequence, for one thread at a time. A seed gives the same numbers on every machine.
class RandomStream {
public:
    // Seeded unpredictably.
    RandomStream();
    explicit RandomStream(std::uint64_t seed);
    // Every draw scales one fraction in [0, 1) from `source`; a test scripts its luck this way.
    explicit RandomStream(std::function<double()> source) : mSource(std::move(source)) {}

    // The upper end is excluded. A negative `max` counts as 0, and an empty range gives `min`.
    int NextInt(int min, int max);
    int NextInt(int max) { return NextInt(0, max); }
    int NextInt();
    float NextFloat();
    float NextFloat(float min, float max) { return (max - min) * NextFloat() + min; }

private:
    std::function<double()> mSource;
};

// Callable from any thread.
namespace QZRandom {

int NextInt(int min, int max);
int NextInt(int max);
int NextInt();
float NextFloat();
float NextFloat(float min, float max);
inline int RandomInt(int max) { return NextInt(max); }
inline int RandomInt(int min, int max) { return NextInt(min, max); }

// Restarts the shared source.
void Seed(std::uint64_t seed);

// While it lives, this thread draws from `stream` instead of the shared source. Never hold one across a co_await.
class Redirect {
public:
    explicit Redirect(RandomStream& stream);
    ~Redirect();
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    RandomStream* mPrevious;
};

}  // namespace QZRandom
}  // namespace QZBase
