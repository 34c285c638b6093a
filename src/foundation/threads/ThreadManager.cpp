#include "foundation/threads/ThreadManager.h"

#include "foundation/threads/QZThread.h"

namespace QZ::Game {

ThreadManager::~ThreadManager() {
    mCleanup.Stop();
    for (const auto& update : mThreadList) update->IsAlive = false;
}

void ThreadManager::OnInit() { mCleanup = platform::StartRoutine(OnUixUpdate()); }

int ThreadManager::OnUixThread(std::function<bool()> func) {
    const auto update = std::make_shared<ThreadUpdate>(mNextUID++, std::move(func));
    mThreadList.push_back(update);
    platform::StartRoutine(OnDoAction(update, mIsGameRunning));
    return update->UID;
}

void ThreadManager::OnStopUixThread(int uid) {
    for (const auto& update : mThreadList) {
        if (update->UID == uid) update->IsAlive = false;
    }
}

void ThreadManager::OnStopAllUixThread() {
    for (const auto& update : mThreadList) update->IsAlive = false;
    mThreadList.clear();
    QZBase::QZThread::StopAll();
}

int ThreadManager::StartThread(std::function<bool()> func, int span) {
    if (!func) return -1;
    const auto call = std::make_shared<QZBase::GameQZThread>(std::move(func), span);
    QZBase::QZThread::Ins().Add(call);
    return call->UID;
}

platform::Routine ThreadManager::OnDoAction(std::shared_ptr<ThreadUpdate> update, std::function<bool()> isGameRunning) {
    while (update->IsAlive && update->Func && isGameRunning() && update->Func()) co_await platform::EndOfFrame{};
    update->IsAlive = false;
}

platform::Routine ThreadManager::OnUixUpdate() {
    while (true) {
        std::erase_if(mThreadList, [](const auto& update) { return !update->IsAlive; });
        co_await platform::EndOfFrame{};
    }
}

}  // namespace QZ::Game
