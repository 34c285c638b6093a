// Repeats yes/no functions until they say no: once a frame on the main thread, or at an interval on the thread pool.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class ThreadManager : public BaseManager {
public:
    explicit ThreadManager(std::function<bool()> isGameRunning) : mIsGameRunning(std::move(isGameRunning)) {}
    ~ThreadManager() override;

    void OnInit();

    // Calls `func` at once and then at the end of every frame. Gives the number by which to stop it.
    int OnUixThread(std::function<bool()> func);
    void OnStopUixThread(int uid);
    // Stops the thread pool too.
    void OnStopAllUixThread();
    int UixThreadCount() const { return static_cast<int>(mThreadList.size()); }

    // Every `span` milliseconds, off the main thread. Gives its number, or -1 for no function.
    int StartThread(std::function<bool()> func, int span);

private:
    struct ThreadUpdate {
        int UID = 0;
        std::function<bool()> Func;
        bool IsAlive = true;
    };

    static platform::Routine OnDoAction(std::shared_ptr<ThreadUpdate> update, std::function<bool()> isGameRunning);
    platform::Routine OnUixUpdate();

    // Numbers are never reused, not even by another manager. The main thread alone counts.
    static inline int mNextUID = 1;
    std::function<bool()> mIsGameRunning;
    std::vector<std::shared_ptr<ThreadUpdate>> mThreadList;
    platform::RoutineHandle mCleanup;
};

}  // namespace QZ::Game
