// What a routine awaits to sleep until an event is raised. Making the wait arms it, so make it before the work starts:
//
//     NotifyWaitWithTime loaded(NotifyKeys::ScenePreLoadOver, 5);
//     BeginLoading();
//     co_await loaded;
#pragma once

#include <cstdint>

#include "foundation/events/NotifyManager.h"

namespace QZ::Game {

class NotifyWait {
public:
    explicit NotifyWait(std::string_view key);
    virtual ~NotifyWait();
    NotifyWait(const NotifyWait&) = delete;
    NotifyWait& operator=(const NotifyWait&) = delete;

    virtual bool IsDone() { return !Keep(); }
    // True until the name is raised.
    bool Keep() const;
    // Those of the raise that released it.
    NotifyParams Params() const;
    template <class T>
    T GetData() const {
        return Params().GetData<T>().value_or(T());
    }

private:
    friend struct NotifyTables;
    friend class NotifyManager;

    std::shared_ptr<NotifyTables> mTables;
    bool mKeep = true;
    // The raises begun when it was armed.
    std::uint64_t mArmedAt = 0;
    NotifyParams mParams;
};

// Gives up after that many seconds of the device's clock.
class NotifyWaitWithTime : public NotifyWait {
public:
    NotifyWaitWithTime(std::string_view key, float sec);

    bool IsDone() override;

    bool IsTimeOut = false;

private:
    std::int64_t mTick;
    std::int64_t mTickWait;
};

}  // namespace QZ::Game
