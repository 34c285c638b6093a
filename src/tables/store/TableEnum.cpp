/*
 * Turns the text of an enumeration's declaration into a member list, and looks members up in it by
 * name or by value.
 */
#include "tables/store/TableEnum.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

std::vector<EnumMember> ParseEnumDeclaration(std::string_view declaration) {
    std::vector<EnumMember> members;
    int value = 0;
    for (const std::string& member : platform::Split(declaration, ",", platform::EmptyPieces::Drop)) {
        const auto sides = platform::Split(member, "=");
        if (sides.size() > 1) value = platform::ParseInt(sides[1]).value();
        // Counts on from the last value as C++ does: "A = 1, B, C = 5, D" gives 1, 2, 5 and 6.
        members.push_back({platform::Trim(sides[0]), value++});
    }
    return members;
}

std::optional<int> ParseMember(std::span<const EnumMember> members, std::string_view text) {
    const auto member = std::ranges::find(members, text, &EnumMember::Name);
    return member != members.end() ? member->Val : platform::ParseInt(text);
}

std::string MemberName(std::span<const EnumMember> members, int value) {
    // When two members share a value, the one declared first gives the name.
    const auto member = std::ranges::find(members, value, &EnumMember::Val);
    return member != members.end() ? member->Name : std::to_string(value);
}

}  // namespace QZ::Game
