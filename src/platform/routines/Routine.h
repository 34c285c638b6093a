// Work that spans frames, written as a coroutine, and what it can wait for.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

struct RoutineRun;

// A started routine. It may be copied and kept: once the routine is over, the handle is merely done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : mRun(std::move(run)) {}

    bool IsDone() const;
    // A routine that stops itself goes on to its next wait and ends there.
    void Stop() const;

private:
    friend class Routine;
    std::weak_ptr<RoutineRun> mRun;
};

// Besides these, a routine can `co_await` another Routine (which then runs inside it), a RoutineHandle, and
// anything, or a pointer to anything, that has `bool IsDone()`.
struct NextFrame {};
struct NextFixedStep {};
// After this frame's layout.
struct EndOfFrame {};
struct Seconds {
    float Value;
};
// Unaffected by the time scale.
struct RealSeconds {
    float Value;
};
// Tested once a frame, from the next frame on.
struct Until {
    std::function<bool()> Condition;
};

// Does nothing until it is started or awaited. Take parameters by value, and never make a capturing lambda one.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Frame = std::coroutine_handle<promise_type>;
    enum class Moment { Frame, FixedStep, EndOfFrame };

    // An empty routine ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(mFrame, other.mFrame);
        return *this;
    }
    ~Routine() {
        if (mFrame) mFrame.destroy();
    }

private:
    friend struct RoutineRun;

    struct Pause {
        Moment When = Moment::Frame;
        std::function<bool()> Condition;
        // Set when waiting for a started routine, whose end resumes this one at once.
        const RoutineRun* Awaited = nullptr;
        bool Skip = false;

        bool await_ready() const { return Skip; }
        void await_suspend(Frame frame);
        void await_resume() const {}
    };
    struct Nested;
    struct Return : std::suspend_always {
        std::coroutine_handle<> await_suspend(Frame frame) const noexcept;
    };

    explicit Routine(Frame frame) : mFrame(frame) {}
    static Pause PauseFor(const RoutineHandle& handle);

    Frame mFrame;
};

struct Routine::Nested {
    Routine Inner;

    bool await_ready() const { return !Inner.mFrame; }
    std::coroutine_handle<> await_suspend(Frame outer) const;
    void await_resume() const;
};

class Routine::promise_type {
public:
    promise_type() = default;
    // A member routine keeps its component in memory, even after the component is destroyed.
    template <class Self, class... Args>
        requires requires(Self& self) { self.weak_from_this(); }
    explicit promise_type(Self& self, Args&...) : mSelf(self.weak_from_this().lock()) {}

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Return final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { mError = std::current_exception(); }

    Nested await_transform(Routine inner) { return {std::move(inner)}; }
    Pause await_transform(RoutineHandle handle) { return PauseFor(handle); }
    Pause await_transform(NextFrame) { return {}; }
    Pause await_transform(NextFixedStep) { return {.When = Moment::FixedStep}; }
    Pause await_transform(EndOfFrame) { return {.When = Moment::EndOfFrame}; }
    Pause await_transform(Seconds wait);
    Pause await_transform(RealSeconds wait);
    Pause await_transform(Until wait) { return {.Condition = std::move(wait.Condition)}; }
    // The awaited thing lives at least until the end of the co_await expression, so it is not copied.
    template <class Work>
        requires(!std::same_as<std::remove_cvref_t<Work>, RoutineHandle> && requires(Work work) { work.IsDone(); })
    Pause await_transform(Work&& work) {
        return {.Condition = [&work] { return work.IsDone(); }};
    }
    template <class Pointer>
        requires requires(Pointer work) { work->IsDone(); }
    Pause await_transform(Pointer work) {
        return {.Condition = [work] { return !work || work->IsDone(); }};
    }

private:
    friend class Routine;
    friend struct RoutineRun;

    std::shared_ptr<const void> mSelf;
    RoutineRun* mRun = nullptr;
    Frame mOuter;
    std::exception_ptr mError;
};

// Runs the routine up to its first wait. It has no host, so only its handle stops it: prefer Component::StartRoutine.
RoutineHandle StartRoutine(Routine routine);

// For components and the stage.
namespace Scheduler {
RoutineHandle Start(Routine routine, const void* host);
void StopAllOf(const void* host);
void Resume(Routine::Moment moment);
void Reset();
}  // namespace Scheduler

}  // namespace platform
