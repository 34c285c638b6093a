// A parameter that takes a member of an enumeration or its number, since records hold the one and tables the other.
#pragma once

namespace QZ::Game {

template <class Enum>
struct EnumOrInt {
    constexpr EnumOrInt(int value) : Value(value) {}
    constexpr EnumOrInt(Enum member) : Value(static_cast<int>(member)) {}

    int Value;
};

}  // namespace QZ::Game
