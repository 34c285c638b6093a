// Vectors as the authors' inspectors write them: "1,2,3".
#pragma once

#include <string>
#include <string_view>

#include "app/Game.h"
#include "platform/base/Math.h"

namespace QZ::Game::QZGUI {

// A part that is no number is 0; too few parts give the zero vector.
Vec2 StrToV2(std::string_view text);
Vec3 StrToV3(std::string_view text);
std::string V2ToStr(Vec2 value);
std::string V3ToStr(Vec3 value);

}  // namespace QZ::Game::QZGUI
