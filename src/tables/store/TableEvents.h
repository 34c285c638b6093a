// The two events of a table, "loaded" and "a row changed", and the subscriber with which a cache follows them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "tables/store/TabCell.h"

namespace QZ::Game {

struct TabChgData {
    int ID = 0;
    TabRow Data;
};

using TabChanges = std::vector<TabChgData>;

// The handle is the callback's identity, and the callback stays registered for as long as its owner keeps the handle.
template <class... Args>
using TabCallback = std::shared_ptr<const std::function<void(Args...)>>;
using TabLoadCallback = TabCallback<>;
using TabChangeCallback = TabCallback<const TabChanges&>;

// Any thread may add and remove.
template <class... Args>
class TabCallbackList {
public:
    // One that is already in the list moves to its end.
    void Add(const TabCallback<Args...>& callback) {
        const std::scoped_lock lock(mLock);
        Erase(callback);
        mCallbacks.push_back(callback);
    }
    void Remove(const TabCallback<Args...>& callback) {
        const std::scoped_lock lock(mLock);
        Erase(callback);
    }

    // An error ends the raising at that callback, and does not reach the caller.
    void Raise(Args... args) const {
        platform::Guarded([&] {
            for (const Entry& entry : Snapshot()) {
                if (const auto callback = entry.lock()) (*callback)(args...);
            }
        });
    }

private:
    using Entry = typename TabCallback<Args...>::weak_type;

    void Erase(const TabCallback<Args...>& callback) {
        std::erase_if(mCallbacks, [&](const Entry& entry) { return entry.expired() || entry.lock() == callback; });
    }
    std::vector<Entry> Snapshot() const {
        const std::scoped_lock lock(mLock);
        return mCallbacks;
    }

    mutable std::mutex mLock;
    std::vector<Entry> mCallbacks;
};

struct GTabEvent {
    explicit GTabEvent(std::string_view tableName) : TableName(tableName) {}

    void NotifyTabLoadOK() const { TableLoadOK.Raise(); }
    void NotifyTabChange(const TabChanges& changes) const { TableChange.Raise(changes); }

    std::string TableName;
    TabCallbackList<> TableLoadOK;
    TabCallbackList<const TabChanges&> TableChange;
};

using ActionTableLoadOver = std::function<void()>;
using ActionTableChange = std::function<void(int ikey, const TabRow& cells)>;

// Listens to one table for as long as it lives. If the table is already loaded, `onLoaded` runs in the constructor.
class TabStaticListener {
public:
    TabStaticListener(std::string_view tab, ActionTableLoadOver onLoaded, ActionTableChange onRowChanged);

    const std::string& ListenTable() const { return mListenTable; }

private:
    std::string mListenTable;
    TabLoadCallback mOnTabLoadOK;
    TabChangeCallback mOnTabChgOK;
};

}  // namespace QZ::Game
