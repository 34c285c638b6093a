// Plays on virtual time, through the same input events that a window raises. While it lives, the device clock runs on
// that time too. What cannot be done throws a Failure.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <span>
#include <string>

#include "platform/device/InputEvent.h"
#include "tools/playtest/player/Sight.h"

namespace playtest {

class Player {
public:
    // How long a target or an expected text may take to appear, as when a screen pops up.
    static constexpr float kPatienceSeconds = 2;

    // How long, in real time, a frame waits for work on other threads: only work that hangs takes this long, however
    // busy the machine is, and time then runs on as it would for a player.
    std::chrono::milliseconds WorkTimeout{120'000};
    // Told the virtual time, in ticks of the device clock, whenever it moves.
    std::function<void(std::int64_t ticks)> OnTime;

    Player();
    ~Player();

    // The device clock's time since this moment: virtual time while a player lives, on which a call's wait may count.
    static std::function<std::chrono::steady_clock::duration()> SinceNow();

    void RunFrames(int count = 1);
    void RunSeconds(float seconds);
    // Moves the device clock, and the server's that runs on it, on to that time at once, as a player whose phone
    // lies untouched until then; it never goes back. False for a time that has passed.
    [[nodiscard]] bool MoveClockTo(std::int64_t ticks);
    // False if the time ran out first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds);

    // See Locate for what a target is.
    void Tap(std::string_view target) { TapAny(std::array{std::string(target)}); }
    // The first of these targets that appears, each looked for in every frame.
    void TapAny(std::span<const std::string> targets) { TapOn(Await(targets)); }
    // Taps the input field and types this in place of what it holds.
    void Type(std::string_view target, std::string_view text);
    // From the target, by that many design units.
    void Drag(std::string_view target, Vec2 by);
    void Expect(std::string_view text) { ExpectAny(std::array{std::string(text)}); }
    // One of these texts; a failure names the first.
    void ExpectAny(std::span<const std::string> texts);

    // These take screen points.
    void TapAt(Vec2 point);
    void TapOn(const Spot& spot);
    void DragBetween(Vec2 from, Vec2 to, float seconds = 0.25f);
    // Holds the press there for that long.
    void PressAt(Vec2 point, float seconds);
    // One event, and the frame that handles it.
    void Send(const platform::InputEvent& event);

private:
    Spot Await(std::span<const std::string> targets);
    void AwaitPendingWork();

    std::atomic<std::int64_t> mFrames = 0;
    std::atomic<std::int64_t> mSkipped = 0;
    bool mWorkIsOverdue = false;
};

}  // namespace playtest
