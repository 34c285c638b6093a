/*
 * Keeps the started routines in one list and resumes each when what it waits for has come.
 * `Scheduler::Start` adds a run and steps it to its first wait, where `Pause::await_suspend` notes
 * in the run which frame to resume and when. `Scheduler::Resume` steps the runs that are due, then
 * drops the finished ones. A nested routine shares the run of its outer one, and control passes
 * between the two directly. The list and the pass count have no lock, so these calls belong on one
 * thread.
 */
#include "platform/routines/Routine.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/routines/Time.h"

namespace platform {
namespace {

[[clang::no_destroy]] std::vector<std::shared_ptr<RoutineRun>> gRuns;

// Counts calls of Scheduler::Resume, so that a wait never ends in the pass that began it.
long gPass = 0;

// The list may grow during a visit; it shrinks only between passes.
template <class Visit>
void ForEachRun(Visit visit) {
    // Size and element are read afresh at each index, since a visit may start a routine and make
    // the vector reallocate. The runs themselves stay put behind their pointers.
    for (std::size_t i = 0; i < gRuns.size(); ++i) visit(*gRuns[i]);
}

}  // namespace

// A started routine with everything nested inside it.
struct RoutineRun {
    Routine Root;
    const void* Host = nullptr;
    Routine::Frame Innermost;
    Routine::Pause* Waiting = nullptr;
    int WaitFrame = 0;
    long WaitPass = 0;
    bool Running = false;
    bool Done = false;

    void Begin() {
        if (!Root.mFrame) return Stop();
        Root.mFrame.promise().mRun = this;
        Innermost = Root.mFrame;
        Step();
    }

    void Step() {
        Waiting = nullptr;
        // While this is set, `Stop` only marks the run, because a frame must not be destroyed
        // while it executes; the `Stop` further down then frees it.
        Running = true;
        Innermost.resume();
        Running = false;

        const bool returned = Root.mFrame.done();
        if (const auto error = Root.mFrame.promise().mError) Guarded([&] { std::rethrow_exception(error); });
        if (returned || Done) Stop();
        // Only a return steps the waiting runs here, and an uncaught error counts as one. After a
        // `Stop` they find `Done` set at their next frame pass.
        if (returned) {
            ForEachRun([this](RoutineRun& other) {
                if (other.Waiting && other.Waiting->Awaited == this) other.Step();
            });
        }
    }

    void StepIfDue(Routine::Moment moment) {
        if (!Waiting || Waiting->When != moment || WaitPass == gPass) return;
        // A wait begun in a fixed step is already a pass old when the frame pass comes, so the
        // frame number has to differ too.
        if (moment == Routine::Moment::Frame && WaitFrame == Time::FrameCount()) return;
        try {
            if (Waiting->Condition && !Waiting->Condition()) return;
        } catch (...) {
            ReportScriptError();
            return Stop();
        }
        Step();
    }

    void Stop() {
        Done = true;
        Waiting = nullptr;
        if (!Running) Root = {};
    }
};

bool RoutineHandle::IsDone() const {
    const auto run = mRun.lock();
    return !run || run->Done;
}

void RoutineHandle::Stop() const {
    if (const auto run = mRun.lock()) run->Stop();
}

Routine::Pause Routine::PauseFor(const RoutineHandle& handle) {
    // Holding the run keeps its address from being reused by another.
    const auto run = handle.mRun.lock();
    // An empty or expired handle gives a null `run`, but `Skip` is then true and the condition is
    // never called.
    return {.Condition = [run] { return run->Done; }, .Awaited = run.get(), .Skip = handle.IsDone()};
}

void Routine::Pause::await_suspend(Frame frame) {
    RoutineRun& run = *frame.promise().mRun;
    run.Innermost = frame;
    run.Waiting = this;
    run.WaitFrame = Time::FrameCount();
    run.WaitPass = gPass;
}

std::coroutine_handle<> Routine::Nested::await_suspend(Frame outer) const {
    // Both are set before the inner frame runs: its pauses find the run through `mRun`, and
    // `Return` resumes `mOuter` at its end.
    Inner.mFrame.promise().mRun = outer.promise().mRun;
    Inner.mFrame.promise().mOuter = outer;
    return Inner.mFrame;
}

void Routine::Nested::await_resume() const {
    if (Inner.mFrame && Inner.mFrame.promise().mError) std::rethrow_exception(Inner.mFrame.promise().mError);
}

std::coroutine_handle<> Routine::Return::await_suspend(Frame frame) const noexcept {
    if (const Frame outer = frame.promise().mOuter) return outer;
    return std::noop_coroutine();
}

Routine::Pause Routine::promise_type::await_transform(Seconds wait) {
    // Each test takes off one delta, from the frame after the wait began: 0.05 at 0.02 a frame
    // leaves 0.03, 0.01, then -0.01, and ends on the third.
    return {.Condition = [left = wait.Value]() mutable { return (left -= Time::Delta()) <= 0; }};
}

Routine::Pause Routine::promise_type::await_transform(RealSeconds wait) {
    return {.Condition = [end = Time::Real() + wait.Value] { return Time::Real() >= end; }};
}

RoutineHandle StartRoutine(Routine routine) { return Scheduler::Start(std::move(routine), nullptr); }

RoutineHandle Scheduler::Start(Routine routine, const void* host) {
    const auto run = std::make_shared<RoutineRun>(std::move(routine), host);
    gRuns.push_back(run);
    run->Begin();
    return RoutineHandle(run);
}

void Scheduler::StopAllOf(const void* host) {
    ForEachRun([host](RoutineRun& run) {
        if (run.Host == host) run.Stop();
    });
}

void Scheduler::Resume(Routine::Moment moment) {
    ++gPass;
    ForEachRun([moment](RoutineRun& run) { run.StepIfDue(moment); });
    std::erase_if(gRuns, [](const auto& run) { return run->Done; });
}

void Scheduler::Reset() {
    ForEachRun([](RoutineRun& run) { run.Stop(); });
    gRuns.clear();
}

}  // namespace platform
