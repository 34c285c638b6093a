// Callbacks that can be compared and that die with their owner, and lists of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Ref.h"

namespace platform {

// Made from `{this, &Class::Method}`, `{this, lambda}` or a bare callable. The callee may leave out all the
// arguments. Calling an empty handler, or one whose Tracked owner is gone, does nothing.
template <class... Args>
class Handler {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    template <class Callable>
        requires(!std::same_as<Callable, Handler> && (std::invocable<Callable&, Args...> || std::invocable<Callable&>))
    Handler(Callable callable) {
        if constexpr (std::is_constructible_v<bool, Callable> && !std::is_empty_v<Callable>) {
            if (!callable) return;
        }
        mCall = std::make_shared<std::function<void(Args...)>>(
            [callable = std::move(callable)]([[maybe_unused]] Args... args) mutable {
                if constexpr (std::invocable<Callable&, Args...>) {
                    callable(std::forward<Args>(args)...);
                } else {
                    callable();
                }
            });
    }

    template <class Owner, class Callable>
    Handler(Owner* owner, Callable callable) {
        if constexpr (std::is_member_function_pointer_v<Callable>) {
            *this = Handler(std::bind_front(callable, owner));
            std::memcpy(mMethod.data(), &callable, sizeof callable);
        } else {
            *this = Handler(std::move(callable));
        }
        mOwner = owner;
        if constexpr (std::derived_from<Owner, Tracked>) {
            mLife = owner;
            mHasLife = true;
        }
    }

    explicit operator bool() const { return mCall && (!mHasLife || mLife); }

    void operator()(Args... args) const {
        // The copy keeps the callable in memory should the callee replace this handler.
        if (const auto call = mCall; *this) (*call)(std::forward<Args>(args)...);
    }

    // Methods are equal by owner and method; any other handler equals only its copies.
    bool operator==(const Handler& other) const {
        if (mMethod == Method{}) return mCall == other.mCall;
        return mOwner == other.mOwner && mLife == other.mLife && mMethod == other.mMethod;
    }

private:
    using Method = std::array<std::byte, sizeof(void (Tracked::*)())>;

    std::shared_ptr<std::function<void(Args...)>> mCall;
    const void* mOwner = nullptr;
    Ref<const Tracked> mLife;
    bool mHasLife = false;
    Method mMethod{};
};

// Calls its handlers in the order they were added. Changes made during a call apply from the next one, and a
// handler that throws does not keep the others from running.
template <class... Args>
class Signal {
public:
    // A handler that is already listed stays listed once.
    void Add(Handler<Args...> handler) {
        List list = LivingHandlers();
        if (std::ranges::find(list, handler) == list.end()) list.push_back(std::move(handler));
        mList = std::make_shared<const List>(std::move(list));
    }
    template <class Owner, class Callable>
    void Add(Owner* owner, Callable callable) {
        Add({owner, std::move(callable)});
    }

    void Remove(const Handler<Args...>& handler) {
        List list = LivingHandlers();
        std::erase(list, handler);
        mList = std::make_shared<const List>(std::move(list));
    }
    void Clear() { mList.reset(); }
    bool IsEmpty() const { return LivingHandlers().empty(); }

    void operator()(Args... args) const {
        const auto list = mList;
        if (!list) return;
        for (const auto& handler : *list) Guarded([&] { handler(args...); });
    }

private:
    using List = std::vector<Handler<Args...>>;

    List LivingHandlers() const {
        List list = mList ? *mList : List{};
        std::erase_if(list, [](const auto& handler) { return !handler; });
        return list;
    }

    std::shared_ptr<const List> mList;
};

}  // namespace platform
