/*
 * Converts vectors to comma-separated text and back, with one template reading both sizes.
 */
#include "ui/text/QZGUI.h"

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game::QZGUI {
namespace {

template <class Vector>
Vector Read(std::string_view text) {
    const auto parts = Split(text, ",");
    Vector value(0);
    // Parts beyond the vector's length are ignored: "1,2,3" read as a Vec2 gives (1, 2), while
    // "1,2" read as a Vec3 gives zero.
    if (std::ssize(parts) < Vector::length()) return value;
    for (int axis = 0; axis < Vector::length(); ++axis) value[axis] = ParseFloat(parts[axis]).value_or(0);
    return value;
}

}  // namespace

Vec2 StrToV2(std::string_view text) { return Read<Vec2>(text); }
Vec3 StrToV3(std::string_view text) { return Read<Vec3>(text); }
std::string V2ToStr(Vec2 value) { return FormatFloat(value.x) + "," + FormatFloat(value.y); }
std::string V3ToStr(Vec3 value) { return V2ToStr(value) + "," + FormatFloat(value.z); }

}  // namespace QZ::Game::QZGUI
