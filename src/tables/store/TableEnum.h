// Enumerations that know their members' names, so that table sources and editing views can spell them out.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Declares `enum class Type { A = 1, B = 2 }`, whose members `EnumMembers<Type>()` then lists.
// A member's value is a decimal number, or is left out.
#define TABLE_ENUM(Type, ...)        \
    enum class Type { __VA_ARGS__ }; \
    constexpr std::string_view EnumDeclaration(Type) { return #__VA_ARGS__; }

namespace QZ::Game {

struct EnumMember {
    std::string Name;
    int Val = 0;

    bool operator==(const EnumMember&) const = default;
};

std::vector<EnumMember> ParseEnumDeclaration(std::string_view declaration);

// In the order of declaration.
template <class Enum>
const std::vector<EnumMember>& EnumMembers() {
    static const std::vector<EnumMember> members = ParseEnumDeclaration(EnumDeclaration(Enum{}));
    return members;
}

// The value of the member with exactly this name, or else the number that the text spells, member or not.
std::optional<int> ParseMember(std::span<const EnumMember> members, std::string_view text);

// The member's name, or the decimal value when there is no such member.
std::string MemberName(std::span<const EnumMember> members, int value);
template <class Enum>
std::string EnumName(Enum value) {
    return MemberName(EnumMembers<Enum>(), static_cast<int>(value));
}

// Whether a stored set of flags holds this one.
template <class Enum>
constexpr bool HasFlag(int flags, Enum flag) {
    return (flags & static_cast<int>(flag)) != 0;
}

}  // namespace QZ::Game
