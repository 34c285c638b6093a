// The periodic calls that QZThread runs. They run off the main thread, so they must leave the game's state alone.
#pragma once

#include <atomic>
#include <functional>

namespace QZBase {

class IThreadCall {
public:
    virtual ~IThreadCall() = default;

    virtual void OnUpdate() = 0;
    // False ends the registration.
    virtual bool Alive() const = 0;
    // Milliseconds from the start of one run to the next.
    virtual int Span() const = 0;
};

// Logs what a run throws, and stays registered.
class SimpleThreadCall : public IThreadCall {
public:
    void OnUpdate() override;
    bool Alive() const override { return true; }
    int Span() const override { return 10; }

protected:
    virtual void MainUpdate() = 0;
};

// Repeats a function until it returns false.
class GameQZThread : public SimpleThreadCall {
public:
    explicit GameQZThread(std::function<bool()> func, int spanTime = 100);

    bool Alive() const override { return mIsThreadAlive; }
    int Span() const override { return SpanTime; }

    const int UID;
    std::atomic<int> SpanTime;

private:
    void MainUpdate() override;

    static std::atomic<int> mNextUID;
    std::function<bool()> mThreadUpdate;
    std::atomic<bool> mIsThreadAlive = true;
};

}  // namespace QZBase
