// The base of every manager. Managers are listed in the order they were made, and cleared in that order.
#pragma once

#include "platform/base/Ref.h"

namespace QZ::Game {

class GlobalAPI;

// For the main thread only.
class BaseManager : public platform::Tracked {
public:
    BaseManager();
    virtual ~BaseManager();
    BaseManager(const BaseManager&) = delete;
    BaseManager& operator=(const BaseManager&) = delete;

    // The application object calls these two on the managers that need them.
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate(float /*dt*/) {}
    // At log-out.
    virtual void OnClear() {}
    virtual void OnClearWhenNetBreak() {}

    static void ClearByLoginOut();
    static void ClearByNetBreak();

    // The application object announces itself here, and withdraws with null.
    static void BindAPI(GlobalAPI* api);
    // Throws when there is none.
    static GlobalAPI& API();
};

}  // namespace QZ::Game
