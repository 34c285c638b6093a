// Runs blocking work on pooled background threads, so that the main thread never waits.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace QZBase {

class AsyncCall {
public:
    static AsyncCall& Ins();

    // A worker that has had no call for `idleLimit` ends.
    explicit AsyncCall(std::chrono::milliseconds idleLimit = std::chrono::seconds(24));
    ~AsyncCall();

    // Runs `call` once, on an idle worker or a new one. What it throws goes to the file log. It may outlive its
    // caller, so it must own whatever it touches.
    void Call(std::function<void()> call);

    // The most idle workers kept; a negative count is ignored.
    void SetMaxPoolCount(int count);
    // Ends the idle workers. Busy ones finish their calls.
    void ClearAll();
    // For the end of the program: ends every worker as soon as it is idle. False if one is still busy at the limit.
    bool Drain(std::chrono::milliseconds limit);
    int WorkerCount() const;

    static void Wait(int milliseconds);

private:
    struct Shared;
    class AsyncCallVo;

    std::shared_ptr<Shared> mShared;
};

}  // namespace QZBase
