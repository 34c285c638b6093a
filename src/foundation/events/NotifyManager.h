// The event bus: components raise events by name, and handlers and waiting routines hear them.
//
//     bus.Reg(NotifyKeys::OnUpdateLevel, {this, &TopBar::Refresh});
//     bus.Notify(NotifyKeys::OnUpdateLevel, level);
//     bus.Notify(NotifyKeys::OnShowDamageText, "pos", position, "text", text);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyParams.h"
#include "foundation/managers/BaseManager.h"
#include "platform/base/Signal.h"

namespace QZ::Game {

class NotifyWait;
struct NotifyTables;

// A method may take the arguments, or nothing.
using NotifyHandler = platform::Handler<const NotifyParams&>;

class NotifyManager : public BaseManager {
public:
    NotifyManager();
    ~NotifyManager() override;

    // The application's bus. Throws when there is none.
    static NotifyManager& Current();

    // Registering a handler again moves it to the end of the calling order.
    void Reg(std::string_view key, NotifyHandler handler);
    void UnReg(std::string_view key, const NotifyHandler& handler);
    // Whether the name has ever had a handler.
    bool HasKey(std::string_view key) const;
    // Whether this is the name's only handler.
    bool IsReg(std::string_view key, const NotifyHandler& handler) const;

    // Calls the handlers that the name has now, then releases its waits. What a handler throws ends the raise.
    template <class... Arguments>
    void Notify(std::string_view key, Arguments... arguments) {
        static_assert((!std::is_same_v<Arguments, NotifyParams> && ...), "raise made params by NotifyWithParam");
        NotifyWithParam(key, NotifyParams::Of(std::move(arguments)...));
    }
    void NotifyWithParam(std::string_view key, const NotifyParams& params);

    // How a worker raises a name: this stays safe to call after the bus is gone. The name must have no handlers.
    std::function<void(const NotifyParams&)> Raiser(std::string key) const;

    // A wait registers itself as it is made, and withdraws as it is destroyed.
    void RegNotifyWait(std::string_view key, NotifyWait& wait);
    void UnRegNotifyWait(std::string_view key, NotifyWait& wait);

private:
    friend class NotifyWait;

    std::shared_ptr<NotifyTables> mTables;
};

}  // namespace QZ::Game
