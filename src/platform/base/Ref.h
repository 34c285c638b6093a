// A pointer that knows when its target is gone.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace platform {

// What a Ref or a Handler can point at, however it is owned.
class Tracked {
public:
    Tracked() = default;
    // A copy is another thing, with a life of its own.
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }

    bool IsAlive() const { return *mAlive; }

protected:
    ~Tracked() { Expire(); }
    // Ends the life before the memory goes.
    void Expire() { *mAlive = false; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowDeadRef(const std::type_info& type, bool wasSet);

// Tests false when empty or once its target is destroyed, and throws when used in that state.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mTarget(target), mAlive(target ? static_cast<const Tracked*>(target)->mAlive : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null unless the target lives. Do not keep the result.
    T* Get() const { return mAlive && *mAlive ? mTarget : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!Get()) ThrowDeadRef(typeid(T*), mTarget != nullptr);
        return mTarget;
    }

    // Empty unless the target is a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* mTarget = nullptr;
    std::shared_ptr<const bool> mAlive;
};

}  // namespace platform
