// How the text of a template attribute becomes a value. Overload ReadValue beside a type of your own to add it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"

namespace platform {

[[noreturn]] void ThrowBadValue(std::string_view text, std::string_view expected);

// Each throws when the text is not such a value.
void ReadValue(std::string_view text, bool& value);
void ReadValue(std::string_view text, int& value);
void ReadValue(std::string_view text, float& value);
void ReadValue(std::string_view text, double& value);
// "\n" is a line break.
void ReadValue(std::string_view text, std::string& value);
// "x y" or "x y z"; one number stands for all, and a z that is left out keeps its value.
void ReadValue(std::string_view text, Vec2& value);
void ReadValue(std::string_view text, Vec3& value);
void ReadValue(std::string_view text, Vec4& value);
// "all", "vertical horizontal" or "top right bottom left".
void ReadValue(std::string_view text, Edges& value);
// A colour of the kit or anything ParseColor reads, then optionally an opacity: "ink 0.6".
void ReadValue(std::string_view text, Color& value);

// "@group/name", or "none".
template <std::derived_from<Asset> T>
void ReadValue(std::string_view text, std::shared_ptr<T>& asset) {
    asset = text.starts_with('@') ? FindAsset<T>(text.substr(1)) : nullptr;
    if (!asset && text != "none") ThrowBadValue(text, "the address of a loaded asset of the right kind");
}

// Its number, or its name where a function `EnumNames(E)` beside it gives the names from 0 up: "left center right".
template <class E>
    requires std::is_enum_v<E>
void ReadValue(std::string_view text, E& value) {
    int number = 0;
    if constexpr (requires { EnumNames(value); }) {
        const auto names = Split(EnumNames(value), " ");
        number = static_cast<int>(std::ranges::find(names, text) - names.begin());
        if (number == std::ssize(names)) ThrowBadValue(text, "one of: " + std::string(EnumNames(value)));
    } else {
        ReadValue(text, number);
    }
    value = static_cast<E>(number);
}

// "a | b | c".
template <class T>
void ReadValue(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (const std::string& piece : Split(text, "|", EmptyPieces::Drop)) ReadValue(Trim(piece), values.emplace_back());
}

template <class T>
T ReadValueAs(std::string_view text) {
    T value{};
    ReadValue(text, value);
    return value;
}

}  // namespace platform
