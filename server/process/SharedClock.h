// The memory that a game on virtual time shares with the local server that it started: the time, which the game
// keeps; how far the server has looked at it and what it has due next, which the game waits for before it passes
// that time; and the replies that the server holds back on purpose, which the game must not wait for.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace QZ::Server {

struct SharedClock {
    // Of the last replies held back, enough that a game never has more calls under way.
    static constexpr std::size_t kRemembered = 32;
    static constexpr std::size_t kKeySize = 40;

    // Device time in ticks of platform::DeviceClock, written by the game.
    std::atomic<std::int64_t> Ticks;
    // Written by the server: the device time of its last look at the clock, with all that was due by then done and
    // sent, and the device time of its next timer or held reply.
    std::atomic<std::int64_t> LookedAt;
    std::atomic<std::int64_t> NextDue;
    // How many replies the server has held back so far; each one's call-back key lies at its number modulo
    // kRemembered. Written by the server only.
    std::atomic<std::uint64_t> HeldBack;
    std::array<std::array<char, kKeySize>, kRemembered> Keys;

    void HoldBack(std::string_view key) {
        const std::uint64_t number = HeldBack.load(std::memory_order_relaxed);
        auto& slot = Keys[number % kRemembered];
        slot.fill('\0');
        std::memcpy(slot.data(), key.data(), std::min(key.size(), kKeySize - 1));
        HeldBack.store(number + 1, std::memory_order_release);
    }

    bool IsHeldBack(std::string_view key) const {
        if (key.empty() || key.size() >= kKeySize) return false;
        const std::uint64_t count = HeldBack.load(std::memory_order_acquire);
        for (std::uint64_t number = count > kRemembered ? count - kRemembered : 0; number < count; ++number) {
            const auto& slot = Keys[number % kRemembered];
            if (std::string_view(slot.data()) == key) return true;
        }
        return false;
    }
};

static_assert(std::atomic<std::int64_t>::is_always_lock_free && std::atomic<std::uint64_t>::is_always_lock_free);

}  // namespace QZ::Server
