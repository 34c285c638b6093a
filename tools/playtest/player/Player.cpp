#include "tools/playtest/player/Player.h"

#include <algorithm>
#include <optional>

#include "platform/base/DeviceClock.h"
#include "platform/base/Numbers.h"
#include "platform/device/Screen.h"
#include "platform/routines/PendingWork.h"
#include "platform/scene/Stage.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pointer.h"

namespace playtest {
namespace {

using namespace platform;
using Action = PointerInput::Action;

constexpr int kFrameRate = 60;

int FramesIn(float seconds) { return RoundToInt(seconds * kFrameRate); }

}  // namespace

// From a whole second of the device clock. The server keeps its times to the second, such as when a role's stamina
// began to come back: a run begun at another fraction of a second would see a point of it, and what follows from
// that, come a frame earlier or later.
Player::Player() {
    const std::int64_t start = DeviceClock::Ticks() / DeviceClock::kTicksPerSecond * DeviceClock::kTicksPerSecond;
    DeviceClock::SetSource(
        [this, start] { return start + mSkipped + mFrames * DeviceClock::kTicksPerSecond / kFrameRate; });
}

Player::~Player() { DeviceClock::SetSource({}); }

std::function<std::chrono::steady_clock::duration()> Player::SinceNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DeviceClock::kTicksPerSecond>>;
    return [start = DeviceClock::Ticks()] {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(Ticks(DeviceClock::Ticks() - start));
    };
}

void Player::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        AwaitPendingWork();
        ++mFrames;
        if (OnTime) OnTime(DeviceClock::Ticks());
        Stage::Step(1.0f / kFrameRate);
    }
}

void Player::RunSeconds(float seconds) { RunFrames(FramesIn(seconds)); }

bool Player::MoveClockTo(std::int64_t ticks) {
    AwaitPendingWork();
    const std::int64_t by = ticks - DeviceClock::Ticks();
    if (by < 0) return false;
    mSkipped += by;
    RunFrames();
    return true;
}

bool Player::RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int framesLeft = FramesIn(seconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) return false;
        RunFrames();
    }
    return true;
}

void Player::Type(std::string_view target, std::string_view text) {
    Tap(target);
    const auto field = Pointer::Selected() ? Pointer::Selected()->Get<InputField>() : nullptr;
    if (!field) throw Failure(fmt::format("{} takes no text", target));
    Send(KeyInput{Key::End});
    for (std::size_t left = ToUtf32(field->GetText()).size(); left > 0; --left) Send(KeyInput{Key::Backspace});
    Send(TextInput{std::string(text)});
}

void Player::Drag(std::string_view target, Vec2 by) {
    const Vec2 from = Await(std::array{std::string(target)}).Point;
    DragBetween(from, from + by * Screen::DesignScale());
}

void Player::ExpectAny(std::span<const std::string> texts) {
    const auto anyIsVisible = [texts] {
        return std::ranges::any_of(texts, [](const std::string& text) { return !VisibleTexts(text).empty(); });
    };
    if (RunUntil(anyIsVisible, kPatienceSeconds)) return;
    throw Failure(fmt::format("the text \"{}\" is not visible", texts.empty() ? "" : texts.front()));
}

void Player::TapAt(Vec2 point) {
    Send(PointerInput{Action::Down, point});
    Send(PointerInput{Action::Up, point});
    RunFrames();
}

// A target that moved from under the pointer while it was pressed, as a box grows while it opens, is released where
// it has gone, as a finger follows it; one that the press destroyed, where it was.
void Player::TapOn(const Spot& spot) {
    Send(PointerInput{Action::Down, spot.Point});
    const bool moved = spot.Object && !ReachesAt(spot.Point, *spot.Object);
    const auto to = moved ? PointOn(*spot.Object) : std::nullopt;
    Send(PointerInput{Action::Up, to.value_or(spot.Point)});
    RunFrames();
}

void Player::PressAt(Vec2 point, float seconds) {
    Send(PointerInput{Action::Down, point});
    RunSeconds(seconds);
    Send(PointerInput{Action::Up, point});
}

void Player::DragBetween(Vec2 from, Vec2 to, float seconds) {
    Send(PointerInput{Action::Down, from});
    const int frames = std::max(1, FramesIn(seconds));
    for (int frame = 1; frame <= frames; ++frame) {
        Send(PointerInput{Action::Move, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames))});
    }
    Send(PointerInput{Action::Up, to});
}

void Player::Send(const InputEvent& event) {
    RawInput::OnEvent()(event);
    RunFrames();
}

Spot Player::Await(std::span<const std::string> targets) {
    const auto locateAny = [targets]() -> std::optional<Spot> {
        for (const std::string& target : targets) {
            try {
                return Locate(target);
            } catch (const Failure&) {
            }
        }
        return std::nullopt;
    };
    for (int framesLeft = FramesIn(kPatienceSeconds); framesLeft > 0; --framesLeft) {
        if (const auto spot = locateAny()) return *spot;
        RunFrames();
    }
    if (const auto spot = locateAny()) return *spot;
    // The first names the failure.
    return Locate(targets.empty() ? std::string_view() : std::string_view(targets.front()));
}

// Once work has outlasted the time-out, time runs on until it ends, as it would for a real player.
void Player::AwaitPendingWork() {
    const auto now = std::chrono::steady_clock::now();
    mWorkIsOverdue = !PendingWork::AwaitNone(mWorkIsOverdue ? now : now + WorkTimeout);
}

}  // namespace playtest
