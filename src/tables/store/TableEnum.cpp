#include "tables/store/TableEnum.h"

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

std::vector<EnumMember> ParseEnumDeclaration(std::string_view declaration) {
    std::vector<EnumMember> members;
    int value = 0;
    for (const std::string& member : platform::Split(declaration, ",", platform::EmptyPieces::Drop)) {
        const auto sides = platform::Split(member, "=");
        if (sides.size() > 1) value = platform::ParseInt(sides[1]).value();
        members.push_back({platform::Trim(sides[0]), value++});
    }
    return members;
}

}  // namespace QZ::Game
