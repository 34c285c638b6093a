// What a component shows to templates, clones and clips: its fields and its handlers, by name.
//
//     void PolishGemView::Declare(Fields& fields) {
//         BaseView::Declare(fields);
//         FIELDS(TextTips, Cells, Speed);
//         OPTIONAL_FIELDS(Sparkle);
//         HANDLERS(Uix_OnPolish);
//     }
//     REGISTER_COMPONENT(PolishGemView);
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/Signal.h"
#include "platform/scene/FieldValues.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// What an event hands to a handler that a template wired to it.
using EventValue = std::variant<std::monostate, bool, int, float, Vec2, std::string>;
// Gives the counterpart in a clone of an object or component; what lies outside the original stays itself.
using CloneMap = std::function<Tracked*(Tracked*)>;

// What can be done with a field of one type. A value has Parse, Capture and Assign, a reference Link, an event Connect.
struct FieldKind {
    std::any (*Parse)(const void* field, std::string_view text) = nullptr;
    std::any (*Capture)(const void* field) = nullptr;
    // Blends two results of Parse or Capture; a type that has no in-between takes `from` until t reaches 1.
    void (*Assign)(void* field, const std::any& from, const std::any& to, float t) = nullptr;
    // False if the object lacks the component. A list of references appends.
    bool (*Link)(void* field, SceneObject& target) = nullptr;
    bool (*IsLinked)(const void* field) = nullptr;
    void (*Connect)(void* field, Handler<const EventValue&> handler) = nullptr;
    void (*Copy)(void* field, const void* original, const CloneMap& counterpart) = nullptr;
};

struct Field {
    std::string_view Name;
    void* Address;
    const FieldKind* Kind;
    bool Optional = false;

    // Throws when the text is not a value of the field's type.
    void Read(std::string_view text) const;
};

class Fields {
public:
    // Which handlers a declaration makes. Making one costs more than declaring a field, and most declarations are read
    // for their fields alone: the others keep only the handlers' names.
    enum class Handlers { All, None };

    Fields() = default;
    explicit Fields(Component& owner, Handlers handlers = Handlers::All) : mOwner(&owner), mMakes(handlers) {
        mFields.reserve(kUsualCount);
        owner.Declare(*this);
    }
    explicit Fields(SceneObject& owner) {
        mFields.reserve(kUsualCount);
        owner.Declare(*this);
    }
    // The owner's handler of that name, the only one made; empty when there is none.
    static Handler<const EventValue&> HandlerOf(Component& owner, std::string_view name);

    // A value (see FieldValues.h), a Ref or a vector of them, which a template must bind, or a Signal.
    template <class T>
    void Add(std::string_view name, T& member);
    // A reference that a template may leave unbound.
    template <class T>
    void AddOptional(std::string_view name, T& member) {
        Add(name, member);
        mFields.back().Optional = true;
    }
    // A method that takes nothing or one bool, int, float, Vec2, enumeration or string.
    // A Routine is started on its owner.
    template <class Owner, class Result, class... Parameter>
    void AddHandler(std::string_view name, Result (Owner::*method)(Parameter...));

    const std::vector<Field>& All() const { return mFields; }
    const Field* Find(std::string_view name) const;
    // Empty when there is none of that name, or when it was not made.
    Handler<const EventValue&> FindHandler(std::string_view name) const;
    // Also when it was not made.
    bool HasHandler(std::string_view name) const;
    // Makes the owner's event call the target's handler, with `argument` in place of the event's own value.
    void Wire(std::string_view event, Component& target, std::string_view handler,
              const std::optional<std::string>& argument) const;

private:
    // Room for the fields of most classes with their bases' at once, rather than growing into it step by step.
    static constexpr std::size_t kUsualCount = 32;

    template <class T>
    static T Convert(const EventValue& value);
    static std::string ToText(const EventValue& value);

    Component* mOwner = nullptr;
    Handlers mMakes = Handlers::All;
    // Set for HandlerOf: the one handler made.
    std::string_view mOnlyHandler;
    std::vector<Field> mFields;
    std::vector<std::pair<std::string_view, Handler<const EventValue&>>> mHandlers;
};

// Lets templates name the class, as an element or in `behaviour`.
bool RegisterComponent(std::string_view name, const ComponentType& type);
const ComponentType* FindComponentType(std::string_view name);

#define REGISTER_COMPONENT(Class)                           \
    [[maybe_unused]] static const bool kRegistered##Class = \
        ::platform::RegisterComponent(#Class, ::platform::Component::TypeOf<Class>())

// For use inside Declare: each declares members under their own names.
#define FIELDS(...) PLATFORM_FOR_EACH(PLATFORM_FIELD, __VA_ARGS__)
#define OPTIONAL_FIELDS(...) PLATFORM_FOR_EACH(PLATFORM_OPTIONAL_FIELD, __VA_ARGS__)
#define HANDLERS(...) PLATFORM_FOR_EACH(PLATFORM_HANDLER, __VA_ARGS__)

#define PLATFORM_FIELD(name) fields.Add(#name, name);
#define PLATFORM_OPTIONAL_FIELD(name) fields.AddOptional(#name, name);
#define PLATFORM_HANDLER(name) fields.AddHandler(#name, &std::remove_pointer_t<decltype(this)>::name);

// Applies a macro to each of up to 85 arguments.
#define PLATFORM_FOR_EACH(apply, ...) PLATFORM_SCAN64(PLATFORM_APPLY(apply, __VA_ARGS__)) static_assert(true)
#define PLATFORM_APPLY(apply, first, ...) \
    apply(first) __VA_OPT__(PLATFORM_APPLY_AGAIN PLATFORM_PARENS(apply, __VA_ARGS__))
#define PLATFORM_APPLY_AGAIN() PLATFORM_APPLY
#define PLATFORM_PARENS ()
#define PLATFORM_SCAN64(...) PLATFORM_SCAN16(PLATFORM_SCAN16(PLATFORM_SCAN16(PLATFORM_SCAN16(__VA_ARGS__))))
#define PLATFORM_SCAN16(...) PLATFORM_SCAN4(PLATFORM_SCAN4(PLATFORM_SCAN4(PLATFORM_SCAN4(__VA_ARGS__))))
#define PLATFORM_SCAN4(...) PLATFORM_SCAN(PLATFORM_SCAN(PLATFORM_SCAN(PLATFORM_SCAN(__VA_ARGS__))))
#define PLATFORM_SCAN(...) __VA_ARGS__

namespace field_kinds {

template <class T>
constexpr bool kBlends = std::floating_point<T> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
                         std::same_as<T, Vec4> || std::same_as<T, Color>;

template <class T>
Ref<T> Resolve(SceneObject& target) {
    if constexpr (std::same_as<T, SceneObject>) {
        return target;
    } else {
        return target.Get<T>();
    }
}

template <class T>
Ref<T> Counterpart(const Ref<T>& original, const CloneMap& counterpart) {
    return original ? static_cast<T*>(counterpart(original.Get())) : nullptr;
}

template <class T>
inline constexpr FieldKind kOf{
    .Parse = [](const void* field, std::string_view text) -> std::any {
        T value = *static_cast<const T*>(field);
        ReadValue(text, value);
        return value;
    },
    .Capture = [](const void* field) -> std::any { return *static_cast<const T*>(field); },
    .Assign =
        [](void* field, const std::any& from, const std::any& to, float t) {
            if constexpr (kBlends<T>) {
                if (t != 1)
                    return void(*static_cast<T*>(field) = Lerp(std::any_cast<T>(from), std::any_cast<T>(to), t));
            }
            *static_cast<T*>(field) = std::any_cast<const T&>(t < 1 ? from : to);
        },
    .Copy = [](void* field, const void* original,
               const CloneMap&) { *static_cast<T*>(field) = *static_cast<const T*>(original); },
};

template <class T>
inline constexpr FieldKind kOf<Ref<T>>{
    .Link = [](void* field, SceneObject& target) { return bool(*static_cast<Ref<T>*>(field) = Resolve<T>(target)); },
    .IsLinked = [](const void* field) { return bool(*static_cast<const Ref<T>*>(field)); },
    .Copy =
        [](void* field, const void* original, const CloneMap& counterpart) {
            *static_cast<Ref<T>*>(field) = Counterpart(*static_cast<const Ref<T>*>(original), counterpart);
        },
};

template <class T>
inline constexpr FieldKind kOf<std::vector<Ref<T>>>{
    .Link =
        [](void* field, SceneObject& target) {
            return bool(static_cast<std::vector<Ref<T>>*>(field)->emplace_back(Resolve<T>(target)));
        },
    .IsLinked = [](const void* field) { return !static_cast<const std::vector<Ref<T>>*>(field)->empty(); },
    .Copy =
        [](void* field, const void* original, const CloneMap& counterpart) {
            auto& refs = *static_cast<std::vector<Ref<T>>*>(field) = *static_cast<const std::vector<Ref<T>>*>(original);
            for (Ref<T>& ref : refs) ref = Counterpart(ref, counterpart);
        },
};

template <class... Args>
inline constexpr FieldKind kOf<Signal<Args...>>{
    .Connect =
        [](void* field, Handler<const EventValue&> handler) {
            static_cast<Signal<Args...>*>(field)->Add([handler](Args... args) { handler(EventValue{args...}); });
        },
};

}  // namespace field_kinds

template <class T>
void Fields::Add(std::string_view name, T& member) {
    mFields.push_back({name, &member, &field_kinds::kOf<T>});
}

template <class T>
T Fields::Convert(const EventValue& value) {
    if constexpr (std::same_as<T, std::string>) {
        return ToText(value);
    } else {
        return ReadValueAs<T>(ToText(value));
    }
}

template <class Owner, class Result, class... Parameter>
void Fields::AddHandler(std::string_view name, Result (Owner::*method)(Parameter...)) {
    if (mMakes == Handlers::None && name != mOnlyHandler) return void(mHandlers.emplace_back(name, nullptr));
    auto* owner = static_cast<Owner*>(mOwner);
    const auto call = [owner, method]([[maybe_unused]] const EventValue& value) {
        if constexpr (std::same_as<Result, Routine>) {
            owner->StartRoutine((owner->*method)(Convert<std::decay_t<Parameter>>(value)...));
        } else {
            (owner->*method)(Convert<std::decay_t<Parameter>>(value)...);
        }
    };
    mHandlers.emplace_back(name, Handler<const EventValue&>(mOwner, std::function<void(const EventValue&)>(call)));
}

}  // namespace platform
