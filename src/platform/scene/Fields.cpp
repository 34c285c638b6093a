#include "platform/scene/Fields.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace platform {
namespace {

StringMap<const ComponentType*>& ComponentTypes() {
    static StringMap<const ComponentType*> types;
    return types;
}

}  // namespace

void Field::Read(std::string_view text) const {
    const std::any value = Kind->Parse(Address, text);
    Kind->Assign(Address, value, value, 1);
}

// Both searches go backwards, so that a class's own names hide those of its bases.

const Field* Fields::Find(std::string_view name) const {
    const auto found =
        std::find_if(mFields.rbegin(), mFields.rend(), [name](const Field& field) { return field.Name == name; });
    return found == mFields.rend() ? nullptr : &*found;
}

Handler<const EventValue&> Fields::FindHandler(std::string_view name) const {
    for (const auto& [handlerName, handler] : std::views::reverse(mHandlers)) {
        if (handlerName == name) return handler;
    }
    return {};
}

bool Fields::HasHandler(std::string_view name) const {
    return std::ranges::any_of(mHandlers, [name](const auto& handler) { return handler.first == name; });
}

Handler<const EventValue&> Fields::HandlerOf(Component& owner, std::string_view name) {
    Fields fields;
    fields.mOwner = &owner;
    fields.mMakes = Handlers::None;
    fields.mOnlyHandler = name;
    fields.mFields.reserve(kUsualCount);
    owner.Declare(fields);
    return fields.FindHandler(name);
}

void Fields::Wire(std::string_view event, Component& target, std::string_view handler,
                  const std::optional<std::string>& argument) const {
    const Field& field = *Find(event);
    const auto call = HandlerOf(target, handler);
    field.Kind->Connect(field.Address,
                        [call, argument](const EventValue& value) { call(argument ? *argument : value); });
    mOwner->mWires.push_back({std::string(event), target, std::string(handler), argument});
}

std::string Fields::ToText(const EventValue& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::same_as<T, std::monostate>) {
                throw std::logic_error("a handler needs a value that its event does not give");
            } else if constexpr (std::same_as<T, Vec2>) {
                return fmt::format("{} {}", held.x, held.y);
            } else {
                return fmt::to_string(held);
            }
        },
        value);
}

bool RegisterComponent(std::string_view name, const ComponentType& type) {
    if (!ComponentTypes().emplace(name, &type).second)
        throw std::logic_error(fmt::format("two components are named {}", name));
    return true;
}

const ComponentType* FindComponentType(std::string_view name) {
    const auto found = ComponentTypes().find(name);
    return found == ComponentTypes().end() ? nullptr : found->second;
}

}  // namespace platform
