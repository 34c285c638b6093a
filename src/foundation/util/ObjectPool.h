// Keeps plain objects for reuse, oldest first. Any thread may use a pool.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace QZBase {

template <class T>
class ObjectPool {
public:
    // Builds an object when the pool is empty.
    std::shared_ptr<T> Dequeue() {
        auto object = TryDequeue();
        return object ? object : std::make_shared<T>();
    }

    // Null when the pool is empty.
    std::shared_ptr<T> TryDequeue() {
        const std::scoped_lock lock(mLock);
        if (mPool.empty()) return nullptr;
        auto object = std::move(mPool.front());
        mPool.pop_front();
        return object;
    }

    // False when the pool is full.
    bool Enqueue(std::shared_ptr<T> object) {
        const std::scoped_lock lock(mLock);
        if (!object || std::ssize(mPool) >= MaxSize) return false;
        mPool.push_back(std::move(object));
        return true;
    }

    int CountInPool() const {
        const std::scoped_lock lock(mLock);
        return static_cast<int>(mPool.size());
    }

    std::atomic<int> MaxSize = 50;

private:
    mutable std::mutex mLock;
    std::deque<std::shared_ptr<T>> mPool;
};

}  // namespace QZBase
