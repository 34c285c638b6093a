// A pair of integers.
#pragma once

#include <functional>
#include <string>

namespace QZBase {

struct Vec2I {
    int X = 0;
    int Y = 0;

    std::string ToString() const { return "Vec2I(" + std::to_string(X) + "," + std::to_string(Y) + ")"; }
    // Compares X first, then Y, and brings == along, which unordered containers need beside the
    // hash below.
    auto operator<=>(const Vec2I&) const = default;
};

}  // namespace QZBase

template <>
struct std::hash<QZBase::Vec2I> {
    std::size_t operator()(QZBase::Vec2I pair) const {
        // Y passes through unsigned because a negative int would widen to ones across the upper
        // half and disturb X. With a 64-bit size_t, (1, -1) gives 0x1FFFFFFFF.
        return static_cast<std::size_t>(pair.X) << 32 ^ static_cast<unsigned>(pair.Y);
    }
};
