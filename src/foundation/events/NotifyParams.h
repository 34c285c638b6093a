// The arguments of one raise of an event, by name. Values keep their exact type.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/util/SmallMaps.h"

namespace QZ::Game {

class NotifyParams {
public:
    // None: a raise without arguments, of which every read fails.
    NotifyParams() = default;
    explicit NotifyParams(QZBase::QZDic dic) : mDic(std::make_shared<const QZBase::QZDic>(std::move(dic))) {}

    // From nothing, from one value, which is named "Value", or from alternating names and values.
    template <class... Arguments>
    static NotifyParams Of(Arguments... arguments) {
        if constexpr (sizeof...(arguments) == 0) {
            return {};
        } else if constexpr (sizeof...(arguments) == 1) {
            return Of("Value", std::move(arguments)...);
        } else {
            static_assert(sizeof...(arguments) % 2 == 0, "every name needs a value");
            QZBase::QZDic dic;
            Fill(dic, std::move(arguments)...);
            return NotifyParams(std::move(dic));
        }
    }

    explicit operator bool() const { return mDic != nullptr; }

    // None unless the argument is exactly a T. An absent argument reads as the empty std::string.
    template <class T>
    std::optional<T> GetParams(std::string_view key) const {
        const T* value = mDic && !key.empty() ? std::any_cast<T>(&(*mDic)[key]) : nullptr;
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    // The single argument.
    template <class T>
    std::optional<T> GetData() const {
        return GetParams<T>("Value");
    }

private:
    template <class... Rest>
    static void Fill(QZBase::QZDic& dic, std::string_view name, std::any value, Rest... rest) {
        dic.Set(name, std::move(value));
        if constexpr (sizeof...(rest) > 0) Fill(dic, std::move(rest)...);
    }

    std::shared_ptr<const QZBase::QZDic> mDic;
};

}  // namespace QZ::Game
