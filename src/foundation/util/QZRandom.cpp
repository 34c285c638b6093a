/*
 * Draws random numbers by scaling one fraction in [0, 1) from a stream. The free functions share
 * one stream behind a lock, built on first use, unless a Redirect has pointed the current thread
 * at another; Draw makes that choice. Seed replaces the shared stream and leaves redirected ones
 * alone.
 */
#include "foundation/util/QZRandom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <utility>

namespace QZBase {

RandomStream::RandomStream() : RandomStream(std::random_device()()) {}

// The standard fixes this engine's output, but not that of its distributions.
RandomStream::RandomStream(std::uint64_t seed)
    : mSource([engine = std::mt19937_64(seed)]() mutable { return static_cast<double>(engine() >> 11) * 0x1p-53; }) {}

int RandomStream::NextInt(int min, int max) {
    // Worked out in 64 bits, since the distance between two ints can exceed an int.
    const std::int64_t range = std::int64_t{std::max(max, 0)} - min;
    // An empty range takes nothing from the source, so the numbers that follow do not shift.
    if (range <= 0) return min;
    const auto step = static_cast<std::int64_t>(mSource() * static_cast<double>(range));
    // The cap keeps the result below the upper end even if a source hands out 1. From 1 to 10, a
    // fraction of 0.5 gives step 4 and so 5.
    return static_cast<int>(min + std::min(step, range - 1));
}

int RandomStream::NextInt() { return NextInt(std::numeric_limits<int>::max()); }

// Narrowing alone would round the largest fractions up to 1.
float RandomStream::NextFloat() { return std::min(static_cast<float>(mSource()), std::nextafter(1.0f, 0.0f)); }

namespace QZRandom {
namespace {

std::mutex gLock;
thread_local RandomStream* gRedirected = nullptr;

RandomStream& Shared() {
    // Left undestroyed at exit, so that a thread or static destructor that still draws then finds
    // a live stream.
    [[clang::no_destroy]] static RandomStream stream;
    return stream;
}

auto Draw(auto draw) {
    // A redirected stream is used without the lock, as it belongs to this thread for the time
    // being.
    if (gRedirected) return draw(*gRedirected);
    const std::scoped_lock lock(gLock);
    return draw(Shared());
}

}  // namespace

int NextInt(int min, int max) {
    return Draw([=](RandomStream& stream) { return stream.NextInt(min, max); });
}

int NextInt(int max) { return NextInt(0, max); }

int NextInt() {
    return Draw([](RandomStream& stream) { return stream.NextInt(); });
}

float NextFloat() { return NextFloat(0, 1); }

float NextFloat(float min, float max) {
    return Draw([=](RandomStream& stream) { return stream.NextFloat(min, max); });
}

void Seed(std::uint64_t seed) {
    const std::scoped_lock lock(gLock);
    Shared() = RandomStream(seed);
}

// The former target is kept so that redirects can nest. They must end in reverse order, on the
// thread that began them, and the stream must outlive its redirect.
Redirect::Redirect(RandomStream& stream) : mPrevious(std::exchange(gRedirected, &stream)) {}

Redirect::~Redirect() { gRedirected = mPrevious; }

}  // namespace QZRandom
}  // namespace QZBase
