/*
 * Delivers named events to handlers and waits through tables held by shared pointer. A raise takes
 * a number, calls a snapshot of the handlers with the lock released, then takes the lock again to
 * release the waits armed before it. Registering builds a new handler list and swaps it in, so a
 * list that is being called never changes.
 */
#include "foundation/events/NotifyManager.h"

#include <stdexcept>

#include "foundation/events/NotifyTables.h"
#include "foundation/events/NotifyWait.h"

namespace QZ::Game {
namespace {

NotifyManager* gCurrent = nullptr;

// Handlers whose owners are gone are dropped on the way.
std::vector<NotifyHandler> Without(const NotifyTables::NotifyAction& action, const NotifyHandler& handler) {
    std::vector<NotifyHandler> handlers = action ? *action : std::vector<NotifyHandler>();
    // Taking out the handler itself as well lets Reg append it without a duplicate and lets UnReg
    // use the same copy.
    std::erase_if(handlers, [&](const NotifyHandler& listed) { return !listed || listed == handler; });
    return handlers;
}

}  // namespace

NotifyTables::NotifyAction NotifyTables::HandlersOf(std::string_view key) {
    const std::scoped_lock lock(Lock);
    const auto entry = Actions.find(key);
    return entry != Actions.end() ? entry->second : nullptr;
}

void NotifyTables::Raise(std::string_view key, const NotifyParams& params) {
    // The number is taken before any handler runs, so that waits armed by those handlers can be
    // told from earlier ones.
    const std::uint64_t raise = [this] {
        const std::scoped_lock lock(Lock);
        return ++Raises;
    }();
    if (const NotifyAction handlers = HandlersOf(key)) {
        // Called without the lock, since a handler may register, arm a wait or raise again, and
        // each of those locks the same non-recursive mutex.
        for (const NotifyHandler& handler : *handlers) handler(params);
    }
    const std::scoped_lock lock(Lock);
    const auto waits = Waits.find(key);
    if (waits == Waits.end()) return;
    std::erase_if(waits->second, [&](NotifyWait* wait) {
        // If 4 raises had begun, this one is 5. A wait armed at 4 is released, while one armed by
        // a handler of this raise carries 5 and stays for a later raise.
        if (wait->mArmedAt >= raise) return false;
        wait->mParams = params;
        wait->mKeep = false;
        return true;
    });
    if (waits->second.empty()) Waits.erase(waits);
}

NotifyManager::NotifyManager() : mTables(std::make_shared<NotifyTables>()) { gCurrent = this; }

NotifyManager::~NotifyManager() {
    if (gCurrent == this) gCurrent = nullptr;
    // A worker may hold the tables last, and must not be the one to destroy the handlers.
    decltype(mTables->Actions) actions;
    // Declared after the local map, so the lock is released first and the handlers are destroyed
    // without it.
    const std::scoped_lock lock(mTables->Lock);
    actions.swap(mTables->Actions);
}

NotifyManager& NotifyManager::Current() {
    if (!gCurrent) throw std::logic_error("There is no event bus");
    return *gCurrent;
}

void NotifyManager::Reg(std::string_view key, NotifyHandler handler) {
    const std::scoped_lock lock(mTables->Lock);
    NotifyTables::NotifyAction& action = mTables->Actions[std::string(key)];
    std::vector<NotifyHandler> handlers = Without(action, handler);
    handlers.push_back(std::move(handler));
    action = std::make_shared<const std::vector<NotifyHandler>>(std::move(handlers));
}

void NotifyManager::UnReg(std::string_view key, const NotifyHandler& handler) {
    const std::scoped_lock lock(mTables->Lock);
    const auto entry = mTables->Actions.find(key);
    if (entry == mTables->Actions.end()) return;
    // The entry stays even when its list becomes empty, which is why HasKey remains true after the
    // last handler goes.
    entry->second = std::make_shared<const std::vector<NotifyHandler>>(Without(entry->second, handler));
}

bool NotifyManager::HasKey(std::string_view key) const { return mTables->HandlersOf(key) != nullptr; }

bool NotifyManager::IsReg(std::string_view key, const NotifyHandler& handler) const {
    // The empty handler removes nothing but dead entries from the copy, so a leftover from a
    // destroyed owner doesn't spoil the comparison.
    return Without(mTables->HandlersOf(key), {}) == std::vector{handler};
}

// The name is copied, since a handler may destroy whatever holds it.
void NotifyManager::NotifyWithParam(std::string_view key, const NotifyParams& params) {
    mTables->Raise(std::string(key), params);
}

std::function<void(const NotifyParams&)> NotifyManager::Raiser(std::string key) const {
    // Captures the tables and not the manager, so the function keeps them alive by itself.
    return [tables = mTables, key = std::move(key)](const NotifyParams& params) { tables->Raise(key, params); };
}

void NotifyManager::RegNotifyWait(std::string_view key, NotifyWait& wait) {
    const std::scoped_lock lock(mTables->Lock);
    std::vector<NotifyWait*>& waits = mTables->Waits[std::string(key)];
    // Arming a listed wait again refreshes its number without listing it twice.
    wait.mArmedAt = mTables->Raises;
    if (std::ranges::find(waits, &wait) == waits.end()) waits.push_back(&wait);
}

void NotifyManager::UnRegNotifyWait(std::string_view key, NotifyWait& wait) {
    const std::scoped_lock lock(mTables->Lock);
    if (const auto waits = mTables->Waits.find(key); waits != mTables->Waits.end()) std::erase(waits->second, &wait);
}

}  // namespace QZ::Game
