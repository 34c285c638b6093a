// How a call or push of the game is declared once, for client, server and tests alike: its function, where it goes,
// its keys with their kinds, the keys of its reply and its error numbers.
//
//     struct OnPolishGem : PlayerCall<"OnPolishGem"> {
//         Key<int, "BagPos"> BagPos;
//         static constexpr Errors kErrors{{10011, "宝石不存在"}};
//     };
//
// A declaration is an aggregate of `Key`s and nothing else, so a misspelt key or a value of another kind does not
// compile. Its keys go into a message in the order in which it declares them, each of the exact kind that it names.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/records/Value.h"

namespace QZ::Game {

// An error number that a call may answer, with the text that the player is shown for it.
struct RequestError {
    int ErrNo;
    std::string_view Text;
};

}  // namespace QZ::Game

// Nested, since a declaration bears the name of the request that sends it.
namespace QZ::Game::Calls {

// A name given as a template argument: Key<int, "BagPos">.
template <std::size_t N>
struct Name {
    char Text[N];

    constexpr Name(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = text[i];
    }
    constexpr std::string_view View() const { return {Text, N - 1}; }
};

// The value of one key. It converts from what its kind takes without narrowing, and to that kind; a record that a
// message lacks reads as none.
template <class T, Name K>
    requires QZBase::HasKind<T>
struct Key {
    using Type = T;
    using Held = QZBase::GetResult<T>;
    static constexpr std::string_view kName = K.View();

    Key() = default;
    template <class U = Held>
        requires requires(U&& value) { Held{std::forward<U>(value)}; }
    Key(U&& value) : Value(std::forward<U>(value)) {}

    operator const Held&() const { return Value; }
    const Held& operator*() const { return Value; }
    const Held* operator->() const { return &Value; }
    friend bool operator==(const Key& key, const Held& value) { return key.Value == value; }

    Held Value{};
};

// A key that a call may leave out, or a reply may lack: it is none unless given, none is not sent, and a value that a
// message lacks, or holds of another kind, reads as none.
template <class T, Name K>
    requires QZBase::HasKind<T> && (!QZBase::IMemoryStreamObject<T>)
struct MaybeKey {
    using Type = T;
    using Held = std::optional<T>;
    static constexpr std::string_view kName = K.View();
    static constexpr bool kMayBeMissing = true;

    MaybeKey() = default;
    template <class U = T>
        requires requires(U&& value) { T{std::forward<U>(value)}; }
    MaybeKey(U&& value) : Value(T{std::forward<U>(value)}) {}

    explicit operator bool() const { return Value.has_value(); }
    const T& operator*() const { return *Value; }
    const T* operator->() const { return &*Value; }
    friend bool operator==(const MaybeKey& key, const T& value) { return key.Value == value; }

    Held Value{};
};

template <class T>
concept IsKey = requires {
    T::kName;
    typename T::Held;
};

// The error numbers of a call. The texts are the client's; the server answers with the numbers.
class Errors {
public:
    static constexpr std::size_t kMost = 32;

    constexpr Errors() = default;
    constexpr Errors(std::initializer_list<RequestError> errors) {
        for (const RequestError& error : errors) mErrors[mCount++] = error;
    }

    constexpr std::span<const RequestError> List() const { return {mErrors.data(), mCount}; }
    constexpr bool Has(int errNo) const {
        for (const RequestError& error : List()) {
            if (error.ErrNo == errNo) return true;
        }
        return false;
    }

private:
    std::array<RequestError, kMost> mErrors{};
    std::size_t mCount = 0;
};

// What a call with no keys in its reply, or no errors of its own, declares.
struct NoKeys {};

// What every declaration of a call or push derives from; a reply's keys stand alone.
struct Declared {};

// A call to the player's own cell: group "SVR_USERCOUNT", function "OnCountFunc", and the function in "__CellFunc".
template <Name F>
struct PlayerCall : Declared {
    static constexpr bool kToPlayerCell = true;
    static constexpr std::string_view kFunction = F.View();
    using Reply = NoKeys;
    static constexpr Errors kErrors{};
};

// A call to a named group, whose service has the group's name too.
template <Name G, Name F>
struct GroupCall : Declared {
    static constexpr std::string_view kGroup = G.View();
    static constexpr std::string_view kFunction = F.View();
    using Reply = NoKeys;
    static constexpr Errors kErrors{};
};

// What a server sends unasked, by its name.
template <Name F>
struct Push : Declared {
    static constexpr bool kPushed = true;
    static constexpr std::string_view kFunction = F.View();
};

template <class T>
concept ToPlayerCell = std::is_base_of_v<Declared, T> && requires { requires T::kToPlayerCell; };
template <class T>
concept ToGroup = std::is_base_of_v<Declared, T> && requires { T::kGroup; };
template <class T>
concept Pushed = std::is_base_of_v<Declared, T> && requires { requires T::kPushed; };

namespace Detail {

// Converts to any key, to count the keys of a declaration as an aggregate takes them.
struct AnyKey {
    template <IsKey K>
    operator K() const;
};

// A declaration's first initializer is its empty base.
template <class T, class... Keys>
constexpr std::size_t CountKeys() {
    constexpr bool more = std::is_base_of_v<Declared, T> ? requires { T{{}, Keys{}..., AnyKey{}}; }
                                                         : requires { T{Keys{}..., AnyKey{}}; };
    if constexpr (more) {
        return CountKeys<T, Keys..., AnyKey>();
    } else {
        return sizeof...(Keys);
    }
}

}  // namespace Detail

// Calls `visit` with each key of the declaration, in the order in which it declares them.
template <class T, class Visit>
constexpr void ForEachKey(T& keys, Visit&& visit) {
    constexpr std::size_t count = Detail::CountKeys<std::remove_const_t<T>>();
    static_assert(count <= 12, "a declaration of more keys needs another line here");
    // clang-format off
    if constexpr (count == 1) { auto& [a] = keys; visit(a); }
    else if constexpr (count == 2) { auto& [a, b] = keys; visit(a), visit(b); }
    else if constexpr (count == 3) { auto& [a, b, c] = keys; visit(a), visit(b), visit(c); }
    else if constexpr (count == 4) { auto& [a, b, c, d] = keys; visit(a), visit(b), visit(c), visit(d); }
    else if constexpr (count == 5) { auto& [a, b, c, d, e] = keys; visit(a), visit(b), visit(c), visit(d), visit(e); }
    else if constexpr (count == 6) {
        auto& [a, b, c, d, e, f] = keys; visit(a), visit(b), visit(c), visit(d), visit(e), visit(f);
    } else if constexpr (count == 7) {
        auto& [a, b, c, d, e, f, g] = keys; visit(a), visit(b), visit(c), visit(d), visit(e), visit(f), visit(g);
    } else if constexpr (count == 8) {
        auto& [a, b, c, d, e, f, g, h] = keys;
        visit(a), visit(b), visit(c), visit(d), visit(e), visit(f), visit(g), visit(h);
    } else if constexpr (count == 9) {
        auto& [a, b, c, d, e, f, g, h, i] = keys;
        visit(a), visit(b), visit(c), visit(d), visit(e), visit(f), visit(g), visit(h), visit(i);
    } else if constexpr (count == 10) {
        auto& [a, b, c, d, e, f, g, h, i, j] = keys;
        visit(a), visit(b), visit(c), visit(d), visit(e), visit(f), visit(g), visit(h), visit(i), visit(j);
    } else if constexpr (count == 11) {
        auto& [a, b, c, d, e, f, g, h, i, j, k] = keys;
        visit(a), visit(b), visit(c), visit(d), visit(e), visit(f), visit(g), visit(h), visit(i), visit(j), visit(k);
    } else if constexpr (count == 12) {
        auto& [a, b, c, d, e, f, g, h, i, j, k, l] = keys;
        visit(a), visit(b), visit(c), visit(d), visit(e), visit(f), visit(g), visit(h), visit(i), visit(j), visit(k),
            visit(l);
    }
    // clang-format on
}

// The keys as a message takes them. A record that is none is left out, as a message leaves out every none value.
template <class T>
QZBase::KeyValues Values(const T& keys) {
    QZBase::KeyValues values;
    ForEachKey(keys, [&](const auto& key) { values.push_back({std::string(key.kName), QZBase::Value(key.Value)}); });
    return values;
}

// Reads the keys from a call, reply or push by its typed getter, so that what is missing or of another kind reads as
// that getter has it.
template <class T, class Message>
T Read(const Message& message) {
    T keys{};
    ForEachKey(keys, [&](auto& key) {
        using K = std::remove_cvref_t<decltype(key)>;
        if constexpr (requires { K::kMayBeMissing; }) {
            key.Value = message.template Find<typename K::Type>(K::kName);
        } else {
            key.Value = message.template Get<typename K::Type>(K::kName);
        }
    });
    return keys;
}

// A reply read by the keys that its call declares.
template <class Call, class Message>
typename Call::Reply ReplyOf(const Message& reply) {
    return Read<typename Call::Reply>(reply);
}

}  // namespace QZ::Game::Calls
