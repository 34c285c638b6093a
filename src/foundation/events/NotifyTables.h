// The inside of the event bus, which it shares with its waits and with workers.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

struct NotifyTables {
    // Replaced whole on every change, so that a delivery keeps the list that it began with.
    using NotifyAction = std::shared_ptr<const std::vector<NotifyHandler>>;

    NotifyAction HandlersOf(std::string_view key);
    void Raise(std::string_view key, const NotifyParams& params);

    // Guards both tables and the state of every wait.
    std::mutex Lock;
    // Raises begun so far. A raise releases only the waits armed before it began, not those that its own handlers
    // arm, which wait for the next one: the adventure page, hearing a task's news, reports the task and waits for the
    // news of the report (`MainView::TryCompleteTask`), which this raise is not.
    std::uint64_t Raises = 0;
    platform::StringMap<NotifyAction> Actions;
    platform::StringMap<std::vector<NotifyWait*>> Waits;
};

}  // namespace QZ::Game
